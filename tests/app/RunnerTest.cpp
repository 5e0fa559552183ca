// The gamebox program as a whole process: what it prints, when it starts the hub, and how it
// refuses bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Process.h"

namespace {

TEST(Runner, HeadlessRunShowsStartThenGameBoxAtTwoSeconds) {
  auto dir = std::filesystem::temp_directory_path() / ("gb-runner-" + std::to_string(::getpid()));
  std::string cmd = std::string(GAMEBOX_BIN) + " --headless --seconds 3 --data-dir " + dir.string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(status, 0) << out;
  auto start = out.find("scene loaded: Start #0");
  auto hub = out.find("scene loaded: GameBox #2");
  ASSERT_NE(start, std::string::npos) << out;
  ASSERT_NE(hub, std::string::npos) << out;
  EXPECT_LT(start, hub);
  // The line of the hub's load carries the game time 2.000.
  auto lineStart = out.rfind('\n', hub);
  std::string line = out.substr(lineStart + 1, hub - lineStart - 1);
  EXPECT_NE(line.find("2.000"), std::string::npos) << line;
}

TEST(Runner, MalformedInputLineIsRejectedWithItsNumber) {
  auto f = std::filesystem::temp_directory_path() / ("gb-bad-input-" + std::to_string(::getpid()) + ".jsonl");
  FILE* w = fopen(f.c_str(), "w");
  fputs("{\"t\": 0.5, \"scroll\": 1}\n{\"t\": 1, \"pointer\": \"sideways\", \"x\": 1, \"y\": 2}\n", w);
  fclose(w);
  std::string cmd = std::string(GAMEBOX_BIN) + " --headless --seconds 1 --data-dir /tmp/gb-runner-bad --input " + f.string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  std::filesystem::remove(f);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("line 2:"), std::string::npos) << out;
}

// The JNI host exists only inside the Android app; the desktop program says so instead of running
// on another host unnoticed.
TEST(Runner, TheJniHostIsRefusedOutsideTheAndroidApp) {
  for (const char* mode : {"--headless --seconds 1", "--seconds 1"}) {
    std::string cmd = std::string(GAMEBOX_BIN) + " " + mode + " --set host=jni --data-dir /tmp/gb-runner-jni 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << mode << "\n" << out;
    EXPECT_NE(out.find("host=jni needs the Java side of the Android app"), std::string::npos) << out;
    EXPECT_EQ(out.find("scene loaded"), std::string::npos) << "nothing runs: " << out;
  }
}

// Runs the program, with its output and exit code.
int RunGamebox(const std::string& args, std::string& out) {
  testsupport::CommandResult r = testsupport::RunCommand(std::string(GAMEBOX_BIN) + " " + args);
  out += r.output;
  return r.status;
}

TEST(Runner, ValuesTheFrameLoopCannotRunExitTwoBeforeRunning) {
  for (const char* args : {"--headless --seconds nan", "--headless --seconds 1e308", "--headless --fixed-dt inf",
                           "--headless --seed 1e20", "--headless --screen 0x0"}) {
    std::string out;
    EXPECT_EQ(RunGamebox(args, out), 2) << args << "\n" << out;
    EXPECT_EQ(out.find("scene loaded"), std::string::npos) << args;
  }
}

// A content folder that is the shipped one except for one damaged file: the run goes on to its
// end, says which file is damaged, and exits 4.
TEST(Runner, ADamagedSortingLayersFileIsAContentError) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gb-damaged-content-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "content");
  for (auto& entry : fs::directory_iterator(GAMEBOX_CONTENT_DIR))
    if (entry.path().filename() != "sorting_layers.json") fs::create_symlink(entry.path(), dir / "content" / entry.path().filename());
  std::ofstream(dir / "content" / "sorting_layers.json") << "{\"Default\": [1, 2";
  std::string out;
  const int code = RunGamebox("--headless --seconds 3 --content " + (dir / "content").string() + " --data-dir " +
                                  (dir / "data").string(), out);
  fs::remove_all(dir);
  EXPECT_EQ(code, 4) << out;
  EXPECT_NE(out.find("content error: sorting_layers.json: expected a list of layer names"), std::string::npos) << out;
  EXPECT_NE(out.find("scene loaded: GameBox #2"), std::string::npos) << "the run goes on";
}

}  // namespace
