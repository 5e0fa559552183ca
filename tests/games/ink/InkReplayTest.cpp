// Every shipped Ink level is proven: its solution stroke, replayed through the scripted input
// feeder, replaces the faulty drawing with the real object, plays the story and the bursts, shows
// the complete panel, and next stores the following level; its wrong strokes (through a forbidden
// zone, too short) vanish and leave the level as it was.
#include "games/ink/DrawLine.h"
#include "tests/games/ink/InkFixture.h"

namespace inktest {
namespace {

class InkReplay : public InkFixture, public ::testing::WithParamInterface<int> {};

TEST_P(InkReplay, SolutionWinsAndWrongStrokesDoNot) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object()) << "no solution beside level " << level;
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  ASSERT_EQ(SceneNumber(), sol["number"].get<int>());
  ASSERT_NE(Manager(), nullptr);
  EXPECT_EQ(Manager()->totalPoints, sol["totalPoints"].get<int>());
  EXPECT_TRUE(Active("FaultyObject"));
  EXPECT_FALSE(Active("RealObject"));
  EXPECT_FALSE(Active("Canvas/LevelComplete"));
  for (auto& r : Manager()->incrementers) EXPECT_FALSE(r->enabled()) << "checkpoints are hidden";

  for (const char* kind : {"throughForbidden", "tooShort"}) {
    SCOPED_TRACE(kind);
    Draw(sol[kind]);
    EXPECT_FALSE(Revealed());
    EXPECT_FALSE(Manager()->solved());
    EXPECT_EQ(Manager()->pointsCounter, 0);
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Line").empty()) << "a failed stroke vanishes";
  }

  Draw(sol["stroke"]);
  EXPECT_TRUE(Revealed()) << "level " << level << " is not solved by its solution";
  EXPECT_FALSE(Active("Canvas/HintButton"));
  Run(5);  // story (1.6 s), bursts and panel (2.9 s)
  EXPECT_TRUE(Active("ParticleM") && Active("ParticleL") && Active("ParticleR"));
  EXPECT_TRUE(Completed());
  EXPECT_TRUE(log.Contains("显示贴片10007"));
  EXPECT_EQ(Stored(), -1) << "only next and skip store the level";

  Tap("Canvas/LevelComplete/NextButton");
  const int next = sol["number"].get<int>() + 1;
  if (level < GameInk::kShippedLevels) {
    EXPECT_EQ(SceneNumber(), next);
    EXPECT_EQ(Stored(), next);
  } else {
    EXPECT_EQ(SceneName(), "InkMainMenu");
    EXPECT_EQ(Stored(), 178);
  }
  EXPECT_EQ(E().unhandledErrors, 0);
  EXPECT_EQ(E().contentErrors, 0);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameInk::kShippedLevels; ++k) v.push_back(k);
  return v;
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, InkReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The success test reads the count of the stroke being released; the stroke's release step then
// clears it. Both happen in the frame the finger lifts, the test first.
TEST_F(InkFixture, TheSuccessTestRunsBeforeTheStrokeIsReleased) {
  EXPECT_LT(GameInk::GameManager::kExecutionOrder, GameInk::DrawLine().executionOrder());
  json sol = Solution(1);
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  auto ev = Stroke(sol["stroke"]);
  json up = ev.back();
  ev.pop_back();
  Play(ev, 0.1);
  EXPECT_GE(Manager()->pointsCounter, Manager()->totalPoints);
  EXPECT_FALSE(Revealed()) << "nothing happens before the finger lifts";
  up["t"] = 0;
  Play({up}, 0);
  EXPECT_TRUE(Revealed());
  EXPECT_EQ(Manager()->pointsCounter, 0) << "and the release cleared the count afterwards";
}

// Each forbidden zone the stroke enters takes ten: the detour through the guards beside the shape
// (which stand close together) keeps every checkpoint and loses ten for each guard it touches.
TEST_F(InkFixture, AForbiddenZoneTakesTen) {
  json sol = Solution(2);
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  auto ev = Stroke(sol["throughForbidden"]);
  ev.pop_back();
  Play(ev);
  int lost = sol["checkpoints"].get<int>() - Manager()->pointsCounter;
  EXPECT_GE(lost, 10);
  EXPECT_EQ(lost % 10, 0) << "ten for each zone";
}

}  // namespace
}  // namespace inktest
