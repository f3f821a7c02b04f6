// The 64-bit Windows installer under Wine, in a prefix of its own made for
// this run, as an administrator would use it: a silent install, the game
// started as its Start-menu shortcut starts it, and a silent uninstall
// that takes away everything the install made and nothing of the player's.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/FileText.h"
#include "tests/e2e/FreshWine.h"
#include "tests/e2e/Poll.h"
#include "tests/e2e/RunningGame.h"
#include "tests/e2e/Scene.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kInstaller = RONDALIN_WINDOWS_INSTALLER;
constexpr const char* kShortcutFields = RONDALIN_SHORTCUT_FIELDS;
constexpr const char* kUninstallKey =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Rondalin";
constexpr const char* kShortcut =
    "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Rondalin.lnk";
constexpr const char* kProgramFolder = "C:\\Program Files\\Rondalin";
// What the program folder holds after an install, and where it came from.
const std::map<std::string, fs::path> kInstalledFiles = {
    {"Rondalin.exe", kRondalinBinary},
    {"background.bmp", fs::path(kSampleAssets) / "background.bmp"},
    {"ball.bmp", fs::path(kSampleAssets) / "ball.bmp"},
    {"paddle.bmp", fs::path(kSampleAssets) / "paddle.bmp"},
    {"How-to-play.txt", {}},
    {"LICENSE.txt", {}},
    {"uninstall.exe", {}},
};

using Ran = FreshWine::Ran;

// One display and one fresh prefix for the whole suite: a prefix takes
// seconds to make, and every test starts from an uninstalled one.
class InstallerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wine_ = std::make_unique<FreshWine>(); }
  static void TearDownTestSuite() { wine_.reset(); }

  static fs::path Prefix() { return wine_->Prefix(); }
  static fs::path OnDriveC(const std::string& windowsPath) {
    std::string path = windowsPath.substr(3);  // after "C:\"
    for (char& c : path) {
      c = c == '\\' ? '/' : c;
    }
    return Prefix() / "drive_c" / path;
  }
  static fs::path Folder() { return OnDriveC(kProgramFolder); }

  // A Windows program in the prefix, waited for; Wine's own words left out.
  static Ran Windows(const std::vector<std::string>& argv) { return wine_->Run(argv); }

  void InstallSilently() {
    const Ran install = Windows({kInstaller, "/S"});
    ASSERT_EQ(install.code, 0) << install.output;
    ASSERT_TRUE(fs::exists(Folder() / "uninstall.exe")) << "the install made no uninstaller";
  }

  // The uninstaller hands over to a copy of itself and returns at once:
  // done when its key, the last thing it removes, is gone.
  void UninstallSilently() {
    const Ran uninstall = Windows({std::string(kProgramFolder) + "\\uninstall.exe", "/S"});
    ASSERT_EQ(uninstall.code, 0) << uninstall.output;
    const bool done = PollUntil(60s, [&] {
      return !fs::exists(Folder() / "uninstall.exe") &&
             Windows({"reg", "query", kUninstallKey}).code != 0;
    });
    ASSERT_TRUE(done) << "the uninstaller or its key is still there a minute later";
    // The folder goes right after the key.
    PollUntil(10s, [&] { return !fs::exists(Folder()) || !fs::is_empty(Folder()); });
  }

  // name=value lines (the shortcut's) or "    name    REG_xx    value"
  // lines (reg query's) as a map.
  static std::map<std::string, std::string> Fields(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      if (const auto reg = line.find("    REG_");
          reg != std::string::npos && line.rfind("    ", 0) == 0) {
        const auto value = line.find("    ", reg + 4);
        fields[line.substr(4, reg - 4)] = value == std::string::npos ? "" : line.substr(value + 4);
      } else if (const auto equals = line.find('='); equals != std::string::npos) {
        fields[line.substr(0, equals)] = line.substr(equals + 1);
      }
    }
    return fields;
  }

  static std::unique_ptr<FreshWine> wine_;
};

std::unique_ptr<FreshWine> InstallerTest::wine_;

TEST_F(InstallerTest, SilentInstallGivesAShortcutThatStartsTheGameAndAnUninstallThatLeavesNothing) {
  ASSERT_FALSE(fs::exists(Folder()));
  InstallSilently();

  // The program folder: the game, its pictures and texts, the uninstaller.
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
    found.push_back(entry.path().filename().string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected;
  for (const auto& [name, source] : kInstalledFiles) {
    expected.push_back(name);
    if (!source.empty()) {
      EXPECT_EQ(FileText(Folder() / name), FileText(source)) << name << " is not the one built";
    }
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);

  const Ran shortcut = Windows({kShortcutFields, kShortcut});
  ASSERT_EQ(shortcut.code, 0) << shortcut.output;
  std::map<std::string, std::string> link = Fields(shortcut.output);
  const std::string game = std::string(kProgramFolder) + "\\Rondalin.exe";
  EXPECT_EQ(link["target"], game);
  EXPECT_EQ(link["folder"], kProgramFolder) << "the game would not find its pictures";
  EXPECT_EQ(link["arguments"], "");
  EXPECT_EQ(link["icon"], game + ",0");

  const Ran key = Windows({"reg", "query", kUninstallKey});
  ASSERT_EQ(key.code, 0) << "no entry in Apps & features: " << key.output;
  std::map<std::string, std::string> entry = Fields(key.output);
  const std::string uninstaller = "\"" + std::string(kProgramFolder) + "\\uninstall.exe\"";
  const struct {
    const char* name;
    std::string value;
  } values[] = {
      {"DisplayName", "Rondalin"},
      {"DisplayVersion", RONDALIN_VERSION},
      {"Publisher", "Rondalin"},
      {"DisplayIcon", game + ",0"},
      {"InstallLocation", kProgramFolder},
      {"UninstallString", uninstaller},
      {"QuietUninstallString", uninstaller + " /S"},
  };
  for (const auto& v : values) {
    EXPECT_EQ(entry[v.name], v.value) << v.name;
  }
  // In KiB: the folder's size, rounded.
  std::uintmax_t bytes = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(Folder())) {
    bytes += file.file_size();
  }
  ASSERT_NE(entry["EstimatedSize"], "");
  EXPECT_NEAR(std::stol(entry["EstimatedSize"], nullptr, 16), static_cast<long>(bytes / 1024), 8)
      << entry["EstimatedSize"];

  // Started as the shortcut starts it: its target, in its working folder.
  {
    GameLaunch fromShortcut;
    fromShortcut.command = WineSession::Command(link["target"]);
    RunningGame started(wine_->x, OnDriveC(link["folder"]), fromShortcut);
    EXPECT_TRUE(started.AwaitScene(SamplePictures(Folder())))
        << "the game from the shortcut never showed its pictures; " << started.WindowsNow()
        << started.Output();
  }
  // And through the shell, as a click on the Start-menu entry does: the
  // game shows its scene, so it found its pictures.
  const Ran opened = Windows({"start", kShortcut});
  ASSERT_EQ(opened.code, 0) << opened.output;
  const SamplePictures installed(Folder());
  const bool shown = PollUntil(Patience::kStartUp, [&] {
    const QImage shot = wine_->x.Screenshot();
    const std::optional<QRect> field = FieldOnScreen(shot, installed);
    if (!field) {
      return false;
    }
    const SceneView scene = Locate(shot, *field, installed);
    return scene.ball.has_value() && scene.paddle.has_value();
  });
  EXPECT_TRUE(shown) << "the game opened through its shortcut never showed its scene";
  Windows({"taskkill", "/f", "/im", "Rondalin.exe"});
  ASSERT_TRUE(PollUntil(Patience::kShort, [&] {
    return !FieldOnScreen(wine_->x.Screenshot(), installed);
  })) << "the game opened through its shortcut does not end";

  UninstallSilently();
  EXPECT_FALSE(fs::exists(Folder())) << "the program folder stays";
  EXPECT_FALSE(fs::exists(OnDriveC(kShortcut))) << "the shortcut stays";
}

TEST_F(InstallerTest, UninstallKeepsAPictureThePlayerPutInPlaceOfASample) {
  InstallSilently();
  // The game reads its pictures from its folder: a player may put their
  // own there under the sample's name.
  const std::string own = FileText(fs::path(kSampleAssets) / "paddle.bmp");
  std::ofstream(Folder() / "ball.bmp", std::ios::binary | std::ios::trunc) << own;
  std::ofstream(Folder() / "notes.txt") << "mine";

  UninstallSilently();
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"ball.bmp", "notes.txt"}));
  EXPECT_EQ(FileText(Folder() / "ball.bmp"), own);
  EXPECT_FALSE(fs::exists(OnDriveC(kShortcut))) << "the shortcut stays";
  fs::remove_all(Folder());
}

}  // namespace
