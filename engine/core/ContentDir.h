#pragma once
// Where a program finds its content (scenes, templates, data, sounds). In order:
//   1. the folder given on the command line (`--content DIR`, handled by the runner);
//   2. the installed layout beside the executable: EXEDIR/../share/gamebox
//      (PREFIX/bin/gamebox reads PREFIX/share/gamebox, wherever PREFIX is moved);
//   3. the build tree's layout: the source tree's content/ folder the build was configured from.
// A folder counts only when it holds a build.json. Only ContentDir.cpp has the build tree's path
// compiled in, so every other file compiles the same in every checkout.
#include <string>
#include <vector>

namespace engine {

struct ContentSearch {
  std::string found;               // the first folder that holds a build.json; empty when none does
  std::vector<std::string> tried;  // the folders looked in, in order
};

// The folder of the running executable; empty when it cannot be told.
std::string ExecutableDir();
// The content folder of the build tree this program was built in.
const char* BuildTreeContentDir();
// Looks in EXEDIR/../share/gamebox (when `exeDir` is known), then in `buildTreeDir`.
ContentSearch SearchContent(const std::string& exeDir, const std::string& buildTreeDir);
// SearchContent for the running executable and its build tree, looked up once.
const ContentSearch& DefaultContent();
// DefaultContent().found: the content folder a program uses when none is given.
const std::string& DefaultContentDir();

}  // namespace engine
