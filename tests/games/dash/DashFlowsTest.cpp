// Dash's flows over several stage scenes and restarts: a fresh install racing up to its first
// bonus stage at player level 4, the tournament state surviving a restart of the program, and a
// random player on every Dash scene ending cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/dash/LevelLoader.h"
#include "tests/games/dash/DashFixture.h"

namespace dashtest {
namespace {

using engine::PlayerPrefs;

class DashFlows : public DashFixture {};

// Duel wins raise the level; once it passes the last bonus level (3 by default) the next stage
// is a bonus stage.
TEST_F(DashFlows, AFreshInstallReachesItsFirstBonusStageAtLevelFour) {
  Make();
  ASSERT_TRUE(Boot("DashMainMenu"));
  int stages = 0;
  for (int round = 0; round < 40 && PlayerPrefs::GetInt("playerLevel", 1) < 4; ++round) {
    Tap("MenuCanvas/Play");
    Run(0.8);
    const int number = SceneNumber();
    ASSERT_GE(number, Dash::kFirstRaceScene);
    ASSERT_LT(number, Dash::kFirstRaceScene + Dash::kRaceStages) << "no bonus before level 4";
    ++stages;
    ASSERT_TRUE(RunToStart());
    json plan = ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/dash/" + SceneName() + ".solution.json")["hold"][PlayerLane()];
    PlayToEnd(Holds(plan));
    ASSERT_TRUE(GM()->playerWon) << SceneName();
    Run(1);
    Tap("GameCanvas/EndPanel/Panel/Home");
    Run(0.8);
    ASSERT_EQ(SceneName(), "DashMainMenu");
  }
  ASSERT_EQ(PlayerPrefs::GetInt("playerLevel", 1), 4) << "after " << stages << " stages";
  Tap("MenuCanvas/Play");
  Run(0.8);
  EXPECT_GE(SceneNumber(), Dash::kFirstBonusScene);
  EXPECT_LT(SceneNumber(), Dash::kFirstBonusScene + Dash::kBonusStages);
  EXPECT_EQ(PlayerPrefs::GetInt("lastBonusLevel", 0), 4);
}

// The store on disk carries the tournament across a restart of the program (or a kill after the
// frame's commit).
TEST_F(DashFlows, TheTournamentStateSurvivesARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("dash-restart-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(Boot("DashRace1"));
  ASSERT_TRUE(RunToStart());
  PlayToEnd(Holds(Solution(1)["hold"][PlayerLane()]));
  ASSERT_TRUE(GM()->playerWon);
  const std::string rival = PlayerPrefs::GetString("enemyName", "");
  Run(0.5);
  Make("none", dir.string());  // a new program on the same data
  ASSERT_TRUE(Boot("DashRace1"));
  ASSERT_TRUE(RunToStart());
  auto enemies = engine::GameObject::FindGameObjectsWithTag("Enemy");
  ASSERT_EQ(enemies.size(), 1u) << "the duel set-up survived";
  EXPECT_EQ(enemies[0]->name, rival);
  std::filesystem::remove_all(dir);
}

std::vector<std::string> DashScenes() {
  std::vector<std::string> v = {"DashMainMenu"};
  for (int k = 1; k <= Dash::kRaceStages; ++k) v.push_back("DashRace" + std::to_string(k));
  for (int k = 1; k <= Dash::kBonusStages; ++k) v.push_back("DashBonus" + std::to_string(k));
  return v;
}

class RandomPlayer : public DashFixture, public ::testing::WithParamInterface<std::string> {};

// Presses, drags, two fingers, the back key, pause and resume for 30 s of game time.
TEST_P(RandomPlayer, EndsCleanly) {
  Make();
  ASSERT_TRUE(Boot(GetParam()));
  engine::Random::InitState(11);
  std::vector<json> ev;
  double t = 0;
  uint32_t r = 12345;
  auto next = [&](int n) { r = r * 1103515245u + 12345u; return (int)((r >> 8) % (uint32_t)n); };
  while (t < 30) {
    int x = next(1080), y = next(1920);
    switch (next(6)) {
      case 0: ev.push_back({{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}}); break;
      case 1: ev.push_back({{"t", t}, {"pointer", "move"}, {"x", x}, {"y", y}}); break;
      case 2: ev.push_back({{"t", t}, {"pointer", "up"}, {"x", x}, {"y", y}}); break;
      case 3:
        ev.push_back({{"t", t}, {"touch", "begin"}, {"id", 1}, {"x", x}, {"y", y}});
        ev.push_back({{"t", t + 0.2}, {"touch", "end"}, {"id", 1}, {"x", x}, {"y", y}});
        break;
      case 4: ev.push_back({{"t", t}, {"key", "back"}}); break;
      case 5:
        ev.push_back({{"t", t}, {"app", "pause"}});
        ev.push_back({{"t", t + 0.3}, {"app", "resume"}});
        break;
    }
    t += 0.15 + next(60) / 100.0;
  }
  Play(ev, 0.5);
  EXPECT_FALSE(log.Contains("unhandled error")) << log.Text();
  EXPECT_FALSE(log.Contains("content error")) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(EveryDashScene, RandomPlayer, ::testing::ValuesIn(DashScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace dashtest
