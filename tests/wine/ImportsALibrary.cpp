// Needs a library of its own before its first instruction: run without it,
// Wine ends the start in its loader, before the program.
#include <cstdio>

extern "C" __declspec(dllimport) int Imported();

int main() {
  std::printf("ran %d\n", Imported());
  return 0;
}
