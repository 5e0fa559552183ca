// Each shipped level replayed through the headless runner, the way the levels are proven in CI:
// the program is started on the level with the solver's shots as its input script; the run's log
// shows the win with the solver's stars, and the store on disk holds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/PrefsStore.h"
#include "games/volley/SC_Global.h"
#include "games/volley/VolleyLevelCount.h"
#include "games/volley/VolleyScenes.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/support/RunnerSupport.h"

namespace {

using json = nlohmann::json;

std::vector<std::string> ShippedScenes() {
  std::vector<std::string> v;
  for (int k = 1; k <= GameVolley::kShippedNormal; ++k) v.push_back("VolleyLevel" + std::to_string(k));
  for (auto [mode, count] : {std::pair{GameVolley::GameModel::GoodPeople, GameVolley::kShippedGoodPeople},
                             std::pair{GameVolley::GameModel::Grenade, GameVolley::kShippedGrenade},
                             std::pair{GameVolley::GameModel::AvoidPlayer, GameVolley::kShippedAvoidPlayer}})
    for (int k = 1; k <= count; ++k) v.push_back(GameVolley::ModeSceneName(mode, k));
  return v;
}

class VolleyRunnerReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(VolleyRunnerReplay, TheSolverShotsWin) {
  const std::string scene = GetParam();
  json sol = linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/volley/" + scene + ".solution.json");
  ASSERT_TRUE(sol.is_object()) << "no solution beside " << scene;
  auto dir = std::filesystem::temp_directory_path() / ("volley-runner-" + std::to_string(::getpid()) + "-" + scene);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "win.jsonl");
    for (auto& line : sol["script"]) out << line.dump() << "\n";
  }
  auto r = linegametest::RunGame("--headless --seconds " + std::to_string(sol["seconds"].get<double>()) + " --set host=none --scene " + scene +
                                 " --input " + (dir / "win.jsonl").string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  int stars = sol["stars"].get<int>();
  EXPECT_NE(r.log.find("Volley level won: "), std::string::npos) << "not won:\n" << r.log;
  EXPECT_NE(r.log.find(" stars " + std::to_string(stars)), std::string::npos) << r.log;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  json info = linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/volley/" + scene + ".level.json");
  GameVolley::GameModel mode = GameVolley::GameModel::Normal;
  for (auto m : {GameVolley::GameModel::GoodPeople, GameVolley::GameModel::Grenade, GameVolley::GameModel::AvoidPlayer})
    if (info["mode"] == GameVolley::ModeName(m)) mode = m;
  EXPECT_EQ(store.GetInt(GameVolley::StarKey(mode, info["level"].get<int>()), -1), stars);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, VolleyRunnerReplay, ::testing::ValuesIn(ShippedScenes()),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (auto& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

}  // namespace
