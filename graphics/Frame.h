#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/Playfield.h"
#include "graphics/Sprites.h"
#include "platform/base/Types.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Graphics.h"

// The off-screen buffer every frame is composed in, and the rectangles the
// pictures are drawn into. Owned by the main window. An empty optional or
// handle is a part not made (or released).
struct Frame {
  platform::HDC BufferDC;
  std::unique_ptr<platform::TCanvas> BufferCanvas;
  platform::HBITMAP BufferBitmap;
  std::optional<platform::TRect> FieldRect;   // the client area at creation, never changed
  std::optional<platform::TRect> BallRect;    // where the ball was last drawn
  std::optional<platform::TRect> PaddleRect;  // where the paddle was last drawn
};

// The images one frame shows; nullptr for a picture that holds none.
struct SceneImages {
  const platform::TGraphic* Background = nullptr;
  const platform::TGraphic* Ball = nullptr;
  const platform::TGraphic* Paddle = nullptr;
};

// The sprites' images as they are now; a missing picture shows nothing.
SceneImages ImagesOf(const Sprites& sprites);

// FieldRect = (0, 0, clientWidth, clientHeight); the other two are made
// with no meaningful contents until the first frame.
void CreateRectangles(Frame& frame, int32_t clientWidth, int32_t clientHeight);

// Makes the buffer of the client size (cut to the picture caps, see
// SizeWithinCaps), compatible with the window canvas's context: the
// context, its bitmap, the canvas bound to the context, then the bitmap
// selected. Its pixels start black and are never cleared.
// Throws Exception if the platform refuses the context or the bitmap; what
// was made by then stays in frame for ReleaseFrame. Call once.
void CreateBuffer(Frame& frame, platform::TCanvas& windowCanvas, int32_t clientWidth,
                  int32_t clientHeight);

// Composes one frame in the buffer (background stretched over FieldRect,
// the ball, the paddle resting on clientHeight, in that order) and puts
// FieldRect of it on the window canvas in one copy. Does nothing while the
// game is not Ready. Throws Exception when Ready but the buffer or the
// rectangles were never made.
void DrawScene(Frame& frame, const Playfield& playfield, const SceneImages& images,
               platform::TCanvas& windowCanvas, int32_t clientHeight);
void DrawScene(Frame& frame, const Playfield& playfield, const Sprites& sprites,
               platform::TCanvas& windowCanvas, int32_t clientHeight);

// Frees the rectangles, then the buffer's context, then its bitmap (only
// once no context holds it), then the canvas; parts never made are
// skipped. Safe to call again.
void ReleaseFrame(Frame& frame);
