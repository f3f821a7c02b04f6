#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include "platform/bmp/BmpReader.h"
#include "tests/platform/bmp/BmpVariants.h"
#include "tests/support/PixelExpect.h"

using namespace platform;

namespace {

// The writer and the reader could share a misreading of the format; an
// independent reader catches that. Only kinds Qt reads the same way.
class QtAgrees : public ::testing::TestWithParam<BmpVariant> {};

TEST_P(QtAgrees, OnEveryPixel) {
  const BmpVariant& v = GetParam();
  const std::vector<uint8_t> file = bmpwrite::Write(v.image);
  const QImage qt = QImage::fromData(QByteArray(reinterpret_cast<const char*>(file.data()),
                                                static_cast<qsizetype>(file.size())),
                                     "BMP")
                        .convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(qt.isNull()) << "Qt cannot read this kind";
  std::vector<TColor> qtPixels;
  for (int y = 0; y < qt.height(); ++y) {
    for (int x = 0; x < qt.width(); ++x) {
      qtPixels.push_back(qt.pixel(x, y) & 0xFFFFFF);
    }
  }
  EXPECT_TRUE(PixelsAre(DecodeBmp(file), qt.width(), qt.height(), qtPixels));
}

// Qt scales channels narrower than 8 bits its own way; those are left out.
std::vector<BmpVariant> QtReadsAlike() {
  std::vector<BmpVariant> all = BmpVariants();
  std::erase_if(all, [](const BmpVariant& v) { return !v.qtAgrees; });
  return all;
}

INSTANTIATE_TEST_SUITE_P(Bmp, QtAgrees, ::testing::ValuesIn(QtReadsAlike()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
