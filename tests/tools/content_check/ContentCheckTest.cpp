// The content checker as a program, on small content folders: a scene number claimed twice, a
// file not in the canonical form (and the command that fixes it), a broken file the formatter
// leaves alone, and scenes run in parallel reporting as they do one after another.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/https/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the built checker through the shell and judges it by its exit code, its printed text and
// the files it leaves behind. The fixture gives each test a temporary folder of its own, filled by
// SetUp with a build list and three scenes that pass. A test may overwrite some of them, then runs
// the program through Check, usually with the command line that Args builds. Args names the scenes
// to run from the fixture's list, so a test that changes the build list has to keep that list in
// step.
struct Outcome {
  int status;
  std::string out;
};

Outcome Check(const std::string& args) {
  // The shell splits this line, so args must not hold paths or names with spaces. Joining stderr
  // to stdout lets a usage error show up in the failure text too.
  std::string cmd = std::string(CONTENT_CHECK_BIN) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, ""};
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // The pipe has been read to its end by now, so the program cannot be stuck on a full pipe while
  // pclose waits for it.
  int status = pclose(p);
  // An exit code exists only after a normal exit; anything else becomes -1, which no test expects.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A content folder with a few canonical scenes, at numbers no game takes (the games' own scenes,
// added in code, are in every build list; only the folder's scenes run).
struct Folder : ::testing::Test {
  // Must stay declared before root, which is initialised from its path.
  testsupport::TempDir dir{"gb-content-check"};
  fs::path root = dir.path();
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // checker starts. An existing file is replaced.
    std::ofstream(root / rel) << text;
  }
  void SetUp() override {
    // The checker compares bytes, so the spacing, line breaks and final newline here are part of
    // the canonical form.
    Write("build.json",
          "{\n  \"scenes\": [\n    {\"number\": 0, \"name\": \"Start\", \"game\": \"hub\"},\n"
          "    {\"number\": 1001, \"name\": \"One\"},\n    {\"number\": 1002, \"name\": \"Two\"}\n  ]\n}\n");
    for (const char* s : {"Start", "One", "Two"})
      Write(std::string("scenes/") + s + ".json",
            "{\n  \"objects\": [\n    {\n      \"name\": \"Main Camera\",\n      \"components\": [\n"
            "        {\"type\": \"Camera\", \"orthographicSize\": 9.6}\n      ]\n    }\n  ]\n}\n");
  }
  std::vector<std::string> scenes{"Start", "One", "Two"};
  std::string Args(const std::string& extra = "") {
    std::string a = "--content " + root.string() + " --seconds 0.5 " + extra;
    for (auto& s : scenes) a += " --scene " + s;
    return a;
  }
};

TEST_F(Folder, CanonicalContentPasses) {
  Outcome r = Check(Args());
  EXPECT_EQ(r.status, 0) << r.out;
  // The 4 files are build.json and the three scenes.
  EXPECT_NE(r.out.find("content check: 3 scenes, 4 files, 0 failures"), std::string::npos) << r.out;
}

TEST_F(Folder, ASceneNumberClaimedTwiceFailsWithBothNames) {
  // This text is not canonical either, but a build list that fails to load ends the check before
  // any file is compared or scene run.
  Write("build.json", R"({"scenes": [{"number": 0, "name": "Start"}, {"number": 1001, "name": "One", "game": "volley"},
                                     {"number": 1001, "name": "Two", "game": "ink"}, {"number": 178, "name": "Mine"}]})");
  Outcome r = Check(Args());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("scene number 1001 is claimed twice: \"One\" #1001 (game volley"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("and \"Two\" #1001 (game ink"), std::string::npos) << r.out;
  // A content scene on a number a game claims in code.
  EXPECT_NE(r.out.find("scene number 178 is claimed twice"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Mine\" #178"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"InkLevel1\" #178 (game ink, scenes/InkLevel1.json, from games/ink/register.cpp)"), std::string::npos) << r.out;
}

TEST_F(Folder, AFileNotInCanonicalFormFailsWithTheCommandThatFixesIt) {
  fs::path one = root / "scenes/One.json";
  Write("scenes/One.json", R"({"objects":[{"name":"Main Camera","tag":"Untagged","components":[{"orthographicSize":9.6,"type":"Camera"}]}]})");
  Outcome r = Check(Args());
  EXPECT_EQ(r.status, 1);
  std::string fix = std::string(CONTENT_CHECK_BIN) + " --format " + one.string();
  EXPECT_NE(r.out.find("FAIL file scenes/One.json: not in the canonical content form; fix it with: " + fix), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ok   scene One #1001"), std::string::npos) << "the file still loads and runs:\n" << r.out;

  // The formatter refuses files outside its content folder, and without --content that would be
  // the default folder, not root.
  Outcome f = Check("--format " + one.string().substr(0) + " --content " + root.string());
  EXPECT_EQ(f.status, 0) << f.out;
  EXPECT_EQ(Read(one), Read(root / "scenes/Two.json")) << "the same scene written the one way";
  EXPECT_EQ(Check(Args()).status, 0);
}

TEST_F(Folder, TheFormatterLeavesABrokenFileAsItIsAndSaysWhere) {
  const std::string broken = R"({"objects": [{"name": "Box", "components": [{"type": "Camera", "orthographic": "yes"}]}]})";
  Write("scenes/Two.json", broken);
  // With no file named, all four are visited; the three canonical ones are not rewritten, and the
  // broken one alone makes the status 1.
  Outcome f = Check("--format --content " + root.string());
  EXPECT_EQ(f.status, 1);
  EXPECT_NE(f.out.find("scenes/Two.json: Box: Camera.orthographic: expected a boolean"), std::string::npos) << f.out;
  EXPECT_EQ(Read(root / "scenes/Two.json"), broken);
  Outcome c = Check(Args());
  EXPECT_EQ(c.status, 1);
  EXPECT_NE(c.out.find("FAIL scene Two #1002"), std::string::npos) << c.out;
}

TEST_F(Folder, ScenesRunInParallelReportAsOneAfterAnother) {
  std::string list = "{\n  \"scenes\": [\n    {\"number\": 0, \"name\": \"Start\", \"game\": \"hub\"},\n";
  for (int i = 1; i <= 12; ++i) {
    std::string name = "S" + std::to_string(i);
    Write("scenes/" + name + ".json", Read(root / "scenes/One.json"));
    list += "    {\"number\": " + std::to_string(1000 + i) + ", \"name\": \"" + name + "\"}" + (i < 12 ? ",\n" : "\n");
    scenes.push_back(name);
  }
  Write("build.json", list + "  ]\n}\n");
  // A name missing from the build list would end the check before any scene ran.
  scenes.erase(scenes.begin() + 1, scenes.begin() + 3);  // One and Two are not in this list
  Write("scenes/S7.json", R"({"objects": [{"name": "Bad", "components": [{"type": "NoSuchThing"}]}]})");
  Outcome serial = Check(Args("--jobs 1"));
  // Scenes are dealt out by index: Start is 0 and S7 is 7, so of 4 workers the one starting at 3
  // runs S3, S7 and S11.
  Outcome parallel = Check(Args("--jobs 4"));
  EXPECT_EQ(serial.status, 1);
  EXPECT_EQ(parallel.status, 1);
  // Compares the whole output, so reports must come in list order, not finishing order, and hold
  // nothing that varies between runs, such as a time or process id.
  EXPECT_EQ(serial.out, parallel.out);
  EXPECT_NE(parallel.out.find("FAIL scene S7 #1007\n  content error:"), std::string::npos) << parallel.out;
  EXPECT_NE(parallel.out.find("unknown component type \"NoSuchThing\""), std::string::npos) << parallel.out;
  EXPECT_NE(parallel.out.find("ok   scene S12 #1012"), std::string::npos) << parallel.out;
}

}  // namespace
