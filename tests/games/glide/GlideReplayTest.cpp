// Every board's solution replayed in the engine: the runner reaches the runway with the cubes the
// solver counted, every bridge tile it crossed paid, and the glide ends over the recorded zone.
// Jittered swipes (other lengths, angles and speeds, touch instead of the mouse, later timing)
// play the same.
#include <gtest/gtest.h>

#include <random>

#include "games/glide/Markers.h"
#include "tests/games/glide/GlideFixture.h"

namespace {

using glidetest::GlideFixture;
using glidetest::json;
using glidetest::kDt;

class GlideReplay : public GlideFixture, public ::testing::WithParamInterface<int> {
 protected:
  void ExpectWin(const json& sol) {
    for (int i = 0; i < 200 && !Runner()->game_stop; ++i) E().Frame(kDt);
    ASSERT_TRUE(Runner()->game_stop) << "the glide did not end:\n" << log.Text();
    EXPECT_TRUE(log.Contains("Glide: on the finish runway with " + std::to_string(sol["cubes"].get<int>()) + " cubes")) << log.Text();
    EXPECT_TRUE(log.Contains("Glide: level won over \"" + sol["zone"].get<std::string>() + "\"")) << log.Text();
    int paid = 0;
    for (auto* b : engine::FindObjectsOfType<Fill_bridge>()) paid += b->is_fill;
    EXPECT_EQ(paid, sol["bridges"].get<int>());
    EXPECT_FALSE(log.Contains("no cube for the bridge tile"));
  }
};

TEST_P(GlideReplay, TheSolvedSwipesWinWithTheCountedCubesOverTheRecordedZone) {
  const int level = GetParam();
  json sol = glidetest::Solution(level);
  ASSERT_TRUE(OpenLevel(level - 1));
  PlaySolution(sol);
  ExpectWin(sol);
}

// A finger is not exact: swipes of other lengths, a slant well short of 45 degrees, other speeds,
// a touch screen instead of the mouse, and pauses before each swipe.
TEST_P(GlideReplay, JitteredSwipesOfAPersonWinTheSameWay) {
  const int level = GetParam();
  json sol = glidetest::Solution(level);
  ASSERT_TRUE(OpenLevel(level - 1));
  std::mt19937 rng(level);
  std::uniform_real_distribution<double> step(35, 110), slant(-0.45, 0.45), pause(0.0, 0.6), pos(300, 800);
  for (size_t i = 0; i < sol["swipes"].size(); ++i) {
    std::string d = sol["swipes"][i];
    double s = step(rng), k = slant(rng), x0 = pos(rng), y0 = pos(rng) + 300;
    double dx = d == "left" ? -1 : d == "right" ? 1 : k, dy = d == "up" ? 1 : d == "down" ? -1 : k;
    bool touch = i % 2 == 1;
    std::vector<json> ev;
    double t = pause(rng);
    ev.push_back(touch ? json{{"t", t}, {"touch", "begin"}, {"id", 0}, {"x", x0}, {"y", y0}}
                       : json{{"t", t}, {"pointer", "down"}, {"x", x0}, {"y", y0}});
    for (int f = 1; f <= 6; ++f) {
      double x = x0 + dx * s * f, y = y0 + dy * s * f;
      ev.push_back(touch ? json{{"t", t + f * kDt}, {"touch", "move"}, {"id", 0}, {"x", x}, {"y", y}}
                         : json{{"t", t + f * kDt}, {"pointer", "move"}, {"x", x}, {"y", y}});
    }
    double xe = x0 + dx * s * 6, ye = y0 + dy * s * 6;
    ev.push_back(touch ? json{{"t", t + 7 * kDt}, {"touch", "end"}, {"id", 0}, {"x", xe}, {"y", ye}}
                       : json{{"t", t + 7 * kDt}, {"pointer", "up"}, {"x", xe}, {"y", ye}});
    Play(ev, glidetest::LegTime(sol["legs"][i]));
  }
  ExpectWin(sol);
}

// Where a bridge can be reached without cubes, running onto it wins nothing: the runner is turned
// back, the level goes on, and after a restart the solution still wins.
class GlideWrongPlay : public GlideReplay {};

TEST_P(GlideWrongPlay, RunningOntoABridgeWithoutCubesIsTurnedBackAndTheLevelStaysPlayable) {
  const int level = GetParam();
  json sol = glidetest::Solution(level);
  ASSERT_TRUE(sol.contains("wrong"));
  ASSERT_TRUE(OpenLevel(level - 1));
  for (size_t i = 0; i < sol["wrong"].size(); ++i) Swipe(sol["wrong"][i], glidetest::LegTime(sol["wrongLegs"][i]));
  EXPECT_TRUE(log.Contains("no cube for the bridge tile")) << log.Text();
  EXPECT_FALSE(Runner()->is_win);
  EXPECT_FALSE(Runner()->game_stop);
  Tap("Canvas/Top/Restart");
  ASSERT_EQ(SceneNumber(), 10);
  log.Clear();
  PlaySolution(sol);
  ExpectWin(sol);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameGlide::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryBoard, GlideReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The boards whose solution file has a wrong play (a bridge within reach before any cube).
std::vector<int> BoardsWithAWrongPlay() {
  std::vector<int> v;
  for (int k : AllLevels())
    if (glidetest::Solution(k).contains("wrong")) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(BridgeBoards, GlideWrongPlay, ::testing::ValuesIn(BoardsWithAWrongPlay()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
