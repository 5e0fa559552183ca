// Pivot's levels played in the engine: every level's solution wins without losing a chance and
// opens the next level; a finger that lands off centre still wins; wrong taps, a wrong answer and
// the clock lose as the level says; tapping everywhere loses.
#include <algorithm>
#include <random>

#include "engine/ui/Text.h"
#include "tests/games/pivot/PivotFixture.h"

namespace pivottest {
namespace {

class PivotEveryLevel : public PivotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PivotEveryLevel, TheSolutionWinsAndNextSavesTheFollowingLevel) {
  const int level = GetParam();
  json sol = Solution(level);
  Make();
  ASSERT_TRUE(Boot(LevelScene(level)));
  PlaySolution(sol);
  ASSERT_TRUE(Controller()->rotate) << "level " << level;
  EXPECT_EQ(Controller()->counter, 0) << "no chance lost";
  WaitForWinPanel();
  EXPECT_TRUE(Won());
  EXPECT_TRUE(Active("Canvas/WinPanel/WinPanelInside"));
  EXPECT_FALSE(Lost());
  Tap("Canvas/WinPanel/WinPanelInside/NextButton");
  if (level < GamePivot::kShippedLevels) {
    EXPECT_EQ(Stored(), 284 + level);
    EXPECT_EQ(SceneNumber(), 284 + level);
  } else {
    EXPECT_EQ(Stored(), 284);
    EXPECT_EQ(SceneName(), "PivotMainMenu");
  }
  EXPECT_EQ(E().unhandledErrors, 0);
  EXPECT_EQ(E().contentErrors, 0);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GamePivot::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Shipped, PivotEveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A finger lands up to 40 pixels (about 2.5 mm) off the centre of what it aims at, at uneven
// moments; it still wins every tapping level of the first twenty.
TEST_F(PivotFixture, JitteredTapsWin) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> off(-40, 40);
  for (int level = 1; level <= 20; ++level) {
    json sol = Solution(level);
    if (!sol.contains("taps")) continue;
    Make();
    ASSERT_TRUE(Boot(LevelScene(level)));
    for (auto& path : sol["taps"]) {
      PressAt(ScreenOf(path) + engine::Vector2{off(rng), off(rng)});
      Run(TapGap(sol) + off(rng) / 200);
    }
    EXPECT_TRUE(Controller()->rotate) << "level " << level;
    EXPECT_EQ(Controller()->counter, 0) << "level " << level;
  }
}

// The spots of every instobj and findDifference level found in the other order win as well.
TEST_F(PivotFixture, SpotsFoundInReverseOrderWin) {
  for (int level = 1; level <= GamePivot::kShippedLevels; ++level) {
    json sol = Solution(level);
    if (sol["mode"] != "instobj" && sol["mode"] != "findDifference") continue;
    std::reverse(sol["taps"].begin(), sol["taps"].end());
    Make();
    ASSERT_TRUE(Boot(LevelScene(level)));
    PlaySolution(sol);
    EXPECT_TRUE(Controller()->rotate) << "level " << level;
    EXPECT_EQ(Controller()->counter, 0) << "level " << level;
  }
}

// Three wrong taps with three chances: the stars go one by one, each with a burst, and the third
// loses the level once; taps are refused afterwards, and retry starts the level afresh.
TEST_F(PivotFixture, ThreeWrongTapsLoseStarByStar) {
  for (int level : {1, 2, 3}) {
    json sol = Solution(level);
    Make();
    ASSERT_TRUE(Boot(LevelScene(level)));
    ASSERT_FALSE(sol["wrong"].empty());
    log.Clear();
    for (int i = 0; i < 3; ++i) {
      Tap(sol["wrong"][i % sol["wrong"].size()]);
      EXPECT_EQ(StarsShown(), 2 - i) << "level " << level;
      EXPECT_EQ(log.Count("fail"), i + 1);
    }
    EXPECT_TRUE(Controller()->failed);
    EXPECT_EQ(log.Count("You Lose"), 1);
    Run(1.6);
    EXPECT_TRUE(Lost());
    EXPECT_TRUE(Active("Canvas/LosePanel/LosePanelInside"));
    EXPECT_FALSE(Controller()->onrot) << "taps are refused after the loss";
    EXPECT_EQ(Controller()->chanceRemaining, 0);
    Tap("Canvas/LosePanel/LosePanelInside/RetryButton");
    EXPECT_EQ(SceneNumber(), 283 + level);
    EXPECT_FALSE(Controller()->failed) << "retry starts afresh";
  }
}

// Each wrong tap leaves a star burst that is gone a second later.
TEST_F(PivotFixture, AWrongTapShowsABurstForASecond) {
  Make();
  ASSERT_TRUE(Boot(LevelScene(1)));
  Tap(Solution(1)["wrong"][0]);
  EXPECT_TRUE(Find("StarBurst"));
  Run(1.1);
  EXPECT_FALSE(Find("StarBurst"));
}

// Tapping over the whole picture, row by row, loses before it wins, in every tapping mode.
TEST_F(PivotFixture, TappingEverywhereLoses) {
  for (int level : {1, 2, 3, 5, 6, 7, 13, 14, 15, 49, 50, 51}) {
    Make();
    ASSERT_TRUE(Boot(LevelScene(level)));
    for (float y = 1500; y > 450 && !Controller()->failed; y -= 90)
      for (float x = 80; x < 1000 && !Controller()->failed; x += 110) PressAt({x, y});
    Run(0.2);
    EXPECT_TRUE(Controller()->failed) << "level " << level;
    EXPECT_FALSE(Controller()->rotate) << "level " << level;
  }
}

// A moving level: a second tap while the first piece is turning does nothing; both pieces home
// play the success sound, then the end animation 1 s later and the win panel 1.2 s after that.
TEST_F(PivotFixture, TheSecondTapDuringATurnIsRefusedAndTheWinFollowsItsTimes) {
  Make();
  ASSERT_TRUE(Boot(LevelScene(1)));
  json sol = Solution(1);
  ASSERT_EQ(sol["taps"].size(), 2u);
  std::string second = sol["taps"][1];
  engine::Vector3 before = Find(second)->transform()->position();
  Play({json{{"t", 0}, {"tap", sol["taps"][0]}}, json{{"t", 0.4}, {"tap", second}}}, 0.1);
  EXPECT_EQ(Find(second)->transform()->position(), before) << "the second piece did not move";
  EXPECT_EQ(Controller()->counter, 0) << "and no chance was lost";
  Run(0.6);
  Tap(second);
  Run(1.0);
  ASSERT_TRUE(Controller()->rotate);
  auto* tc = engine::FindObjectOfType<GamePivot::TweenController>();
  ASSERT_TRUE(tc);
  EXPECT_FALSE(Active("Canvas/WinPanel"));
  Run(1.05);
  EXPECT_FALSE(Active("Canvas/WinPanel")) << "the end animation has started, the panel waits";
  Run(1.2);
  EXPECT_TRUE(Active("Canvas/WinPanel"));
  EXPECT_FALSE(Active("Canvas/WinPanel/WinPanelInside"));
  Run(1.55);
  EXPECT_TRUE(Active("Canvas/WinPanel/WinPanelInside"));
}

// Typing the expected answer and confirming wins at once; any other number loses.
TEST_F(PivotFixture, TheTypedAnswerWinsOrLoses) {
  json sol = Solution(4);
  Make();
  ASSERT_TRUE(Boot(LevelScene(4)));
  Answer(std::to_string(sol["answer"].get<int>()));
  EXPECT_TRUE(Controller()->rotate);
  EXPECT_TRUE(Active("Canvas/WinPanel"));
  EXPECT_FALSE(Active("Clock")) << "the clock stops ticking";
  Make();
  ASSERT_TRUE(Boot(LevelScene(4)));
  Answer(std::to_string(sol["wrongAnswer"].get<int>()));
  EXPECT_TRUE(Controller()->failed);
  EXPECT_TRUE(Active("Canvas/LosePanel"));
  // Text that is not a number leaves the last answer unchanged.
  Make();
  ASSERT_TRUE(Boot(LevelScene(4)));
  Answer("-");
  EXPECT_EQ(Controller()->finalAnswer, 0);
}

// The clock: it runs out once, the ticking stops and the text shows 0; in the findDifference mode
// it stands still while the pointer's ray meets no collider; the tip panel pauses it.
TEST_F(PivotFixture, TheClockRunsOutOnceAndPausesAsTheModeSays) {
  json sol = Solution(4);
  Make();
  ASSERT_TRUE(Boot(LevelScene(4)));
  Run(sol["timer"].get<double>() + 1);
  EXPECT_TRUE(Lost());
  EXPECT_EQ(log.Count("You Lose"), 1);
  EXPECT_FALSE(Active("Clock"));
  EXPECT_EQ(Find("Canvas/CanvasStuff/CountDown/CountDownText")->GetComponent<engine::Text>()->text, "0");

  Make();
  ASSERT_TRUE(Boot(LevelScene(4)));
  Tap("Canvas/CanvasStuff/TipButton");
  EXPECT_TRUE(Active("Canvas/TipPanel"));
  float left = Controller()->TimerValue;
  Run(2);
  EXPECT_EQ(Controller()->TimerValue, left);
  Tap("Canvas/TipPanel/CloseButton");
  Run(1);
  EXPECT_LT(Controller()->TimerValue, left - 0.5f);

  Make();
  ASSERT_TRUE(Boot(LevelScene(3)));
  Play({json{{"t", 0}, {"pointer", "move"}, {"x", 540}, {"y", 900}}}, 1.0);
  float running = Controller()->TimerValue;
  EXPECT_LT(running, Solution(3)["timer"].get<float>());
  Play({json{{"t", 0}, {"pointer", "move"}, {"x", -20000}, {"y", -20000}}}, 2.0);
  EXPECT_NEAR(Controller()->TimerValue, running, 0.05f) << "no collider under the pointer: the clock stands";
}

// Help shows the indicator over the next pending piece; the next tap hides it.
TEST_F(PivotFixture, HelpPointsAtAPendingPieceUntilTheNextTap) {
  Make();
  ASSERT_TRUE(Boot(LevelScene(2)));
  Tap("Canvas/CanvasStuff/HelpButton");
  ASSERT_TRUE(Active("Help"));
  auto* rl = Buttons();
  int id = engine::FindObjectOfType<GamePivot::RotateMe>()->helpPosID;
  EXPECT_EQ(Find("Help")->transform()->localPosition, rl->_helpPos[id]);
  EXPECT_TRUE(rl->helpClicked);
  Tap(Solution(2)["taps"][0]);
  EXPECT_FALSE(Active("Help"));
}

}  // namespace
}  // namespace pivottest
