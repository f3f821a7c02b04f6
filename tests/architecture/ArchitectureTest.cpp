/*
 * Runs the include checker over the real source tree, where no fault is allowed, and then over
 * small trees written to disk to show that it finds planted faults. A parameterised case takes the
 * clean set of files, lays its own changes over it, writes the result into a temporary folder and
 * hands that folder to Check with a made-up layer table. The faults that come back are compared in
 * number, order and wording with those the case lists. The clean set is itself one of the cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/architecture/IncludeRules.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

namespace {

namespace fs = std::filesystem;
using includerules::Check;
using includerules::Layer;
using includerules::Toolkit;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// RONDALIN_SOURCE_DIR has to name the project root, since the layer folders are looked up relative
// to it. A failure prints the whole list of faults, not just the first.
TEST(Architecture, ProductionCodeKeepsTheLayerTable) {
  const std::vector<std::string> faults = Check(RONDALIN_SOURCE_DIR, includerules::ProgramLayers());
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// A small tree written for one case, removed afterwards.
class FixtureTree {
 public:
  // dir_ is built before this body runs, so Root() is already usable here. Parent folders are made
  // first because the paths are nested, such as lib/mid/Form.h; create_directories accepts a
  // folder that already exists, as it does for the second file of lib/mid.
  explicit FixtureTree(const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) {
      fs::create_directories((Root() / path).parent_path());
      WriteFile(Root() / path, text);
    }
  }
  const fs::path& Root() const { return dir_.Path(); }

 private:
  TempDir dir_{"rondalin-arch"};
};

// low below mid below top; side beside mid; only ui may use Qt. The
// backends may use Windows and Emscripten and see of mid only its
// window-system header.
const std::vector<Layer> FixtureLayers = {
    {"lib/low", {}, Toolkit::None},
    {"lib/mid", {"lib/low"}, Toolkit::None},
    {"lib/side", {"lib/low"}, Toolkit::None},
    {"lib/ui", {"lib/mid", "lib/low"}, Toolkit::Qt},
    {"lib/backend", {"lib/mid/WindowSystem.h", "lib/low"}, Toolkit::Windows},
    {"lib/page", {"lib/mid/WindowSystem.h", "lib/low"}, Toolkit::Web},
    {"top", {"lib/mid", "lib/low"}, Toolkit::None},
};

// Files every case starts from; a case adds to them or replaces some.
const std::map<std::string, std::string> CleanTree = {
    {"lib/low/Pixels.h", "#pragma once\n#include <vector>\n"},
    {"lib/low/Pixels.cpp", "#include \"lib/low/Pixels.h\"\n"},
    {"lib/mid/Form.h", "#pragma once\n#include \"lib/low/Pixels.h\"\n"},
    {"lib/mid/Form.cpp", "#include \"lib/mid/Form.h\"\n#include \"Timer.h\"\n"},
    {"lib/mid/Timer.h", "#pragma once\n"},
    {"lib/mid/Menu.h", "#pragma once\n"},
    {"lib/mid/WindowSystem.h", "#pragma once\n#include \"lib/low/Pixels.h\"\n"},
    {"lib/backend/Window.cpp",
     "#include <windows.h>\n#include \"lib/mid/WindowSystem.h\"\n#include \"lib/low/Pixels.h\"\n"},
    {"lib/page/Page.cpp",
     "#include <emscripten.h>\n#include <emscripten/html5.h>\n#include "
     "\"lib/mid/WindowSystem.h\"\n"},
    {"lib/ui/Window.cpp",
     "#include <QWidget>\n#include <QtCore/QTimer>\n#include \"lib/mid/Form.h\"\n"},
    {"top/Main.cpp", "#include \"lib/mid/Form.h\"\n"},
};

// changes maps a path to the full new text of that file, not to an edit of it. An entry of faults
// may be just a fragment of the expected line, but there must be one entry per fault.
struct FixtureCase {
  const char* name;
  std::map<std::string, std::string> changes;
  std::vector<std::string> faults;  // each names a fault found, in this order
};

// GoogleTest finds this by argument-dependent lookup; without it a case would be printed as raw
// bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) {
  *os << c.name;
}

class IncludeRulesOnFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(IncludeRulesOnFixtures, FindExactlyTheFaultsPlanted) {
  std::map<std::string, std::string> files = CleanTree;
  for (const auto& [path, text] : GetParam().changes) {
    files[path] = text;
  }
  const FixtureTree tree(files);
  const std::vector<std::string> faults = Check(tree.Root(), FixtureLayers);
  // Stops here on a different count, since the loop below indexes the expected list by the
  // position of each fault found.
  ASSERT_EQ(faults.size(), GetParam().faults.size()) << Joined(faults);
  for (size_t i = 0; i < faults.size(); ++i) {
    EXPECT_NE(faults[i].find(GetParam().faults[i]), std::string::npos)
        << "fault " << i << ": " << faults[i];
  }
}

// Each name becomes part of a test's name, so it must be unique and made of letters, digits or
// underscores. Expected faults follow Check's order: files sorted by path, lines within a file,
// then cycles. Files left from the clean tree still count: in CycleBetweenUnits the edge from Form
// to Timer comes from the clean Form.cpp, and the planted Timer.cpp adds the way back.
INSTANTIATE_TEST_SUITE_P(
    Trees, IncludeRulesOnFixtures,
    testing::Values(
        FixtureCase{"Clean", {}, {}},
        FixtureCase{"UpwardInclude",
                    {{"lib/low/Pixels.cpp", "#include \"lib/mid/Timer.h\"\n"}},
                    {"lib/low/Pixels.cpp:1: includes lib/mid/Timer.h: lib/low may not depend on "
                     "lib/mid"}},
        FixtureCase{"SidewaysInclude",
                    {{"lib/side/Menu.cpp", "#include \"lib/mid/Timer.h\"\n"}},
                    {"lib/side may not depend on lib/mid"}},
        // Two units, each source including the other's header: no header
        // includes itself, yet the units stand in a circle.
        FixtureCase{"CycleBetweenUnits",
                    {{"lib/mid/Timer.h", "#pragma once\n"},
                     {"lib/mid/Timer.cpp", "#include \"lib/mid/Form.h\"\n"}},
                    {"include cycle among lib/mid/Form lib/mid/Timer"}},
        FixtureCase{"ToolkitOutsideItsBackend",
                    {{"lib/mid/Timer.h", "#pragma once\n#include <QTimer>\n"},
                     {"top/Main.cpp", "#include <windows.h>\n"}},
                    {"lib/mid/Timer.h:2: <QTimer> is a Qt/X11/Wayland header",
                     "top/Main.cpp:1: <windows.h> is a Windows header"}},
        // One backend's system headers are not another's.
        FixtureCase{"EmscriptenOutsideItsBackend",
                    {{"lib/backend/Window.cpp", "#include <emscripten.h>\n"},
                     {"lib/low/Pixels.cpp", "#include <emscripten/html5.h>\n"}},
                    {"lib/backend/Window.cpp:1: <emscripten.h> is an Emscripten header",
                     "lib/low/Pixels.cpp:1: <emscripten/html5.h> is an Emscripten header"}},
        // The form library's menu classes are live objects: a backend gets
        // the menu as a plain request instead.
        FixtureCase{"BackendIncludesMoreThanTheWindowSystem",
                    {{"lib/backend/MenuBar.cpp", "#include \"lib/mid/Menu.h\"\n"}},
                    {"lib/backend/MenuBar.cpp:1: includes lib/mid/Menu.h: lib/backend may "
                     "include of lib/mid only lib/mid/WindowSystem.h"}},
        FixtureCase{"BackendIncludesAFolderNotNamed",
                    {{"lib/backend/Draw.cpp", "#include \"lib/side/Raster.h\"\n"},
                     {"lib/side/Raster.h", "#pragma once\n"}},
                    {"lib/backend/Draw.cpp:1: includes lib/side/Raster.h: lib/backend may not "
                     "depend on lib/side"}},
        FixtureCase{"FileInNoLayer", {{"lib/Stray.cpp", "\n"}}, {"lib/Stray.cpp: in no layer"}},
        FixtureCase{"IncludeOfNothing",
                    {{"top/Main.cpp", "#include \"lib/mid/Gone.h\"\n"}},
                    {"top/Main.cpp:1: \"lib/mid/Gone.h\" names no file"}}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

}  // namespace
