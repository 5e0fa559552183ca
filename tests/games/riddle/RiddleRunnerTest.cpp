// Each shipped level proven the way CI proves it: the gamebox program runs headless on the
// gameplay scene with the level stored as the one to play, fed the level's solution and a press
// on "next"; the run's log and its store on disk are read afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "games/riddle/RiddleLevelCount.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/riddle/SlidingSolver.h"
#include "tests/games/support/RunnerSupport.h"

namespace {

using json = nlohmann::json;
using linegametest::RunGame;
using linegametest::RunResult;

constexpr double kStart = 0.5;  // the level is up and running by then

json Solution(int level) {
  return linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/riddle/Level" + std::to_string(level) + ".solution.json");
}

// The events stamped from `start`, one JSON line each.
std::string Script(const json& events, double start) {
  std::string out;
  for (json e : events) {
    e["t"] = e["t"].get<double>() + start;
    out += e.dump() + "\n";
  }
  return out;
}

class RiddleRunnerReplay : public ::testing::TestWithParam<int> {};

TEST_P(RiddleRunnerReplay, TheSolutionWinsInTheHeadlessRunner) {
  const int k = GetParam();
  json sol = Solution(k);
  ASSERT_TRUE(sol.is_object());
  auto dir = std::filesystem::temp_directory_path() / ("riddle-runner-" + std::to_string(::getpid()) + "-" + std::to_string(k));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
    store.SetInt("levelPlay", k - 1);
    store.SetInt("levelWin", k - 1);
    store.Commit();
  }
  double seconds = sol["seconds"].get<double>();
  std::string args = " --seed 1 --set host=none --scene RiddleGamePlay --data-dir " + (dir / "data").string();
  json win = sol["win"];
  if (sol.value("solver", "") == "sliding") {
    // The picture is shuffled at random: a first run with the same seed shows the shuffle in its
    // log, the solution is worked out from it, and the second run plays it.
    RunResult look = RunGame("--headless --seconds 0.2" + args);
    std::vector<int> start = riddletest::ArrangementFromLog(look.log);
    ASSERT_EQ(start.size(), 9u) << look.log;
    win = riddletest::SlidingTaps(riddletest::SolveSliding(start, 3), "Level" + std::to_string(k) + "/Board");
    seconds = win.back()["t"].get<double>() + 1;
  }
  std::string script = Script(win, kStart);
  script += json{{"t", kStart + seconds}, {"tap", "CanvasPanels/PanelCompleteLv/Card/BtnNext"}}.dump() + "\n";
  std::ofstream(dir / "win.jsonl") << script;
  RunResult r = RunGame("--headless --seconds " + std::to_string(kStart + seconds + 1) + args + " --input " + (dir / "win.jsonl").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("当前关卡是: " + std::to_string(k)), std::string::npos) << "not won:\n" << r.log;
  EXPECT_EQ(r.log.find("回答错误"), std::string::npos) << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  int expected = std::min(k, 60);
  EXPECT_EQ(store.GetInt("levelWin", -1), expected);
  EXPECT_EQ(store.GetInt("levelPlay", -1), expected);
  std::filesystem::remove_all(dir);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= Riddle::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, RiddleRunnerReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
