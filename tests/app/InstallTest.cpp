// The program installed with `cmake --install` into a prefix of its own and then moved: it starts
// from there, headless, to the hub, on the content installed beside it and not the build tree's.
// `--content DIR` wins over both, and the built program finds the build tree's content from any
// working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Process.h"
#include "tests/support/https/TempDir.h"

namespace fs = std::filesystem;
using testsupport::RunCommand;
using testsupport::ShellQuote;

namespace {

// Replaces the one place `from` is in the file `p` with `to`.
void ReplaceInFile(const fs::path& p, const std::string& from, const std::string& to) {
  std::string s = testsupport::ReadFile(p.string());
  const size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << p;
  s.replace(at, from.size(), to);
  std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

std::string Headless(const fs::path& program, const fs::path& dataDir, const std::string& more = "") {
  return "cd / && " + ShellQuote(program.string()) + " --headless --seconds 3 --data-dir " + ShellQuote(dataDir.string()) + more;
}

TEST(Install, TheInstalledProgramRunsToTheHubOnTheContentBesideIt) {
  testsupport::TempDir tmp("gb-install");
  const fs::path first = fs::path(tmp.path()) / "first", moved = fs::path(tmp.path()) / "moved";
  const fs::path data = fs::path(tmp.path()) / "data";
  auto install = RunCommand(ShellQuote(CMAKE_COMMAND) + " --install " + ShellQuote(BUILD_DIR) + " --prefix " + ShellQuote(first.string()));
  ASSERT_EQ(install.status, 0) << install.output;
  for (const char* file : {"bin/gamebox", "share/gamebox/build.json", "share/gamebox/scenes/GameBox.json", "share/gamebox/sorting_layers.json"})
    ASSERT_TRUE(fs::is_regular_file(first / file)) << file;
  // The installed tree is not tied to the prefix it was installed to.
  fs::rename(first, moved);

  // Only the installed build list gives the hub this number: the log shows which content was read.
  ReplaceInFile(moved / "share/gamebox/build.json", R"({"number": 2, "name": "GameBox", "game": "hub"})",
                R"({"number": 990, "name": "GameBox", "game": "hub"})");
  auto run = RunCommand(Headless(moved / "bin/gamebox", data));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("scene loaded: Start #0"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scene loaded: GameBox #990"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("scene loaded: GameBox #2"), std::string::npos) << run.output;

  // --content points the built program at the installed content, over the build tree's.
  auto chosen = RunCommand(Headless(GAMEBOX_BIN, data, " --content " + ShellQuote((moved / "share/gamebox").string())));
  EXPECT_EQ(chosen.status, 0) << chosen.output;
  EXPECT_NE(chosen.output.find("scene loaded: GameBox #990"), std::string::npos) << chosen.output;

  // And --content wins over the installed content beside the program, too.
  const fs::path other = fs::path(tmp.path()) / "other";
  fs::copy(moved / "share/gamebox", other, fs::copy_options::recursive);
  ReplaceInFile(other / "build.json", R"("number": 990)", R"("number": 992)");
  auto given = RunCommand(Headless(moved / "bin/gamebox", data, " --content " + ShellQuote(other.string())));
  EXPECT_EQ(given.status, 0) << given.output;
  EXPECT_NE(given.output.find("scene loaded: GameBox #992"), std::string::npos) << given.output;
}

TEST(Install, TheBuiltProgramFindsTheBuildTreesContentFromAnyFolder) {
  testsupport::TempDir tmp("gb-built");
  auto run = RunCommand(Headless(GAMEBOX_BIN, fs::path(tmp.path()) / "data"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("scene loaded: GameBox #2"), std::string::npos) << run.output;
}

}  // namespace
