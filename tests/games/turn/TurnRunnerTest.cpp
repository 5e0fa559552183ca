// Each shipped level replayed through the headless runner, the way it is proven in CI: the program
// is started on the level with an input script of the solver's taps, and the run's log and its
// store on disk are read afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "games/turn/TurnLevelCount.h"
#include "games/turn/TurnLevels.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/support/RunnerSupport.h"

namespace {

using json = nlohmann::json;
using linegametest::RunGame;
using linegametest::RunResult;

json Solution(int level) {
  return linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/turn/TurnLevel" + std::to_string(level) + ".solution.json");
}

// Taps 0.4 s apart from `start`; returns the time of the last.
double WriteTaps(std::ostream& out, const json& taps, double start) {
  double t = start;
  for (auto& path : taps) {
    out << json{{"t", t}, {"tap", path}}.dump() << "\n";
    t += 0.4;
  }
  return t;
}

std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("turn-runner-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class TurnRunnerReplay : public ::testing::TestWithParam<int> {};

TEST_P(TurnRunnerReplay, TheSolverTapsWinInTheHeadlessRunner) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object());
  auto dir = TempDir(std::to_string(level));
  std::ofstream script(dir / "win.jsonl");
  double end = WriteTaps(script, sol["taps"], 0.5);
  script.close();
  double seconds = end + 0.08 * sol["pieces"].get<int>() + 4.5;
  RunResult r = RunGame("--headless --seconds " + std::to_string(seconds) + " --set host=none --scene " + sol["scene"].get<std::string>() +
                        " --input " + (dir / "win.jsonl").string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("scene loaded: " + sol["scene"].get<std::string>()), std::string::npos) << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  int here = sol["number"];
  EXPECT_EQ(store.GetInt("Turnlv", -1), GameTurn::NextLevelScene(here, GameTurn::kDefaultLastLevel)) << r.log;
  std::filesystem::remove_all(dir);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameTurn::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, TurnRunnerReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// All taps but the last leave the level unsolved in the same runner: nothing is stored.
TEST(TurnRunner, OneTapShortWinsNothing) {
  json sol = Solution(5);
  json taps = sol["taps"];
  taps.erase(taps.size() - 1);
  auto dir = TempDir("short");
  std::ofstream script(dir / "short.jsonl");
  double end = WriteTaps(script, taps, 0.5);
  script.close();
  RunResult r = RunGame("--headless --seconds " + std::to_string(end + 6) + " --set host=none --scene TurnLevel5 --input " +
                        (dir / "short.jsonl").string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  EXPECT_FALSE(store.HasKey("Turnlv"));
  std::filesystem::remove_all(dir);
}

}  // namespace
