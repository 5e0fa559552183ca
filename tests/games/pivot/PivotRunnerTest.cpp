// Each shipped level replayed through the headless runner, the way it is proven in CI: the program
// is started on the level with an input script of the solver's taps (or the typed answer) followed
// by a tap on the win panel's next button; the run's log and the store on disk are read afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "games/pivot/PivotLevelCount.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/support/RunnerSupport.h"

namespace {

using json = nlohmann::json;
using linegametest::RunGame;
using linegametest::RunResult;

json Solution(int level) {
  return linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/pivot/PivotLevel" + std::to_string(level) + ".solution.json");
}

// The script of a solution from `start`; returns the time after it.
double WriteSolution(std::ostream& out, const json& sol, double start) {
  double t = start;
  auto line = [&](json e) { out << e.dump() << "\n"; };
  if (sol.contains("answer")) {
    line({{"t", t}, {"tap", "Canvas/CanvasStuff/AnswerInput"}});
    line({{"t", t + 0.2}, {"text", std::to_string(sol["answer"].get<int>())}});
    line({{"t", t + 0.4}, {"tap", "Canvas/CanvasStuff/AnswerButton"}});
    return t + 0.6;
  }
  for (auto& path : sol["taps"]) {
    line({{"t", t}, {"tap", path}});
    t += sol["mode"] == "moving" ? 1.15 : 0.45;
  }
  return t;
}

std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("pivot-runner-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class PivotRunnerReplay : public ::testing::TestWithParam<int> {};

TEST_P(PivotRunnerReplay, TheSolutionWinsInTheHeadlessRunner) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object());
  auto dir = TempDir(std::to_string(level));
  std::ofstream script(dir / "win.jsonl");
  double end = WriteSolution(script, sol, 0.5) + 4.0;  // the win panel and its inside
  script << json{{"t", end}, {"tap", "Canvas/WinPanel/WinPanelInside/NextButton"}}.dump() << "\n";
  script.close();
  RunResult r = RunGame("--headless --seconds " + std::to_string(end + 0.5) + " --set host=none --scene " + sol["scene"].get<std::string>() +
                        " --input " + (dir / "win.jsonl").string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("scene loaded: " + sol["scene"].get<std::string>()), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("You Lose"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("I fail"), std::string::npos) << "a chance was lost:\n" << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  int next = level < GamePivot::kShippedLevels ? sol["number"].get<int>() + 1 : 284;
  EXPECT_EQ(store.GetInt("SaveLevel", -1), next) << r.log;
  std::filesystem::remove_all(dir);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GamePivot::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, PivotRunnerReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Three wrong taps in the same runner lose the level: "You Lose" is logged and nothing is saved.
TEST(PivotRunner, ThreeWrongTapsLose) {
  json sol = Solution(1);
  auto dir = TempDir("wrong");
  std::ofstream script(dir / "wrong.jsonl");
  for (int i = 0; i < 3; ++i) script << json{{"t", 0.5 + 0.5 * i}, {"tap", sol["wrong"][i % sol["wrong"].size()]}}.dump() << "\n";
  script.close();
  RunResult r = RunGame("--headless --seconds 4 --set host=none --scene PivotLevel1 --input " + (dir / "wrong.jsonl").string() +
                        " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("You Lose"), std::string::npos) << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  EXPECT_FALSE(store.HasKey("SaveLevel"));
  std::filesystem::remove_all(dir);
}

}  // namespace
