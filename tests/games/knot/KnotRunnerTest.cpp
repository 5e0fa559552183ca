// Each shipped level replayed through the headless runner, the way the level is proven in CI: the
// program is started on the level with the input script beside it (press, slide and let go of each
// plug of the solution), and the run's log and its store on disk are read afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "games/knot/KnotLevelCount.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/support/RunnerSupport.h"

namespace {

using json = nlohmann::json;
using linegametest::RunGame;
using linegametest::RunResult;

json Solution(int level) {
  return linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/knot/KnotLevel" + std::to_string(level) + ".solution.json");
}

class KnotRunnerReplay : public ::testing::TestWithParam<int> {};

TEST_P(KnotRunnerReplay, TheSolutionWinsInTheHeadlessRunner) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object());
  auto dir = std::filesystem::temp_directory_path() / ("knot-runner-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream script(dir / "win.jsonl");
    for (auto& e : sol["script"]) script << e.dump() << "\n";
  }
  double seconds = sol["scriptEnd"].get<double>() + 5;
  RunResult r = RunGame("--headless --seconds " + std::to_string(seconds) + " --set host=none --scene " + sol["scene"].get<std::string>() +
                        " --input " + (dir / "win.jsonl").string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("Knot: level " + std::to_string(level) + " untangled"), std::string::npos) << "not won:\n" << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  int next = level == GameKnot::kShippedLevels ? 127 : sol["number"].get<int>() + 1;
  EXPECT_EQ(store.GetInt("Knotlevel", -1), next);
  std::filesystem::remove_all(dir);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameKnot::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, KnotRunnerReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Left alone in the runner, a level wins nothing and stores nothing.
TEST(KnotRunner, ALevelLeftAloneWinsNothing) {
  auto dir = std::filesystem::temp_directory_path() / ("knot-runner-alone-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunResult r = RunGame("--headless --seconds 4 --set host=none --scene KnotLevel1 --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(r.log.find("untangled"), std::string::npos) << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  EXPECT_FALSE(store.HasKey("Knotlevel"));
  std::filesystem::remove_all(dir);
}

}  // namespace
