#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The rules the #include lines of the production code keep: which folder
// may include from which, where a toolkit's or a system's window headers
// may appear, and no cycles. Read from the source text alone, so a broken
// rule is found before anything is compiled.
namespace includerules {

// Headers only a backend may include.
enum class Toolkit { None, Qt, Windows, Web };

// A folder of production code and what its files may include besides its
// own: whole folders, or single files of a folder otherwise closed to it (a
// backend sees only the window-system interface of the form library). A
// file belongs to the layer with the longest folder that holds it.
struct Layer {
  std::string Folder;              // relative to the root, "/" separated
  std::vector<std::string> Below;  // folders and files, relative to the root
  Toolkit Allows = Toolkit::None;
};

// The program's layers, bottom first, as the layer table of
// docs/architecture.md has them.
std::vector<Layer> ProgramLayers();

// Every fault of the tree under root, one line each naming the file and
// what it broke; empty when the tree keeps the rules. Scans the .h and .cpp
// files under the top folder of every layer (for "platform/qt" that is
// "platform"). Faults: a file in no layer; a quoted include that names no
// file; an include of a layer not below (upward or sideways), of a file of
// a folder only some files of which are open to the layer, or of a file in
// no layer; a toolkit's header outside the layer allowed it; a cycle
// among units (a header and its source are one unit), each cycle once.
std::vector<std::string> Check(const std::filesystem::path& root, const std::vector<Layer>& layers);

}  // namespace includerules
