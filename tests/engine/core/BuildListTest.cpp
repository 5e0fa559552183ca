// The build list: one scene per number and per name, whoever claims them (the content file or a
// game's code), and a clear message naming both claimants when two do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/BuildList.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace coretest {
namespace {

using engine::BuildEntry;
using engine::BuildList;
using json = nlohmann::json;

// A claim made in code from a given source file, as a game's register.cpp makes it.
BuildEntry Code(int number, const std::string& name, const char* source) { return BuildList::CodeEntry(number, name, "", source); }

// One row is one build list that must be refused. The content text and the code claims go into the
// same LoadFrom call, so a row can set either source against itself or against the other.
struct Clash {
  const char* what;
  const char* content;             // build.json
  std::vector<BuildEntry> code;    // scenes added in code
  std::vector<std::string> words;  // all in the error
};

class BuildListClash : public ::testing::TestWithParam<Clash> {};

TEST_P(BuildListClash, IsRefusedNamingBothClaimants) {
  const Clash& c = GetParam();
  BuildList list;
  std::string error;
  // The second argument is the name the content file goes by in messages; the position of the
  // entry is added to it, as in content/build.json scenes[1].
  EXPECT_FALSE(list.LoadFrom(json::parse(c.content), "content/build.json", c.code, error)) << c.what;
  // Each fragment is looked for on its own, so their order in the message is not checked. All the
  // missing ones are reported, since EXPECT does not stop the loop.
  for (auto& w : c.words) EXPECT_NE(error.find(w), std::string::npos) << c.what << ": no \"" << w << "\" in: " << error;
  EXPECT_TRUE(list.entries().empty()) << "a refused build list holds nothing";
}

// The expected texts show how a claimant is described. An entry with no file gets one from its
// name, so Riddle becomes scenes/Riddle.json, while R2.json is given outright and kept. The game
// is left out of the brackets when the entry has none. For a claim in code it comes from the
// source path: games/ink/register.cpp gives ink. The rows are numbered in the test names, as the
// what texts contain spaces, which gtest does not allow there.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildListClash,
    ::testing::Values(
        Clash{"same number in the content file",
              R"({"scenes": [{"number": 4, "name": "VolleyMainMenu", "game": "volley"}, {"number": 4, "name": "Other", "game": "glide"}]})",
              {},
              {"scene number 4 is claimed twice",
               "\"VolleyMainMenu\" #4 (game volley, scenes/VolleyMainMenu.json, from content/build.json scenes[0])",
               "\"Other\" #4 (game glide, scenes/Other.json, from content/build.json scenes[1])"}},
        Clash{"same name in the content file",
              R"({"scenes": [{"number": 3, "name": "Riddle"}, {"number": 9, "name": "Riddle", "file": "scenes/R2.json"}]})",
              {},
              {"scene name \"Riddle\" is claimed twice", "#3 (scenes/Riddle.json, from content/build.json scenes[0])",
               "#9 (scenes/R2.json, from content/build.json scenes[1])"}},
        Clash{"code against the content file, same number",
              R"({"scenes": [{"number": 189, "name": "VolleyLevel1", "game": "volley"}]})",
              {Code(189, "InkLevel12", "games/ink/register.cpp")},
              {"scene number 189 is claimed twice", "\"VolleyLevel1\" #189 (game volley", "content/build.json scenes[0]",
               "\"InkLevel12\" #189 (game ink, scenes/InkLevel12.json, from games/ink/register.cpp)"}},
        Clash{"code against the content file, same name",
              R"({"scenes": [{"number": 7, "name": "InkMainMenu", "game": "turn"}]})",
              {Code(177, "InkMainMenu", "games/ink/register.cpp")},
              {"scene name \"InkMainMenu\" is claimed twice", "#7 (game turn", "#177 (game ink", "games/ink/register.cpp"}},
        Clash{"two games in code",
              R"({"scenes": []})",
              {Code(284, "PivotLevel1", "games/pivot/register.cpp"), Code(284, "TurnLevel56", "games/turn/register.cpp")},
              {"scene number 284 is claimed twice", "\"PivotLevel1\" #284 (game pivot", "\"TurnLevel56\" #284 (game turn"}},
        Clash{"negative number", R"({"scenes": [{"number": -1, "name": "Below"}]})", {}, {"\"Below\" #-1", "scene numbers are 0 or more"}},
        Clash{"negative number in code",
              R"({"scenes": []})",
              {Code(-5, "Minus", "games/dash/register.cpp")},
              {"\"Minus\" #-5 (game dash", "scene numbers are 0 or more"}},
        Clash{"entry without a number",
              R"({"scenes": [{"name": "NoNumber"}]})",
              {},
              {"content/build.json: scenes[0]: needs an integer \"number\" and a string \"name\""}}));

// Four entries make three clashes: B and C each want number 1, and the second A repeats a name.
// Both number clashes are reported against A, the first holder, so C is not paired with B.
TEST(BuildList, EveryClashIsReportedOnItsOwnLine) {
  BuildList list;
  std::string error;
  EXPECT_FALSE(list.LoadFrom(json::parse(R"({"scenes": [{"number": 1, "name": "A"}, {"number": 1, "name": "B"},
                                                        {"number": 2, "name": "A"}, {"number": 1, "name": "C"}]})"),
                             "build.json", {}, error));
  // Three messages are separated by two line breaks, with none after the last.
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
  EXPECT_NE(error.find("\"A\" #1 (scenes/A.json, from build.json scenes[0]) and \"B\" #1"), std::string::npos) << error;
  EXPECT_NE(error.find("\"A\" #1 (scenes/A.json, from build.json scenes[0]) and \"C\" #1"), std::string::npos) << error;
  EXPECT_NE(error.find("scene name \"A\" is claimed twice"), std::string::npos) << error;
}

TEST(BuildList, SparseNumbersFromBothSourcesAreFoundByNameAndNumber) {
  BuildList list;
  std::string error;
  ASSERT_TRUE(list.LoadFrom(json::parse(R"({"scenes": [{"number": 2, "name": "GameBox", "game": "hub"}, {"number": 0, "name": "Start"}]})"),
                            "build.json",
                            {Code(401, "VolleyLevel1", "games/volley/register.cpp"), Code(23, "SketchMainMenu", "games/sketch/register.cpp")},
                            error))
      << error;
  // The numbers are collected in the order of the list, so this also checks the sorting: the
  // sources give 2, 0 and then 401, 23, and the list must read 0, 2, 23, 401.
  std::vector<int> numbers;
  for (auto& e : list.entries()) numbers.push_back(e.number);
  EXPECT_EQ(numbers, (std::vector<int>{0, 2, 23, 401}));
  // Stops the test if the name is missing, because the next lines go through the returned pointer.
  ASSERT_TRUE(list.ByName("VolleyLevel1"));
  EXPECT_EQ(list.ByName("VolleyLevel1")->number, 401);
  EXPECT_EQ(list.ByName("VolleyLevel1")->game, "volley");
  EXPECT_EQ(list.ByNumber(2)->name, "GameBox");
  EXPECT_EQ(list.ByNumber(2)->file, "scenes/GameBox.json");
  // Number 1 is free although the list has four entries: the lookup goes by scene number, not by
  // position. A miss returns null.
  EXPECT_EQ(list.ByNumber(1), nullptr);
  EXPECT_EQ(list.ByName("Nowhere"), nullptr);

  // One more scene at a free number joins; a taken one is refused and changes nothing.
  EXPECT_TRUE(list.Add(Code(10, "GlideLevel", "games/glide/register.cpp"), error)) << error;
  EXPECT_FALSE(list.Add(Code(23, "Intruder", "games/turn/register.cpp"), error));
  EXPECT_NE(error.find("\"SketchMainMenu\" #23 (game sketch"), std::string::npos) << error;
  EXPECT_NE(error.find("\"Intruder\" #23 (game turn"), std::string::npos) << error;
  // Number 11 is free here, so the name alone is the reason for the refusal.
  EXPECT_FALSE(list.Add(Code(11, "GameBox", "games/turn/register.cpp"), error));
  EXPECT_NE(error.find("scene name \"GameBox\" is claimed twice: \"GameBox\" #2 (game hub"), std::string::npos) << error;
  EXPECT_FALSE(list.Add(Code(-1, "Minus", "games/turn/register.cpp"), error));
  // After three refusals the first holder of 23 is still in place, and neither the name Intruder
  // nor the number 11 has slipped in.
  EXPECT_EQ(list.ByNumber(23)->name, "SketchMainMenu");
  EXPECT_EQ(list.ByName("Intruder"), nullptr);
  EXPECT_EQ(list.ByNumber(11), nullptr);
  EXPECT_EQ(list.ByNumber(10)->name, "GlideLevel");
  // Four scenes from the load and GlideLevel.
  EXPECT_EQ(list.entries().size(), 5u);
}

TEST(BuildList, ACodeClaimNamesItsSourceFromTheRepositoryRootAndItsGame) {
  // However the compiler spelled the caller's path, the claimant reads from the repository root.
  BuildEntry here = Code(5, "Here", __builtin_FILE());
  // The built-in yields the path of this source file as it was handed to the compiler, which may
  // be absolute or relative; origin has to come out the same either way.
  EXPECT_EQ(here.origin, "tests/engine/core/BuildListTest.cpp");
  // The repository root is taken as the folder above the content folder. parent_path would remove
  // only a trailing slash, so the macro must not end in one.
  std::string root = std::filesystem::path(GAMEBOX_CONTENT_DIR).parent_path().string();
  EXPECT_EQ(Code(5, "Abs", (root + "/games/knot/register.cpp").c_str()).origin, "games/knot/register.cpp");
  // A path relative to a build folder loses its leading "../".
  EXPECT_EQ(Code(5, "Rel", "../games/knot/register.cpp").origin, "games/knot/register.cpp");
  BuildEntry e = Code(5, "Here", "games/riddle/register.cpp");
  // The game is the name of the folder directly under games/, here riddle.
  EXPECT_EQ(e.game, "riddle");
  EXPECT_EQ(e.file, "scenes/Here.json");
  // Folders under shell/ count in the same way as those under games/.
  EXPECT_EQ(Code(5, "Hub", "shell/hub/register.cpp").game, "hub");
  EXPECT_EQ(Code(5, "Elsewhere", "tests/engine/core/x.cpp").game, "");
}

// The program refuses to start on a clashing build list, with both claimants in the log.
TEST(BuildList, ADuplicateInTheContentFileFailsBoot) {
  // The process id keeps two runs at the same time from sharing a folder.
  auto dir = std::filesystem::temp_directory_path() / ("gb-buildlist-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"scenes": [{"number": 0, "name": "Start"}, {"number": 0, "name": "Second"}]})";
  std::ofstream(dir / "scenes/Start.json") << R"({"objects": []})";
  std::vector<std::string> lines;
  // The sink holds a reference to lines, so it has to be removed before lines goes out of scope.
  // It is added before the engine exists in order to catch what Boot logs.
  int sink = engine::Debug::AddSink([&](const engine::LogEntry& l) { lines.push_back(l.message); });
  {
    // The inner block destroys the engine before the sink is removed and the folder deleted.
    engine::EngineConfig cfg;
    cfg.contentDir = dir.string();
    engine::Engine e(cfg);
    EXPECT_FALSE(e.Boot());
    EXPECT_EQ(e.contentErrors, 1);
  }
  engine::Debug::RemoveSink(sink);
  std::filesystem::remove_all(dir);
  bool named = false;
  // Both claimants must be in one and the same message; two messages naming one each would not set
  // the flag.
  for (auto& l : lines) named |= l.find("\"Start\" #0") != std::string::npos && l.find("\"Second\" #0") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace coretest
