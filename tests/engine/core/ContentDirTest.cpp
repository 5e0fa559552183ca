// Where a program looks for its content when none is given: the installed layout beside its
// executable first, then the build tree's; a folder counts only when it holds a build.json.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentDir.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;

struct Layout {
  const char* what;
  bool installedFolder;  // PREFIX/share/gamebox exists
  bool installedList;    // ... and holds a build.json
  bool buildList;        // the build tree's folder holds a build.json
  const char* found;     // "installed", "build" or "" for none
};

TEST(ContentDir, TheInstalledLayoutComesBeforeTheBuildTreeAndEachNeedsABuildList) {
  const fs::path root = fs::temp_directory_path() / ("gb-content-dir-" + std::to_string(::getpid()));
  const fs::path exeDir = root / "prefix" / "bin", installed = root / "prefix" / "share" / "gamebox", build = root / "src" / "content";
  const Layout cases[] = {
      {"both have content", true, true, true, "installed"},
      {"installed only", true, true, false, "installed"},
      {"build tree only", false, false, true, "build"},
      {"an installed folder without a build list is passed over", true, false, true, "build"},
      {"neither", false, false, false, ""},
      {"an empty installed folder and no build list", true, false, false, ""},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    fs::create_directories(exeDir);
    fs::create_directories(build);
    if (c.installedFolder) fs::create_directories(installed);
    if (c.installedList) std::ofstream(installed / "build.json") << "{\"scenes\": []}";
    if (c.buildList) std::ofstream(build / "build.json") << "{\"scenes\": []}";

    engine::ContentSearch s = engine::SearchContent(exeDir.string(), build.string());
    const std::string expected = std::string(c.found) == "installed" ? installed.string() : std::string(c.found) == "build" ? build.string() : "";
    EXPECT_EQ(s.found, expected);
    // Where it looked, in order, whatever it found: the runner names these when nothing is found.
    EXPECT_EQ(s.tried, (std::vector<std::string>{installed.string(), build.string()}));
  }
  fs::remove_all(root);
}

TEST(ContentDir, AnUnknownExecutableFolderLeavesOnlyTheBuildTree) {
  const fs::path build = fs::temp_directory_path() / ("gb-content-dir-build-" + std::to_string(::getpid()));
  fs::create_directories(build);
  std::ofstream(build / "build.json") << "{\"scenes\": []}";
  engine::ContentSearch s = engine::SearchContent("", build.string());
  EXPECT_EQ(s.found, build.string());
  EXPECT_EQ(s.tried, std::vector<std::string>{build.string()});
  fs::remove_all(build);
}

// This test program is not installed: its default is the build tree's content, which is where the
// tests' own fixtures are read from.
TEST(ContentDir, ATestProgramFindsTheBuildTreesContent) {
  EXPECT_EQ(engine::DefaultContentDir(), engine::BuildTreeContentDir());
  EXPECT_TRUE(fs::is_regular_file(fs::path(engine::DefaultContentDir()) / "build.json"));
  EXPECT_EQ(engine::DefaultContent().tried.front(), (fs::path(engine::ExecutableDir()).parent_path() / "share" / "gamebox").string());
}

}  // namespace
}  // namespace coretest
