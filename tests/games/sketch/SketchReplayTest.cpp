// Every shipped level is proven: its solution stroke, replayed through the scripted input feeder,
// wins it (completed picture, stars and win panel shown, the next level stored), and its wrong
// strokes (through a penalty zone, too short) do not, leaving the level as
// it was for the next stroke.
#include "tests/games/sketch/SketchFixture.h"

namespace sketchtest {
namespace {

class SketchReplay : public SketchFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SketchReplay, SolutionWinsAndWrongStrokesDoNot) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object()) << "no solution beside level " << level;
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  ASSERT_EQ(SceneNumber(), sol["number"].get<int>());
  ASSERT_NE(Checker(), nullptr);
  EXPECT_EQ(Checker()->totalpoint, sol["totalpoint"].get<int>());
  EXPECT_TRUE(Active("First"));
  EXPECT_FALSE(Active("Second"));
  EXPECT_FALSE(Active("Stars"));
  EXPECT_FALSE(Active("Canvas/WinPanel"));
  EXPECT_TRUE(Active("Canvas/HintButton"));

  std::vector<std::string> wrong = {"throughPenalty", "tooShort"};
  for (auto& kind : wrong) {
    SCOPED_TRACE(kind);
    Draw(sol[kind]);
    EXPECT_FALSE(Won());
    EXPECT_TRUE(Active("First"));
    EXPECT_EQ(Checker()->presentcount, 0) << "a failed stroke resets the count";
    EXPECT_EQ(Stored(), -1) << "nothing is stored before a win";
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("line").empty()) << "the stroke is gone on release";
  }

  Draw(sol["stroke"]);
  EXPECT_TRUE(Won()) << "level " << level << " is not won by its solution";
  EXPECT_FALSE(Active("Canvas/HintButton"));
  EXPECT_EQ(Stored(), sol["number"].get<int>() + 1);
  EXPECT_TRUE(log.Contains("KXWinPanel"));
  ASSERT_TRUE(AdsMgr::ins);
  EXPECT_TRUE(AdsMgr::ins->isWin);
  EXPECT_EQ(E().unhandledErrors, 0);
  EXPECT_EQ(E().contentErrors, 0);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameSketch::kShippedLevels; ++k) v.push_back(k);
  return v;
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, SketchReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// More checkpoints than the level asks for fail as surely as fewer: the solution, held, with one
// more checkpoint counted (as a scene event calling `counter` would) does not win on release.
TEST_F(SketchFixture, MoreCheckpointsThanTotalpointFails) {
  json sol = Solution(1);
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  auto ev = Stroke(sol["stroke"]);
  ev.pop_back();
  Play(ev);
  ASSERT_EQ(Checker()->presentcount, Checker()->totalpoint);
  Checker()->counter();
  Play({json{{"t", 0}, {"pointer", "up"}, {"x", 0}, {"y", 0}}});
  EXPECT_FALSE(Won());
  EXPECT_EQ(Checker()->presentcount, 0);
}

// A penalty costs 10: the stroke through a penalty zone holds totalpoint - 10 while drawn.
TEST_F(SketchFixture, PenaltyZoneTakesTen) {
  json sol = Solution(1);
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  auto ev = Stroke(sol["throughPenalty"]);
  ev.pop_back();
  Play(ev);
  EXPECT_EQ(Checker()->presentcount, Checker()->totalpoint - 10);
}

}  // namespace
}  // namespace sketchtest
