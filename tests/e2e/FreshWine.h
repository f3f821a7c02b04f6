#pragma once

#include <QSize>
#include <filesystem>

#include "tests/e2e/WineSession.h"
#include "tests/e2e/XSession.h"
#include "tests/support/TempDir.h"

// A display and a Wine prefix of one test program's own, made fresh (a few
// seconds) and removed at the end: for what must not touch the prefix the
// other Windows tests share, such as an install or the display's scale.
struct FreshWine {
  explicit FreshWine(QSize screen = XSession::DefaultScreen()) : x(screen), wine(x, Prefix()) {}

  std::filesystem::path Prefix() const { return scratch.Path() / "prefix"; }

  TempDir scratch{"rondalin-wine"};
  XSession x;
  WineSession wine;
};
