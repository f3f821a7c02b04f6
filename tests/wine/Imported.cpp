// A library of its own for ImportsALibrary.cpp, left out of the folder it
// is run from so that Wine cannot load what the program imports.
extern "C" __declspec(dllexport) int Imported() {
  return 1;
}
