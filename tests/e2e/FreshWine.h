#pragma once

#include <QSize>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/WineSession.h"
#include "tests/e2e/XSession.h"
#include "tests/support/TempDir.h"

// A display and a Wine prefix of one test program's own, made fresh (a few
// seconds) and removed at the end: for what must not touch the prefix the
// other Windows tests share, such as an install or the display's scale.
struct FreshWine {
  explicit FreshWine(QSize screen = XSession::DefaultScreen()) : x(screen), wine(x, Prefix()) {}

  std::filesystem::path Prefix() const { return scratch.Path() / "prefix"; }

  struct Ran {
    int code;  // -1 when it did not end within two minutes
    std::string output;
  };
  // A Windows program in the prefix (argv[0] as WineSession::Command takes
  // it), waited for; Wine's own words left out of the output.
  Ran Run(const std::vector<std::string>& argv);

  TempDir scratch{"rondalin-wine"};
  XSession x;
  WineSession wine;
};
