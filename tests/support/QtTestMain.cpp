#include <gtest/gtest.h>

#include <QApplication>

// Window tests need the toolkit alive for the whole run.
int main(int argc, char** argv) {
  QApplication toolkit(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
