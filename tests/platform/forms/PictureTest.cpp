#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Exception.h"
#include "platform/forms/Picture.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/PixelExpect.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

using namespace platform;

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> SmallBmp(TColor colour, int32_t width = 3, int32_t height = 2) {
  bmpwrite::Image img;
  img.width = width;
  img.height = height;
  img.bits = 24;
  img.pixels.assign(static_cast<size_t>(width) * height, colour);
  return bmpwrite::Write(img);
}

class PictureFiles : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path path = dir_ / name;
    WriteFile(path, bytes);
    return path.string();
  }

  // A picture holding a 3 x 2 red image, to see that failures keep it.
  TPicture Loaded() {
    TPicture p;
    p.LoadFromFile(Write("red.bmp", SmallBmp(0xFF0000)));
    return p;
  }

  const TempDir scratch_{"rondalin-picture"};
  const fs::path dir_ = scratch_.Path();
};

TEST_F(PictureFiles, LoadsBitmapWhateverTheCaseOfItsExtension) {
  for (const char* name : {"a.bmp", "b.BMP", "c.Bmp", "d.tar.bmp"}) {
    TPicture p;
    p.LoadFromFile(Write(name, SmallBmp(0x00FF00, 5, 4)));
    EXPECT_EQ(p.Width(), 5) << name;
    EXPECT_EQ(p.Height(), 4) << name;
    ASSERT_NE(p.Graphic(), nullptr) << name;
    EXPECT_EQ(p.Bitmap(), p.Graphic());
    EXPECT_TRUE(PixelsAre(p.Bitmap()->Pixels(), 5, 4, std::vector<TColor>(20, 0x00FF00)));
    EXPECT_FALSE(p.Bitmap()->Transparent);
    EXPECT_EQ(p.Bitmap()->TransparentColor, clWhite);
  }
}

TEST_F(PictureFiles, NameIsTakenRelativeToWorkingDirectory) {
  Write("here.bmp", SmallBmp(0x0000FF));
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  TPicture p;
  EXPECT_NO_THROW(p.LoadFromFile("here.bmp"));
  fs::current_path(before);
  EXPECT_EQ(p.Width(), 3);
}

TEST_F(PictureFiles, LoadReplacesTheImageWithAFreshBitmap) {
  TPicture p = Loaded();
  p.Bitmap()->Transparent = true;
  p.Bitmap()->TransparentColor = 0x123456;
  p.LoadFromFile(Write("blue.bmp", SmallBmp(0x0000FF, 1, 1)));
  EXPECT_EQ(p.Width(), 1);
  EXPECT_EQ(p.Bitmap()->Pixels().Pixel(0, 0), 0x0000FFu);
  EXPECT_FALSE(p.Bitmap()->Transparent);
  EXPECT_EQ(p.Bitmap()->TransparentColor, clWhite);
}

TEST_F(PictureFiles, FileOfZeroBytesMakesThePictureEmpty) {
  TPicture p = Loaded();
  p.LoadFromFile(Write("empty.bmp", {}));
  EXPECT_EQ(p.Graphic(), nullptr);
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(p.Height(), 0);
  ASSERT_NE(p.Bitmap(), nullptr);
  EXPECT_TRUE(p.Bitmap()->Empty());
}

TEST_F(PictureFiles, FailureRaisesAndKeepsThePicture) {
  Write("notes.txt", SmallBmp(0x00FF00));
  Write("picture", SmallBmp(0x00FF00));
  Write("bad.bmp", {'B', 'M', 1, 2, 3});
  Write("text.bmp", {'h', 'e', 'l', 'l', 'o'});
  fs::create_directories(dir_ / "folder.bmp");
  fs::create_directories(dir_ / "dir.bmp");
  Write("dir.bmp/inner", SmallBmp(0x00FF00));
  struct Case {
    std::string file;
    std::vector<std::string> messageParts;
  };
  const std::string d = dir_.string() + "/";
  std::vector<Case> cases = {
      {d + "missing.bmp", {"Cannot open", "missing.bmp"}},
      {d + "notes.txt", {"unknown file extension \".txt\"", "notes.txt"}},
      {d + "picture", {"no file extension", "picture"}},
      {d + "dir.bmp/inner", {"no file extension", "inner"}},
      {d + "bad.bmp", {"cut short within its file header", "bad.bmp"}},
      {d + "text.bmp", {"wrong signature", "text.bmp"}},
      {d + "folder.bmp", {"directory", "folder.bmp"}},
      {"", {"no file extension"}},
  };
#ifndef _WIN32
  // A POSIX system's special files. Neither is a 0-byte picture: one is a
  // device, the other has bytes.
  fs::create_symlink("/dev/null", dir_ / "null.bmp");
  fs::create_symlink("/proc/self/cmdline", dir_ / "cmdline.bmp");
  cases.push_back({d + "null.bmp", {"not a regular file", "null.bmp"}});
  cases.push_back({d + "cmdline.bmp", {"wrong signature", "cmdline.bmp"}});
#endif
  for (const Case& c : cases) {
    TPicture p = Loaded();
    const TGraphic* before = p.Graphic();
    try {
      p.LoadFromFile(c.file);
      ADD_FAILURE() << c.file << " accepted";
    } catch (const Exception& e) {
      for (const std::string& part : c.messageParts) {
        EXPECT_NE(e.Message().find(part), std::string::npos) << e.Message();
      }
    }
    EXPECT_EQ(p.Graphic(), before) << c.file;
    EXPECT_EQ(p.Width(), 3) << c.file;
  }
}

TEST_F(PictureFiles, OversizedFileIsRefusedBeforeReading) {
  // Sparse: no disk is spent, and the reader must not try to hold it. Past
  // 4 GiB, where a size held in 32 bits would wrap to a few bytes; Wine
  // makes no file of a terabyte. Emscripten's truncate keeps only the low
  // 32 bits of a size, so there the file is 1 GiB: still far past what a
  // picture may be, and more than WebAssembly's memory would hold twice.
#ifdef __EMSCRIPTEN__
  constexpr uint64_t size = (uint64_t{1} << 30) + 5;
#else
  constexpr uint64_t size = (uint64_t{1} << 32) + 5;
#endif
  const std::string name = Write("huge.bmp", SmallBmp(0));
  fs::resize_file(name, size);
  TPicture p = Loaded();
  try {
    p.LoadFromFile(name);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("too large"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(p.Width(), 3);
}

TEST(Picture, EmptyPictureHasNoImageUntilAskedForABitmap) {
  TPicture p;
  EXPECT_EQ(p.Graphic(), nullptr);
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(p.Height(), 0);

  TBitmap* b = p.Bitmap();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(p.Graphic(), b);
  EXPECT_EQ(p.Bitmap(), b);
  EXPECT_EQ(b->Width(), 0);
  EXPECT_EQ(b->Height(), 0);
  EXPECT_FALSE(b->Transparent);
  EXPECT_EQ(b->TransparentColor, clWhite);
  EXPECT_EQ(p.Width(), 0);
}

}  // namespace
