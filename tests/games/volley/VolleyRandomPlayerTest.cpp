// A random player on every Volley scene: presses, drags, two fingers, the back key, pause and
// resume for 30 s of game time, in the home scene and in each level and Task stage scene. The game
// carries on without an error. The scenes are dealt into shards that run as tests of their own.
#include <random>

#include "games/volley/VolleyLevelCount.h"
#include "tests/games/volley/VolleyFixture.h"

namespace volleytest {
namespace {

constexpr int kShards = 24;

std::vector<std::string> EveryScene() {
  std::vector<std::string> v{GameVolley::kHomeScene};
  for (int k = 1; k <= GameVolley::kShippedNormal; ++k) v.push_back("VolleyLevel" + std::to_string(k));
  for (auto [mode, count] : {std::pair{GameModel::GoodPeople, GameVolley::kShippedGoodPeople}, std::pair{GameModel::Grenade, GameVolley::kShippedGrenade},
                             std::pair{GameModel::AvoidPlayer, GameVolley::kShippedAvoidPlayer}})
    for (int k = 1; k <= count; ++k) v.push_back(GameVolley::ModeSceneName(mode, k));
  for (int k = 1; k <= GameVolley::kShippedTask; ++k)
    for (int s = 1; s <= GameVolley::kTaskStages; ++s) v.push_back(GameVolley::ModeSceneName(GameModel::Task, k, s));
  return v;
}

std::vector<json> RandomPlay(std::mt19937& rng) {
  std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
  std::vector<json> ev;
  for (double t = 0; t < 30; t += 0.25) {
    switch (rng() % 7) {
      case 0: case 1: {  // a press held and dragged: an aimed shot, or a block dragged
        float px = x(rng), py = y(rng);
        ev.push_back({{"t", t}, {"pointer", "down"}, {"x", px}, {"y", py}});
        ev.push_back({{"t", t + 0.1}, {"pointer", "move"}, {"x", px + 60}, {"y", py - 40}});
        ev.push_back({{"t", t + 0.2}, {"pointer", "up"}, {"x", px + 60}, {"y", py - 40}});
        break;
      }
      case 2: {
        float px = x(rng), py = y(rng);
        ev.push_back({{"t", t}, {"pointer", "down"}, {"x", px}, {"y", py}});
        ev.push_back({{"t", t + 0.05}, {"pointer", "up"}, {"x", px}, {"y", py}});
        break;
      }
      case 3:
        ev.push_back({{"t", t}, {"touch", "begin"}, {"id", 0}, {"x", x(rng)}, {"y", y(rng)}});
        ev.push_back({{"t", t + 0.05}, {"touch", "begin"}, {"id", 1}, {"x", x(rng)}, {"y", y(rng)}});
        ev.push_back({{"t", t + 0.15}, {"touch", "end"}, {"id", 1}, {"x", x(rng)}, {"y", y(rng)}});
        ev.push_back({{"t", t + 0.2}, {"touch", "end"}, {"id", 0}, {"x", x(rng)}, {"y", y(rng)}});
        break;
      case 4: ev.push_back({{"t", t}, {"key", "back"}}); break;
      case 5:
        ev.push_back({{"t", t}, {"app", "pause"}});
        ev.push_back({{"t", t + 0.1}, {"app", "resume"}});
        break;
      default: break;
    }
  }
  return ev;
}

class VolleyRandomPlayer : public VolleyFixture, public ::testing::WithParamInterface<int> {};

TEST_P(VolleyRandomPlayer, PlaysTheScenesOfItsShardWithoutAnError) {
  auto scenes = EveryScene();
  ASSERT_EQ(scenes.size(), 361u);
  for (size_t i = GetParam(); i < scenes.size(); i += kShards) {
    std::mt19937 rng(17 + i);
    Make();
    ASSERT_TRUE(Boot(scenes[i]));
    Play(RandomPlay(rng), 0.1);
    EXPECT_EQ(E().unhandledErrors, 0) << scenes[i];
    EXPECT_EQ(E().contentErrors, 0) << scenes[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, VolleyRandomPlayer, ::testing::Range(0, kShards));

}  // namespace
}  // namespace volleytest
