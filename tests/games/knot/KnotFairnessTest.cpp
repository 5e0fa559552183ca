// Knot is fair: a person's natural play wins (the other orders of moves that untangle a level,
// a finger that presses off the middle of the plug, slides slower or faster, stops short of the
// socket or past it, and waits more or less between moves), and the cheats do not (tapping all
// over the board, random drags).
#include <random>

#include "tests/games/knot/KnotFixture.h"

namespace knottest {
namespace {

class KnotFair : public KnotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(KnotFair, OtherOrdersOfMovesWinToo) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object());
  int tried = 0;
  for (auto& alt : sol["alternatives"]) {
    if (tried++ == 2) break;  // two other orders a level are enough to show it
    SCOPED_TRACE(alt.dump());
    Make();
    ASSERT_TRUE(Boot(sol["scene"]));
    EXPECT_TRUE(PlayMoves(alt, sol)) << "level " << level;
  }
}

// A different hand for each level, from the level's number.
TEST_P(KnotFair, AnUnevenHandWins) {
  const int level = GetParam();
  json sol = Solution(level);
  std::mt19937 rng(level * 7919);
  auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  Hand h;
  h.stepPixels = u(6, 20);
  h.pressDx = u(-18, 18);
  h.pressDy = u(-22, 22);
  h.overshoot = u(-0.3f, 0.3f);
  h.rise = u(0.25f, 0.7f);
  h.hold = u(0.05f, 0.4f);
  h.after = u(0.6f, 2.0f);
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  EXPECT_TRUE(PlayMoves(Moves(sol), sol, h, 6)) << "level " << level << " with steps of " << h.stepPixels << " px, pressed " << h.pressDx
                                                 << "," << h.pressDy << " off the middle, stopping " << h.overshoot << " of a spacing off";
}

std::vector<int> EveryOtherLevel() {
  std::vector<int> v;
  for (int k = 1; k <= GameKnot::kShippedLevels; k += 2) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Levels, KnotFair, ::testing::ValuesIn(EveryOtherLevel()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Cheats on the harder levels (four or more moves): taps all over the board, and random presses
// dragged anywhere, for twenty seconds. The ropes stay tangled.
class KnotCheat : public KnotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(KnotCheat, TappingEverywhereAndRandomDragsDoNotWin) {
  const int level = GetParam();
  json sol = Solution(level);
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "taps" : "drags");
    Make();
    ASSERT_TRUE(Boot(sol["scene"]));
    std::mt19937 rng(level * 31 + kind);
    std::uniform_real_distribution<float> x(60, 1020), y(300, 1650);
    std::vector<json> ev;
    double t = 0;
    while (t < 20) {
      float px = x(rng), py = y(rng);
      ev.push_back({{"t", t}, {"pointer", "down"}, {"x", px}, {"y", py}});
      if (kind == 1) {
        float to = x(rng);
        for (int i = 1; i <= 12; ++i) ev.push_back({{"t", t + 0.3 + i * kDt}, {"pointer", "move"}, {"x", px + (to - px) * i / 12}, {"y", py}});
        t += 0.3 + 13 * kDt;
      } else {
        t += 0.08;
      }
      ev.push_back({{"t", t}, {"pointer", "up"}, {"x", px}, {"y", py}});
      t += kind == 1 ? 0.6 : 0.12;
    }
    Play(ev, 3);
    EXPECT_FALSE(Won()) << "level " << level;
  }
}

std::vector<int> HardLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameKnot::kShippedLevels; ++k)
    if (Solution(k)["moves"].size() >= 4 && k % 3 == 0) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Levels, KnotCheat, ::testing::ValuesIn(HardLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace knottest
