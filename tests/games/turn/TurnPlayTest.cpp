// Turn's levels played in the engine: every level's solver taps win (in the order given, in
// reverse, and by a finger that lands off the piece's centre), the win follows the Part's
// sequence, and the plays that must not win do not.
#include <algorithm>
#include <random>

#include "tests/games/turn/TurnFixture.h"

namespace turntest {
namespace {

std::vector<std::string> Taps(int level) {
  json sol = Solution(level);
  return sol["taps"].get<std::vector<std::string>>();
}
double WinDelay(int pieces) { return 0.08 * pieces + 4.0; }

class TurnEveryLevel : public TurnFixture, public ::testing::WithParamInterface<int> {};

// The taps in reverse order win as well: each piece's turns are what matter, not the order.
TEST_P(TurnEveryLevel, SolverTapsWinInAnyOrder) {
  const int level = GetParam();
  json sol = Solution(level);
  Make();
  ASSERT_TRUE(Boot(LevelScene(level)));
  auto taps = Taps(level);
  std::reverse(taps.begin(), taps.end());
  TapAll(taps);
  EXPECT_TRUE(Solved()) << "level " << level;
  Run(WinDelay(sol["pieces"]));
  EXPECT_TRUE(WinShown());
  EXPECT_TRUE(PipesColoured());
  EXPECT_EQ(Stored(), GameTurn::NextLevelScene(GameTurn::kFirstLevelScene + level - 1, GameTurn::kDefaultLastLevel));
  EXPECT_EQ(E().unhandledErrors, 0);
  EXPECT_EQ(E().contentErrors, 0);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameTurn::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Shipped, TurnEveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A finger is not exact: each tap lands up to 45 pixels (about 3 mm) off the centre of the tile
// the player aims at, with uneven gaps between taps.
TEST_F(TurnFixture, JitteredTapsWin) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> off(-45, 45);
  std::uniform_real_distribution<double> gap(0.34, 0.7);
  for (int level : {1, 12, 30, 55}) {
    Make();
    ASSERT_TRUE(Boot(LevelScene(level)));
    std::vector<json> ev;
    double t = 0;
    for (auto& path : Taps(level)) {
      engine::Vector3 top = Find(path)->transform()->position() + engine::Vector3{0, 0.4f, 0};
      engine::Vector2 p = engine::Vector2(engine::Camera::main()->WorldToScreenPoint(top)) + engine::Vector2{off(rng), off(rng)};
      ev.push_back({{"t", t}, {"pointer", "down"}, {"x", p.x}, {"y", p.y}});
      ev.push_back({{"t", t + 0.06}, {"pointer", "up"}, {"x", p.x}, {"y", p.y}});
      t += gap(rng);
    }
    Play(ev, 0.5);
    EXPECT_TRUE(Solved()) << "level " << level;
  }
}

// The win's steps in order: solved and the success sound; the wave, one pipe per 0.08 s; the
// water; the camera swing; the flower and the confetti; the save; the panel 2 s later.
TEST_F(TurnFixture, TheWinFollowsItsSequence) {
  Make();
  ASSERT_TRUE(Boot(LevelScene(2)));
  auto taps = Taps(2);
  int pieces = Solution(2)["pieces"];
  TapAll(taps, kTapGap, 0.0);
  Run(0.3);
  ASSERT_TRUE(Solved());
  auto* colour = Find("Water")->GetComponent<GameTurn::MaterialColor>();
  EXPECT_FALSE(colour->camMove);
  EXPECT_FALSE(Active("Board/Sink/Water"));
  Run(0.08 * pieces + 0.1);
  EXPECT_TRUE(PipesColoured());
  EXPECT_TRUE(Active("Board/Sink/Water"));
  EXPECT_EQ(Stored(), -1) << "saved only when the panel step starts";
  engine::Vector3 camBefore = engine::Camera::main()->transform()->position();
  Run(0.6);
  EXPECT_TRUE(colour->camMove);
  Run(0.5);
  EXPECT_NE(engine::Camera::main()->transform()->position(), camBefore) << "the camera swings";
  EXPECT_FALSE(Active("Canvas/Confetti"));
  Run(0.6);
  EXPECT_EQ(Stored(), 231);
  EXPECT_GT(Find("Board/Sink/Flower/Bloom")->transform()->localScale.x, 0.f) << "the flower grows";
  Run(1.1);
  EXPECT_TRUE(Active("Canvas/Confetti"));
  EXPECT_FALSE(WinShown());
  Run(1.2);
  EXPECT_TRUE(WinShown());
}

// Tapping each piece once in order, and taps on the source and the pot, win nothing and cost
// nothing:
// the level stays playable and its solution still wins.
TEST_F(TurnFixture, PlaysThatMustNotWin) {
  Make();
  ASSERT_TRUE(Boot(LevelScene(3)));
  int pieces = Solution(3)["pieces"];
  std::vector<std::string> once;
  for (int i = 1; i <= pieces; ++i) once.push_back("Pipes/P" + std::to_string(i));
  TapAll(once);
  EXPECT_FALSE(Solved()) << "one tap on every piece is not the solution";
  ASSERT_TRUE(Boot(LevelScene(3)));
  PressAt(ScreenOf("Board/Source"));
  PressAt(ScreenOf("Board/Sink"));
  EXPECT_FALSE(Solved());
  Solve(3);
  EXPECT_TRUE(Solved());
}

TEST_F(TurnFixture, TwoQuickTapsTurnOnce) {
  Make();
  ASSERT_TRUE(Boot(LevelScene(1)));
  int before = Yaw(1);
  TapAll({"Pipes/P1", "Pipes/P1"}, 0.1, 0.5);
  int after = Yaw(1);
  EXPECT_EQ(((after - before) % 360 + 360) % 360, 90);
}

// The yaw as the check reads it: nearest whole degree, 270 as -90.
TEST(TurnYaw, ReadsTheNearestDegreeAndTwoSeventyAsMinusNinety) {
  struct Case {
    float yaw;
    int read;
  } cases[] = {{0, 0}, {89.99998f, 90}, {90.00002f, 90}, {180, 180}, {179.9999f, 180}, {270, -90}, {269.99997f, -90},
               {359.9999f, 0}, {-90, -90}, {450, 90}};
  engine::Engine e;
  auto* go = engine::GameObject::Create("piece");
  for (auto c : cases) {
    go->transform()->localRotation = engine::Quaternion::Euler(0, c.yaw, 0);
    EXPECT_EQ(GameTurn::RotateMe::ReadYaw(go->transform()), c.read) << c.yaw;
  }
}

// A piece at 270 degrees matches an accepted angle of -90, and one more tap brings it to 0.
TEST_F(TurnFixture, APieceAtTwoSeventyMatchesMinusNinetyAndTurnsToZero) {
  Make();
  ASSERT_TRUE(Boot(LevelScene(1)));
  auto* p1 = Find("Pipes/P1");
  p1->transform()->localRotation = engine::Quaternion::Euler(0, 270, 0);
  auto* me = p1->GetComponent<GameTurn::RotateMe>();
  me->rotation1 = me->rotation2 = -90;
  Run(0.05);
  EXPECT_EQ(me->current, -90);
  TapAll({"Pipes/P1"});
  EXPECT_EQ(Yaw(1), 0);
}

}  // namespace
}  // namespace turntest
