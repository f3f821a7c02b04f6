// The game's manifest as Windows' loader reads it, before the program
// runs: from the executable's process manifest resource, through an
// activation context. A manifest that does not parse stops the program
// from starting at all ("side-by-side configuration is incorrect").
#include <windows.h>

#include <gtest/gtest.h>
#include <cctype>
#include <iterator>
#include <string>

namespace {

constexpr const wchar_t* kGame = L"" RONDALIN_GAME_EXE;

// The activation context of the game's process manifest.
class GameManifest : public ::testing::Test {
 protected:
  void SetUp() override {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = kGame;
    request.lpResourceName = MAKEINTRESOURCEW(1);  // the process manifest
    context_ = CreateActCtxW(&request);
    ASSERT_NE(context_, INVALID_HANDLE_VALUE)
        << "no manifest Windows can read in " << RONDALIN_GAME_EXE << ", error " << GetLastError();
  }
  void TearDown() override {
    if (context_ != INVALID_HANDLE_VALUE) {
      ReleaseActCtx(context_);
    }
  }

  // A value of the manifest's windowsSettings, empty when it has none.
  std::wstring Setting(const wchar_t* space, const wchar_t* name) const {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context_, space, name, value, std::size(value), &written)) {
      return L"";
    }
    return value;
  }

  HANDLE context_ = INVALID_HANDLE_VALUE;
};

std::string Narrow(const std::wstring& text) {
  return std::string(text.begin(), text.end());
}

TEST_F(GameManifest, AsksToScaleItselfOnEveryDisplayOfEveryWindows) {
  const struct {
    const wchar_t* space;
    const wchar_t* name;
    const wchar_t* value;
  } cases[] = {
      // Windows 10 from 1607 on, the first value it knows.
      {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
       L"PerMonitorV2, PerMonitor"},
      // Windows 8.1 per display, 7 and 8 for the main display.
      {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Narrow(Setting(c.space, c.name)), Narrow(c.value)) << Narrow(c.name);
  }
}

TEST_F(GameManifest, NamesWindows7To11AsSupported) {
  // Wine's loader keeps no list of them to ask for: read from the text.
  HMODULE game = LoadLibraryExW(kGame, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(game, nullptr);
  HRSRC found = FindResourceW(game, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(game, found))),
                         SizeofResource(game, found));
  FreeLibrary(game);
  const struct {
    const char* windows;
    const char* id;
  } cases[] = {
      {"10 and 11", "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"},
      {"8.1", "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>"},
      {"8", "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>"},
      {"7", "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(text.find(c.id), std::string::npos) << "Windows " << c.windows;
  }
}

TEST_F(GameManifest, RunsAsThePlayerWithoutAskingForAnAdministrator) {
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
  SIZE_T needed = 0;
  ASSERT_TRUE(QueryActCtxW(0, context_, nullptr, RunlevelInformationInActivationContext, &level,
                           sizeof level, &needed))
      << "error " << GetLastError();
  EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_FALSE(level.UiAccess);
}

TEST_F(GameManifest, GivesTheBoxesCommonControlsVersion6) {
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(context_, &cookie));
  HMODULE controls = LoadLibraryW(L"comctl32.dll");
  DeactivateActCtx(0, cookie);
  ASSERT_NE(controls, nullptr);
  // Version 6 lives in the side-by-side store, version 5 in system32.
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(controls, path, MAX_PATH);
  FreeLibrary(controls);
  std::string file = Narrow(path);
  for (char& c : file) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  EXPECT_NE(file.find("\\winsxs\\"), std::string::npos) << file;
  EXPECT_NE(file.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::string::npos)
      << file;
}

}  // namespace
