/*
 * Finds the content folder by testing candidate folders in order for a build.json. The default
 * search runs once and its result is kept for the life of the program, so later file changes are
 * not noticed.
 */
#include "engine/core/ContentDir.h"

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::string ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

const char* BuildTreeContentDir() { return GAMEBOX_BUILD_CONTENT_DIR; }

ContentSearch SearchContent(const std::string& exeDir, const std::string& buildTreeDir) {
  ContentSearch s;
  // With "/opt/bin" the parent is "/opt", giving "/opt/share/gamebox". An unknown executable
  // folder adds no candidate.
  if (!exeDir.empty()) s.tried.push_back((fs::path(exeDir).parent_path() / "share" / "gamebox").string());
  if (!buildTreeDir.empty()) s.tried.push_back(buildTreeDir);
  for (const std::string& dir : s.tried) {
    std::error_code ec;
    if (fs::is_regular_file(fs::path(dir) / "build.json", ec)) {
      s.found = dir;
      break;
    }
  }
  return s;
}

const ContentSearch& DefaultContent() {
  static const ContentSearch search = SearchContent(ExecutableDir(), BuildTreeContentDir());
  return search;
}

const std::string& DefaultContentDir() { return DefaultContent().found; }

}  // namespace engine
