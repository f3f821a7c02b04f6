/*
 * Composes each frame in an off-screen buffer and shows it with one copy, so the window never
 * holds a half-drawn scene. All state lives in the caller's Frame. CreateRectangles and
 * CreateBuffer, in either order, must both have run before a Ready playfield is drawn. Each
 * DrawScene works out the ball and paddle rectangles anew from the playfield and the current image
 * sizes, and ReleaseFrame takes everything down again.
 */
#include "graphics/Frame.h"

#include <string>

#include "platform/base/Exception.h"

using namespace platform;

namespace {

const TGraphic* ImageOf(const std::unique_ptr<TPicture>& picture) {
  return picture ? picture->Graphic() : nullptr;
}

// A missing image counts as 0 wide and 0 high, so its rectangle shrinks to a point instead of the
// frame failing.
int32_t WidthOf(const TGraphic* image) {
  return image ? image->Width() : 0;
}
int32_t HeightOf(const TGraphic* image) {
  return image ? image->Height() : 0;
}

}  // namespace

SceneImages ImagesOf(const Sprites& sprites) {
  // The three members have the same type, so a wrong order here would still compile.
  return {ImageOf(sprites.Background), ImageOf(sprites.Ball), ImageOf(sprites.Paddle)};
}

void CreateRectangles(Frame& frame, int32_t clientWidth, int32_t clientHeight) {
  frame.FieldRect = Rect(0, 0, clientWidth, clientHeight);
  // Empty but present: DrawScene checks only that the rectangles exist, then fills them in.
  frame.BallRect = TRect{};
  frame.PaddleRect = TRect{};
}

void CreateBuffer(Frame& frame, TCanvas& windowCanvas, int32_t clientWidth, int32_t clientHeight) {
  frame.BufferDC = CreateCompatibleDC(windowCanvas.Handle);
  if (!frame.BufferDC) {
    throw Exception("Cannot create the off-screen device context");
  }
  // The window's own surface holds no more than this either.
  const PixelSize size = SizeWithinCaps(clientWidth, clientHeight);
  // Made to match the window's context, not BufferDC: in GDI a new memory context holds a
  // one-pixel monochrome bitmap, and a match for that would have no colours.
  frame.BufferBitmap = CreateCompatibleBitmap(windowCanvas.Handle, size.Width, size.Height);
  if (!frame.BufferBitmap) {
    throw Exception("Cannot create the off-screen bitmap of " + std::to_string(size.Width) + " x " +
                    std::to_string(size.Height) + " pixels");
  }
  frame.BufferCanvas = std::make_unique<TCanvas>();
  frame.BufferCanvas->Handle = frame.BufferDC;
  // The bitmap selected before is not kept and so cannot be put back; ReleaseFrame therefore
  // deletes the context before the bitmap.
  SelectObject(frame.BufferDC, frame.BufferBitmap);
}

void DrawScene(Frame& frame, const Playfield& playfield, const SceneImages& images,
               TCanvas& windowCanvas, int32_t clientHeight) {
  // Tested before the buffer, so a paint that arrives during set-up is ignored instead of
  // throwing.
  if (!playfield.Ready) {
    return;
  }
  if (!frame.BufferCanvas || !frame.FieldRect || !frame.BallRect || !frame.PaddleRect) {
    throw Exception("The frame is drawn before its buffer and rectangles were made");
  }
  TCanvas& buffer = *frame.BufferCanvas;
  const TRect field = *frame.FieldRect;

  buffer.StretchDraw(field, images.Background);

  const int32_t ballW = WidthOf(images.Ball);
  const int32_t ballH = HeightOf(images.Ball);
  *frame.BallRect =
      Rect(playfield.BallX, playfield.BallY, playfield.BallX + ballW, playfield.BallY + ballH);
  buffer.StretchDraw(*frame.BallRect, images.Ball);

  // The paddle stands on the lower edge: with a client height of 400 and a paddle 20 high its top
  // is at 380, the same sum MoveBall uses for its paddle test.
  const int32_t paddleW = WidthOf(images.Paddle);
  const int32_t paddleH = HeightOf(images.Paddle);
  *frame.PaddleRect =
      Rect(playfield.PaddleX, clientHeight - paddleH, playfield.PaddleX + paddleW, clientHeight);
  buffer.StretchDraw(*frame.PaddleRect, images.Paddle);

  windowCanvas.CopyRect(field, buffer, field);
}

void DrawScene(Frame& frame, const Playfield& playfield, const Sprites& sprites,
               TCanvas& windowCanvas, int32_t clientHeight) {
  DrawScene(frame, playfield, ImagesOf(sprites), windowCanvas, clientHeight);
}

// Handles are cleared as they are freed, which lets a second call skip them. With the rectangles
// gone, drawing a Ready playfield throws.
void ReleaseFrame(Frame& frame) {
  frame.FieldRect.reset();
  frame.BallRect.reset();
  frame.PaddleRect.reset();
  if (frame.BufferDC) {
    DeleteDC(frame.BufferDC);
    frame.BufferDC = nullptr;
  }
  if (frame.BufferBitmap) {
    DeleteObject(frame.BufferBitmap);
    frame.BufferBitmap = nullptr;
  }
  frame.BufferCanvas.reset();
}
