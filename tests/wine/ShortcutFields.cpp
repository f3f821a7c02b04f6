// Prints what a shortcut (.lnk) starts, as the shell reads it:
//   shortcut_fields.exe SHORTCUT
// One "name=value" line each for target, folder (the working folder),
// arguments and icon, in UTF-8; exit code 1 when it cannot be read.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shortcut_fields SHORTCUT\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))) ||
      FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
      FAILED(file->Load(argv[1], STGM_READ))) {
    std::fprintf(stderr, "shortcut_fields: cannot read %s\n", Utf8(argv[1]).c_str());
    return 1;
  }
  wchar_t target[MAX_PATH] = {};
  wchar_t folder[MAX_PATH] = {};
  wchar_t arguments[1024] = {};
  wchar_t icon[MAX_PATH] = {};
  int iconIndex = 0;
  link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
  link->GetWorkingDirectory(folder, MAX_PATH);
  link->GetArguments(arguments, 1024);
  link->GetIconLocation(icon, MAX_PATH, &iconIndex);
  std::printf("target=%s\nfolder=%s\narguments=%s\nicon=%s,%d\n", Utf8(target).c_str(),
              Utf8(folder).c_str(), Utf8(arguments).c_str(), Utf8(icon).c_str(), iconIndex);
  file->Release();
  link->Release();
  CoUninitialize();
  return 0;
}
