// Every shipped level played through the headless runner, the way the levels are proven in CI:
// the program is started on the level with the solver's shots as its input script (a Task level:
// its five stage scenes one after another, the stage panel's button pressed between them); the
// run's log shows the win with the solver's stars, and the store on disk holds them. The same
// levels are played wrongly (every bullet at the enemy through what shields it, at the ceiling, at
// the floor) and do not win; played with a finger a little off, they still win; and a player who
// sprays every bullet anywhere wins only a few of them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>

#include "engine/prefs/PrefsStore.h"
#include "games/volley/SC_Global.h"
#include "games/volley/VolleyLevelCount.h"
#include "games/volley/VolleyScenes.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/support/RunnerSupport.h"

namespace {

using json = nlohmann::json;
using GameVolley::GameModel;

// A level as the solver names its solution: the scene of a one-scene level, "TaskN" for a Task
// level's chain of stages.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> v;
  for (int k = 1; k <= GameVolley::kShippedNormal; ++k) v.push_back("VolleyLevel" + std::to_string(k));
  for (auto [mode, count] : {std::pair{GameModel::GoodPeople, GameVolley::kShippedGoodPeople}, std::pair{GameModel::Grenade, GameVolley::kShippedGrenade},
                             std::pair{GameModel::AvoidPlayer, GameVolley::kShippedAvoidPlayer}, std::pair{GameModel::Task, GameVolley::kShippedTask}})
    for (int k = 1; k <= count; ++k) v.push_back(GameVolley::ModeSceneName(mode, k));
  return v;
}

json Data(const std::string& name, const char* kind) {
  return linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/volley/" + name + "." + kind + ".json");
}

GameModel ModeOf(const json& info) {
  for (auto m : {GameModel::GoodPeople, GameModel::Grenade, GameModel::AvoidPlayer, GameModel::Task})
    if (info["mode"] == GameVolley::ModeName(m)) return m;
  return GameModel::Normal;
}

// One run of the program on `scene` with `script` as its input; the store is left in `dir`/data.
linegametest::RunResult Play(const std::filesystem::path& dir, const std::string& scene, const json& script, double seconds) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "in.jsonl");
    for (auto& line : script) out << line.dump() << "\n";
  }
  return linegametest::RunGame("--headless --seconds " + std::to_string(seconds) + " --set host=none --scene " + scene + " --input " +
                               (dir / "in.jsonl").string() + " --data-dir " + (dir / "data").string());
}

std::filesystem::path TempDir(const std::string& what) {
  return std::filesystem::temp_directory_path() / ("volley-runner-" + std::to_string(::getpid()) + "-" + what);
}

bool Won(const std::string& log) { return log.find("Volley level won: ") != std::string::npos; }
bool StageCleared(const std::string& log) { return log.find("Volley task stage cleared: ") != std::string::npos; }

class VolleyRunnerReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(VolleyRunnerReplay, TheSolverShotsWin) {
  const std::string level = GetParam();
  json sol = Data(level, "solution");
  ASSERT_TRUE(sol.is_object()) << "no solution beside " << level;
  auto dir = TempDir(level);
  auto r = Play(dir, sol["scene"], sol["script"], sol["seconds"].get<double>());
  EXPECT_EQ(r.status, 0) << r.log;
  int stars = sol["stars"].get<int>();
  ASSERT_TRUE(Won(r.log)) << "not won:\n" << r.log;
  EXPECT_NE(r.log.find(" stars " + std::to_string(stars)), std::string::npos) << r.log;
  json info = Data(sol["scene"], "level");
  if (ModeOf(info) == GameModel::Task) {
    // Every stage scene was played, and each cleared stage showed its count out of five.
    for (int s = 2; s <= GameVolley::kTaskStages; ++s)
      EXPECT_NE(r.log.find("scene loaded: " + GameVolley::ModeSceneName(GameModel::Task, info["level"], s) + " "), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Volley task stage cleared: " + std::to_string(info["level"].get<int>()) + "-4"), std::string::npos);
  }
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  EXPECT_EQ(store.GetInt(GameVolley::StarKey(ModeOf(info), info["level"].get<int>()), -1), stars);
  std::filesystem::remove_all(dir);
}

// The level's guards: each wrong play ends without a win (nor a Task stage cleared), and the run
// ends cleanly, the level still playable.
TEST_P(VolleyRunnerReplay, TheWrongPlaysDoNotWin) {
  const std::string level = GetParam();
  json sol = Data(level, "solution");
  ASSERT_TRUE(sol.is_object());
  for (auto& wrong : sol["wrong"]) {
    auto dir = TempDir(level + "-" + wrong["name"].get<std::string>());
    auto r = Play(dir, wrong["scene"], wrong["script"], wrong["seconds"].get<double>());
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_FALSE(Won(r.log)) << wrong["name"] << " wins " << wrong["scene"] << ":\n" << r.log;
    EXPECT_FALSE(StageCleared(r.log)) << wrong["name"] << " clears " << wrong["scene"];
    std::filesystem::remove_all(dir);
  }
}

// A finger is not exact: the same shots a little to either side, pressed further from the arm and
// held for less time, still win.
TEST_P(VolleyRunnerReplay, AFingerALittleOffStillWins) {
  const std::string level = GetParam();
  json sol = Data(level, "solution");
  ASSERT_TRUE(sol.is_object());
  ASSERT_FALSE(sol["near"].empty()) << "no near plays beside " << level;
  for (auto& near : sol["near"]) {
    auto dir = TempDir(level + "-near-" + near["name"].get<std::string>());
    auto r = Play(dir, sol["scene"], near["script"], near["seconds"].get<double>());
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_TRUE(Won(r.log)) << near["name"] << " does not win " << level << ":\n" << r.log;
    std::filesystem::remove_all(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, VolleyRunnerReplay, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param; });

// Where a press lands to aim at `angle` degrees, `radius` world units from the arm (the level camera
// shows 100 virtual pixels a unit, the origin at the screen's centre).
json Press(const json& info, double angle, double radius, double t, const char* phase) {
  double ax = info["player"][0].get<double>() + info["armPivot"][0].get<double>();
  double ay = info["player"][1].get<double>() + info["armPivot"][1].get<double>();
  double a = angle * M_PI / 180;
  return {{"t", t}, {"pointer", phase}, {"x", 540 + 100 * (ax + radius * std::cos(a))}, {"y", 960 + 100 * (ay + radius * std::sin(a))}};
}

// A player who does not aim: every bullet at a random angle, one after another. Over all the
// one-scene levels past the first three, such a spray wins at most one level in three (about one
// in four as shipped).
TEST(VolleyRunnerCheats, SprayingBulletsAnywhereRarelyWins) {
  std::vector<std::string> levels;
  for (auto& l : ShippedLevels())
    if (l.rfind("Task", 0) != 0 && Data(l, "level")["tutorial"] != true) levels.push_back(l);
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> angle(-80, 170);
  std::vector<std::future<bool>> runs;
  for (auto& level : levels) {
    json info = Data(level, "level");
    json script = json::array();
    double t = 0.5;
    for (auto& drag : info["drags"]) {  // the blocks are dragged away as the solution does
      script.push_back({{"t", t}, {"pointer", "down"}, {"x", drag[0][0]}, {"y", drag[0][1]}});
      script.push_back({{"t", t + 0.3}, {"pointer", "move"}, {"x", drag[1][0]}, {"y", drag[1][1]}});
      script.push_back({{"t", t + 0.5}, {"pointer", "up"}, {"x", drag[1][0]}, {"y", drag[1][1]}});
      t += 1.0;
    }
    double radius = info["grenade"] == true ? 4.0 : 1.2;
    for (int b = 0; b < info["dificulty"].get<int>() + 3; ++b) {
      double a = angle(rng);
      script.push_back(Press(info, a, radius, t, "down"));
      script.push_back(Press(info, a, radius, t + 0.6, "up"));
      t += 2.5;
    }
    runs.push_back(std::async(std::launch::async, [level, script, t] {
      auto dir = TempDir(level + "-spray");
      auto r = Play(dir, level, script, t + 3.5);
      std::filesystem::remove_all(dir);
      return Won(r.log);
    }));
    if (runs.size() % 12 == 0) runs[runs.size() - 12].wait();
  }
  int won = 0;
  for (auto& f : runs) won += f.get() ? 1 : 0;
  ASSERT_GT(levels.size(), 100u);
  EXPECT_LE(won, (int)levels.size() / 3) << won << " of " << levels.size() << " levels won by a random spray";
}

}  // namespace
