#pragma once
// Command line of the gamebox program.
#include <set>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  double seconds = -1;          // headless: how long to run (game time of the frame clock)
  double fixedDt = 1.0 / 60.0;  // headless frame time
  std::string inputFile;
  std::string dataDir;
  std::string contentDir;  // empty: looked for beside the executable, then in the build tree
  std::string settingsFile;
  std::vector<std::string> sets;  // KEY=VALUE
  unsigned seed = 1;
  int screenW = 1080, screenH = 1920;
  std::string scene;
  std::string screenshot;
  double screenshotAt = 3;
  int windowW = 540, windowH = 960;
  std::string recordFile;  // the window session's input is written here as an input script
  bool help = false;
  // The options given on the command line ("--seed", ...): a recorded session's header supplies
  // the others when it is played again.
  std::set<std::string> given;
  bool Given(const std::string& option) const { return given.count(option) > 0; }
};

// Parses argv; false with `error` on a bad argument.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error);
const char* Usage();

}  // namespace app
