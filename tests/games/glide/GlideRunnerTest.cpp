// Every board replayed through the headless runner program: a store holding the board's level,
// an input script made from the solution's swipes and the taps on the win screen's buttons, and
// afterwards the run's log and its store on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "games/glide/GlideLevelCount.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/support/RunnerSupport.h"

namespace {

using json = nlohmann::json;
using linegametest::RunGame;
using linegametest::RunResult;

json SolutionOf(int level) {
  return linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/glide/Level" + std::to_string(level) + ".solution.json");
}

// The input script of the solution: each swipe once the previous slides are over, then the taps
// that collect the rewards and open the next level.
std::string ScriptOf(const json& sol, double& end) {
  std::string out;
  double t = 0.5;
  for (size_t i = 0; i < sol["swipes"].size(); ++i) {
    std::string d = sol["swipes"][i];
    double dx = d == "left" ? -1 : d == "right" ? 1 : 0, dy = d == "up" ? 1 : d == "down" ? -1 : 0;
    out += json{{"t", t}, {"pointer", "down"}, {"x", 540}, {"y", 900}}.dump() + "\n";
    for (int f = 1; f <= 4; ++f)
      out += json{{"t", t + f / 60.0}, {"pointer", "move"}, {"x", 540 + dx * 60 * f}, {"y", 900 + dy * 60 * f}}.dump() + "\n";
    out += json{{"t", t + 5 / 60.0}, {"pointer", "up"}, {"x", 540 + dx * 240}, {"y", 900 + dy * 240}}.dump() + "\n";
    const json& leg = sol["legs"][i];
    t += leg["cells"].get<int>() * 6.0 / 36.0 + leg["dives"].get<int>() * 1.5 + 0.45;
  }
  t += 0.08 * (sol["cubes"].get<int>() + 1) + 5.0 + 2.5;  // the glide, the win screen's delay, its animation
  out += json{{"t", t}, {"tap", "Canvas/WinPanel/RewardPop/Next"}}.dump() + "\n";
  out += json{{"t", t + 0.5}, {"tap", "Canvas/WinPanel/LevelPop/Go"}}.dump() + "\n";
  end = t + 1.0;
  return out;
}

class GlideRunnerReplay : public ::testing::TestWithParam<int> {};

TEST_P(GlideRunnerReplay, TheSolutionWinsTheBoardOverItsZoneAndStoresTheNextLevel) {
  const int level = GetParam();
  json sol = SolutionOf(level);
  ASSERT_TRUE(sol.is_object());
  auto dir = std::filesystem::temp_directory_path() / ("glide-runner-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
    store.SetInt("level", level - 1);
    ASSERT_TRUE(store.Commit());
  }
  double end = 0;
  std::ofstream(dir / "win.jsonl") << ScriptOf(sol, end);
  RunResult r = RunGame("--headless --seconds " + std::to_string(end) + " --set host=none --scene GlideLevel --input " +
                        (dir / "win.jsonl").string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("places Glide/Level" + std::to_string(level)), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("Glide: level won over \"" + sol["zone"].get<std::string>() + "\""), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("places Glide/Level" + std::to_string(level % GameGlide::kShippedLevels + 1)), std::string::npos) << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  EXPECT_EQ(store.GetInt("level", -1), level);
  EXPECT_EQ(store.GetInt("pourcentage", -1), 10);
  std::filesystem::remove_all(dir);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameGlide::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryBoard, GlideRunnerReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
