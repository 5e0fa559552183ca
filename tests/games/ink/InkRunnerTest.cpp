// Each shipped Ink level replayed through the headless runner: the program is started on the level
// with an input script made from the solution stroke and a tap on next, and the run's log and its
// store on disk are read afterwards.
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
#include "games/ink/InkLevelCount.h"

namespace {

using json = nlohmann::json;

json ReadJson(const std::string& path) { return linegametest::ReadJsonFile(path); }
using linegametest::RunGame;
using linegametest::RunResult;
using linegametest::Script;

class InkRunnerReplay : public ::testing::TestWithParam<int> {};

// The solution completes the level (its complete panel asks for Ink's patch ad) and the tap on
// next stores the following level, or the first one after the last level.
TEST_P(InkRunnerReplay, TheSolutionCompletesTheLevelInTheHeadlessRunner) {
  const int level = GetParam();
  json sol = ReadJson(std::string(GAMEBOX_CONTENT_DIR) + "/data/ink/InkLevel" + std::to_string(level) + ".solution.json");
  ASSERT_TRUE(sol.is_object());
  auto dir = std::filesystem::temp_directory_path() / ("ink-runner-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  double strokeEnd = 0.5 + sol["stroke"].size() / 60.0 + 0.15;
  std::string script = Script(sol["stroke"], 0.5) +
                       json{{"t", strokeEnd + 5.0}, {"tap", "Canvas/LevelComplete/NextButton"}}.dump() + "\n";
  std::ofstream(dir / "win.jsonl") << script;
  RunResult r = RunGame("--headless --seconds " + std::to_string(strokeEnd + 5.5) + " --set host=none --scene " +
                        sol["scene"].get<std::string>() + " --input " + (dir / "win.jsonl").string() + " --data-dir " +
                        (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("Ink: level solved"), std::string::npos) << "not solved:\n" << r.log;
  EXPECT_NE(r.log.find("显示贴片10007"), std::string::npos) << "no complete panel:\n" << r.log;
  const bool last = level == GameInk::kShippedLevels;
  const int next = last ? 178 : sol["number"].get<int>() + 1;
  EXPECT_NE(r.log.find(last ? std::string("scene loaded: InkMainMenu") : "scene loaded: InkLevel" + std::to_string(level + 1)),
            std::string::npos)
      << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  EXPECT_EQ(store.GetInt("InkLevel No. ", -1), next);
  std::filesystem::remove_all(dir);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameInk::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, InkRunnerReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(InkRunner, AStrokeThroughAForbiddenZoneSolvesNothing) {
  json sol = ReadJson(std::string(GAMEBOX_CONTENT_DIR) + "/data/ink/InkLevel1.solution.json");
  auto dir = std::filesystem::temp_directory_path() / ("ink-runner-wrong-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "wrong.jsonl") << Script(sol["throughForbidden"], 0.5);
  RunResult r = RunGame("--headless --seconds 6 --set host=none --scene InkLevel1 --input " + (dir / "wrong.jsonl").string() +
                        " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(r.log.find("Ink: level solved"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("显示贴片10007"), std::string::npos) << r.log;
  std::filesystem::remove_all(dir);
}

}  // namespace
