#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/QtWindowSystem.h"

// Window tests need the toolkit and its window system alive for the whole
// run. They draw on Qt's offscreen platform unless told otherwise, so they
// run without a display, test discovery included.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication toolkit(argc, argv);
  platform::qt::QtWindowSystem windows;
  platform::InstallWindowSystem(&windows);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
