// Each shipped level replayed through the headless runner, the way the level is proven in CI: the
// program is started on the level with an input script made from the solution stroke, and the
// run's log and its store on disk are read afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/support/RunnerSupport.h"
#include "games/sketch/SketchLevelCount.h"

namespace {

using json = nlohmann::json;

// Parsing does not throw: a missing or malformed file comes back as a discarded value, which is
// not an object.
json ReadJson(const std::string& path) { return linegametest::ReadJsonFile(path); }
using linegametest::RunGame;
using linegametest::RunResult;
using linegametest::Script;

// Holds no engine of its own; the parameter is the level number, and the outcome is read from the
// run's result and the store it leaves.
class SketchRunnerReplay : public ::testing::TestWithParam<int> {};

TEST_P(SketchRunnerReplay, TheSolutionWinsInTheHeadlessRunner) {
  const int level = GetParam();
  json sol = ReadJson(std::string(GAMEBOX_CONTENT_DIR) + "/data/sketch/SketchLevel" + std::to_string(level) + ".solution.json");
  // Stops here on an unreadable solution, before the lookups below index into it.
  ASSERT_TRUE(sol.is_object());
  // The process id and level keep test processes running at the same time out of each other's
  // folders; clearing the folder first stops an old store from passing for this run's result.
  auto dir = std::filesystem::temp_directory_path() / ("sketch-runner-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto script = dir / "win.jsonl";
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the run starts.
  std::ofstream(script) << Script(sol["stroke"], 0.5);
  // The run grows by a sixtieth of a second per stroke point: 120 points give 1.5 + 2 = 3.5
  // seconds.
  RunResult r = RunGame("--headless --seconds " + std::to_string(1.5 + sol["stroke"].size() / 60.0) + " --set host=none --scene " +
                        sol["scene"].get<std::string>() + " --input " + script.string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("scene loaded: " + sol["scene"].get<std::string>()), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("KXWinPanel"), std::string::npos) << "not won:\n" << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  // The fallback of -1 makes a missing key fail too; winning number 3 must store 4.
  EXPECT_EQ(store.GetInt("SketchLevel", -1), sol["number"].get<int>() + 1);
  std::filesystem::remove_all(dir);
}

// Levels count from 1 and include the last, so raising the constant adds a case that needs its own
// solution file.
std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameSketch::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, SketchRunnerReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A wrong stroke in the same runner wins nothing and stores nothing.
TEST(SketchRunner, AWrongStrokeWinsNothing) {
  json sol = ReadJson(std::string(GAMEBOX_CONTENT_DIR) + "/data/sketch/SketchLevel1.solution.json");
  auto dir = std::filesystem::temp_directory_path() / ("sketch-runner-wrong-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "wrong.jsonl") << Script(sol["throughPenalty"], 0.5);
  RunResult r = RunGame("--headless --seconds 3 --set host=none --scene SketchLevel1 --input " + (dir / "wrong.jsonl").string() +
                        " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  // A run that broke down would also lack this text, so the exit status is checked as well.
  EXPECT_EQ(r.log.find("KXWinPanel"), std::string::npos) << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  // Asks for the key itself, so any stored value fails, whatever its number.
  EXPECT_FALSE(store.HasKey("SketchLevel"));
  std::filesystem::remove_all(dir);
}

}  // namespace
