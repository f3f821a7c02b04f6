#include "graphics/SpriteLoading.h"

#include <exception>

#include "platform/base/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

using namespace platform;

void LoadSprites(Sprites& sprites) {
  sprites.Background = std::make_unique<TPicture>();
  sprites.Ball = std::make_unique<TPicture>();
  sprites.Paddle = std::make_unique<TPicture>();
  try {
    // The first failure abandons the rest: later files are not even opened.
    sprites.Background->LoadFromFile("background.bmp");
    sprites.Ball->LoadFromFile("ball.bmp");
    sprites.Paddle->LoadFromFile("paddle.bmp");
  } catch (const std::exception&) {
    // Whatever stopped the reading, running out of memory for a picture
    // included, the player hears of it the same one way.
    ShowMessage("Nie mogę załadować plików!");
    Application->Terminate();
  }
  for (TPicture* picture : {sprites.Paddle.get(), sprites.Ball.get()}) {
    TBitmap* bitmap = picture->Bitmap();
    bitmap->Transparent = true;
    bitmap->TransparentColor = clWhite;
  }
}

void ReleaseSprites(Sprites& sprites) {
  sprites.Background.reset();
  sprites.Ball.reset();
  sprites.Paddle.reset();
}
