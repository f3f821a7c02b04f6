/*
 * Checks the #include lines of a source tree against a table of layers. Check lists the files,
 * finds the layer of each and judges its includes one by one: angled ones by their toolkit, quoted
 * ones by the layer of the file they name. On the way it gathers a graph of units, which Cycles
 * searches after the last file, so cycle faults come at the end. ProgramLayers supplies this
 * program's table; Check itself knows no folder names.
 */
#include "tests/architecture/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace includerules {

namespace fs = std::filesystem;

namespace {

// What Qt's platform plugins stand on.
const std::vector<std::string> WindowSystemPrefixes = {"X11/", "xcb/", "wayland-"};
// In lower case because ToolkitOf looks up the lowered name: Windows.h and windows.h are the same
// header.
const std::set<std::string> WindowsHeaders = {
    "windows.h", "windowsx.h", "winuser.h", "wingdi.h",   "winbase.h", "windef.h",
    "winnt.h",   "commctrl.h", "commdlg.h", "shellapi.h", "shlobj.h",  "mmsystem.h",
    "objbase.h", "ole2.h",     "winreg.h",  "dwmapi.h",   "uxtheme.h", "tchar.h"};

template <class... Parts>
std::string Cat(const Parts&... parts) {
  std::string text;
  (text += ... += parts);
  return text;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

Toolkit ToolkitOf(const std::string& header) {
  if (WindowsHeaders.count(Lower(header)) != 0) {
    return Toolkit::Windows;
  }
  if (header == "emscripten.h" || header.rfind("emscripten/", 0) == 0) {
    return Toolkit::Web;
  }
  // Qt's own headers are QWord or QtModule/QWord.
  const bool qtClass = header.size() > 1 && header[0] == 'Q' && std::isupper(header[1]) != 0;
  // QtCore/qglobal.h counts by its module, QString by the capital after its Q; queue is neither.
  const bool qtModule = header.rfind("Qt", 0) == 0 && header.find('/') != std::string::npos;
  if (qtClass || qtModule) {
    return Toolkit::Qt;
  }
  for (const std::string& prefix : WindowSystemPrefixes) {
    if (header.rfind(prefix, 0) == 0) {
      return Toolkit::Qt;
    }
  }
  return Toolkit::None;
}

// The kind of header, with its article, for the fault's sentence.
const char* KindOf(Toolkit t) {
  switch (t) {
    case Toolkit::Qt:
      return "a Qt/X11/Wayland";
    case Toolkit::Web:
      return "an Emscripten";
    default:
      return "a Windows";
  }
}

// The slash test compares whole folder names: platform/base holds platform/base/Text.h but not
// platform/basement/Text.h, and no folder is inside itself.
bool Inside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// The result points into layers. Check tells layers apart by address, so both its lookups must use
// the same vector.
const Layer* LayerOf(const std::string& path, const std::vector<Layer>& layers) {
  const Layer* found = nullptr;
  for (const Layer& layer : layers) {
    if (Inside(path, layer.Folder) &&
        (found == nullptr || layer.Folder.size() > found->Folder.size())) {
      found = &layer;
    }
  }
  return found;
}

// The unit of a file: its path without extension, so a header and its
// source are one node of the graph.
std::string UnitOf(const std::string& path) {
  // A dot starts an extension only after the last slash: platform/win32/Title.h becomes
  // platform/win32/Title, while a.b/c stays whole.
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash)
             ? path.substr(0, dot)
             : path;
}

struct IncludeLine {
  int Line;
  bool Angled;
  std::string Target;
};

std::vector<IncludeLine> IncludesOf(const fs::path& file) {
  // Nothing is preprocessed: an include under an #if that is not taken counts too, while one
  // behind // does not match.
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<IncludeLine> found;
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m;
    if (std::regex_search(line, m, directive)) {
      found.push_back({n, m[1] == "<", m[2]});
    }
  }
  return found;
}

// Strongly connected components of more than one unit (Tarjan).
std::vector<std::vector<std::string>> Cycles(
    const std::map<std::string, std::set<std::string>>& edges) {
  // index numbers the units in the order visited; low is the smallest index a unit is known to
  // reach among those still on the stack.
  std::map<std::string, int> index;
  std::map<std::string, int> low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> cycles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    if (const auto out = edges.find(v); out != edges.end()) {
      for (const std::string& w : out->second) {
        if (index.count(w) == 0) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w) != 0) {
          // A unit visited but no longer on the stack belongs to a finished component and says
          // nothing about this one.
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    // v is the first visited unit of its component, and what lies above it on the stack is the
    // rest. With a to b to c to a, numbered 0, 1 and 2, c's low drops to 0 and passes back through
    // b, so only a matches its index and pops all three.
    if (low[v] == index[v]) {
      std::vector<std::string> component;
      std::string w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack.erase(w);
        component.push_back(w);
      } while (w != v);
      if (component.size() > 1) {
        std::sort(component.begin(), component.end());
        cycles.push_back(component);
      }
    }
  };
  for (const auto& [v, out] : edges) {
    if (index.count(v) == 0) {
      visit(v);
    }
  }
  return cycles;
}

}  // namespace

std::vector<Layer> ProgramLayers() {
  const std::string base = "platform/base";
  const std::string bmp = "platform/bmp";
  const std::string gdi = "platform/gdi";
  const std::string forms = "platform/forms";
  const std::vector<std::string> core = {forms, gdi, bmp, base};
  // A backend sees the form library only through the interface a window
  // system implements and the plain requests it is handed.
  const std::vector<std::string> backend = {forms + "/WindowSystem.h", forms + "/BoxRequest.h",
                                            forms + "/MenuRequest.h", forms + "/WinMain.h",
                                            forms + "/Title.h", base};
  std::vector<std::string> program = core;
  program.push_back("game");
  std::vector<std::string> app = program;
  app.push_back("graphics");
  // Each list is complete in itself, since Check follows no chain from layer to layer: gdi and bmp
  // may both use base but not each other. No list names a backend folder, so only a backend's own
  // files may include from it.
  return {
      {"game", {}, Toolkit::None},
      {base, {}, Toolkit::None},
      {bmp, {base}, Toolkit::None},
      {gdi, {base}, Toolkit::None},
      {forms, {gdi, bmp, base}, Toolkit::None},
      {"platform/qt", backend, Toolkit::Qt},
      {"platform/win32", backend, Toolkit::Windows},
      {"platform/web", backend, Toolkit::Web},
      {"graphics", program, Toolkit::None},
      {"app", app, Toolkit::None},
  };
}

std::vector<std::string> Check(const fs::path& root, const std::vector<Layer>& layers) {
  std::set<std::string> tops;
  for (const Layer& layer : layers) {
    // platform/qt and platform/win32 both give platform, scanned once and whole; that is how a
    // file in no layer comes to light.
    tops.insert(layer.Folder.substr(0, layer.Folder.find('/')));
  }
  std::vector<std::string> files;
  for (const std::string& top : tops) {
    if (!fs::is_directory(root / top)) {
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
        files.push_back(fs::relative(entry.path(), root).generic_string());
      }
    }
  }
  // Directory iteration has no fixed order; sorting keeps the faults in the same order from run to
  // run.
  std::sort(files.begin(), files.end());

  std::vector<std::string> faults;
  std::map<std::string, std::set<std::string>> edges;
  for (const std::string& file : files) {
    const Layer* layer = LayerOf(file, layers);
    if (layer == nullptr) {
      faults.push_back(file + ": in no layer");
      continue;
    }
    edges[UnitOf(file)];
    for (const IncludeLine& inc : IncludesOf(root / file)) {
      const std::string where = Cat(file, ":", std::to_string(inc.Line), ": ");
      if (inc.Angled) {
        const Toolkit toolkit = ToolkitOf(inc.Target);
        if (toolkit != Toolkit::None && toolkit != layer->Allows) {
          faults.push_back(Cat(where, "<", inc.Target, "> is ", KindOf(toolkit),
                               " header, outside its backend"));
        }
        continue;
      }
      // Project includes are written from the root; a bare name may also be
      // a neighbour in the same folder.
      std::string target = inc.Target;
      if (!fs::is_regular_file(root / target)) {
        // Normalised so that ../ disappears: ../gdi/X.h included from platform/forms/Y.cpp becomes
        // platform/gdi/X.h, the spelling LayerOf and UnitOf compare.
        target = (fs::path(file).parent_path() / inc.Target).lexically_normal().generic_string();
      }
      if (!fs::is_regular_file(root / target)) {
        faults.push_back(Cat(where, "\"", inc.Target, "\" names no file"));
        continue;
      }
      const Layer* to = LayerOf(target, layers);
      if (to == nullptr) {
        faults.push_back(Cat(where, "includes ", target, ", which is in no layer"));
        continue;
      }
      const auto named = [&](const std::string& what) {
        return std::find(layer->Below.begin(), layer->Below.end(), what) != layer->Below.end();
      };
      // Open by the target's layer folder or by the single file. platform/qt reaches
      // platform/forms/WindowSystem.h the second way, as platform/forms itself is not in its list.
      if (to != layer && !named(to->Folder) && !named(target)) {
        std::string open;
        for (const std::string& below : layer->Below) {
          if (Inside(below, to->Folder)) {
            open += (open.empty() ? "" : ", ") + below;
          }
        }
        faults.push_back(open.empty() ? Cat(where, "includes ", target, ": ", layer->Folder,
                                            " may not depend on ", to->Folder)
                                      : Cat(where, "includes ", target, ": ", layer->Folder,
                                            " may include of ", to->Folder, " only ", open));
      }
      // A source including its own header would be a loop on one node. A forbidden include still
      // gives an edge, so it can turn up in a cycle as well.
      if (UnitOf(target) != UnitOf(file)) {
        edges[UnitOf(file)].insert(UnitOf(target));
      }
    }
  }
  for (const std::vector<std::string>& cycle : Cycles(edges)) {
    std::string text = "include cycle among";
    for (const std::string& unit : cycle) {
      text += " " + unit;
    }
    faults.push_back(text);
  }
  return faults;
}

}  // namespace includerules
