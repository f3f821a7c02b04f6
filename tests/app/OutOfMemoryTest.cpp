// Running out of memory: a picture too big for the memory left is a picture
// that cannot be read, and a window too big for it keeps its old surface.
#include "tests/app/GameWindow.h"
#include "tests/support/AllocationHooks.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/WriteFile.h"

namespace {

// Fails what a 16384 x 4096 picture needs (256 MB of pixels), not what a
// window or a box needs.
constexpr std::size_t LargeAllocation = std::size_t{64} << 20;

class OutOfMemory : public GameWindow, public testing::WithParamInterface<const char*> {};

TEST_P(OutOfMemory, HugePictureIsTheOneCannotReadMessage) {
  CopySamplePictures();
  const char* huge = GetParam();
  WriteFile(huge, bmpwrite::HugeRlePicture());

  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  {
    const allocation::LargeOnesFail noMemory(LargeAllocation);
    Create();
    ASSERT_GT(noMemory.Refused(), 0) << "the picture never asked for its memory";
  }
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].text, "Nie mogę załadować plików!");
  EXPECT_FALSE(driver.Boxes()[0].hasIcon);
  EXPECT_TRUE(App().Terminated());
  // Creation went on as for any picture that cannot be read.
  EXPECT_TRUE(Form1->Buffer().FieldRect.has_value());
  for (const TPicture* p : {Form1->Pictures().Ball.get(), Form1->Pictures().Paddle.get()}) {
    const auto* bitmap = dynamic_cast<const TBitmap*>(p->Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->Transparent);
  }

  App().Run();  // shows the window, finds the request to end, returns
  ProcessFor(100);
  EXPECT_EQ(driver.Boxes().size(), 1u)
      << "another box followed: " << driver.Boxes().back().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachPicture, OutOfMemory,
                         testing::Values("background.bmp", "ball.bmp", "paddle.bmp"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

using SurfaceOutOfMemory = GameWindow;

TEST_F(SurfaceOutOfMemory, WindowTooBigForTheMemoryKeepsItsSurface) {
  Launch();
  qt::ClientArea* client = Window()->Client();
  const PixelBitmap* before = client->Surface();
  const int32_t width = before->Width();
  const int32_t height = before->Height();
  // Past 64 MB of surface but within the picture caps.
  const QSize grown(5000, 4000);
  {
    const allocation::LargeOnesFail noMemory(LargeAllocation);
    Window()->resize(Window()->size() - client->size() + grown);
    ASSERT_TRUE(ProcessUntil([&] { return client->size() == grown; }));
    EXPECT_GT(noMemory.Refused(), 0);
  }
  EXPECT_EQ(client->Surface()->Width(), width);
  EXPECT_EQ(client->Surface()->Height(), height);
  // The game goes on drawing into what it has.
  Form1->Start1Click(nullptr);
  RunTicks(3);
  EXPECT_TRUE(BallDrawnAt(Game().BallX, Game().BallY));
}

}  // namespace
