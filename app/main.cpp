// The gamebox program: the window by default, or the same frame loop headless for tests,
// replays and benchmarks.
#include <cstdio>
#include <filesystem>

#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  app::Options o;
  std::string error;
  if (!app::ParseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "gamebox: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (o.help) {
    std::printf("%s", app::Usage());
    return 0;
  }
  return app::Run(o);
}
