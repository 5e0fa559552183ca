// Sketch as a player goes through it: the home screen, next, skip, hint, home and restart, the
// stored level across those and across a restart of the program.
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "shell/back/BackKey.h"
#include "engine/render/SpriteRenderer.h"
#include "games/sketch/NEXTlevel.h"
#include "games/sketch/levelloadder.h"
#include "games/sketch/SketchLevels.h"
#include "tests/games/sketch/SketchFixture.h"

namespace sketchtest {
namespace {

constexpr int kLast = GameSketch::kFirstLevelScene + GameSketch::kShippedLevels - 1;

class SketchFlows : public SketchFixture {
 protected:
  void WinLevel(int level) {
    Draw(Solution(level)["stroke"]);
    ASSERT_TRUE(Won()) << "level " << level;
  }
  std::string Label() {
    auto* go = Find("Canvas/LevelText");
    return go ? go->GetComponent<engine::Text>()->text : "";
  }
  std::vector<engine::SpriteRenderer*> Dots() {
    std::vector<engine::SpriteRenderer*> out;
    for (int i = 1; auto* go = Find("Checkpoints/CP" + std::to_string(i)); ++i)
      out.push_back(go->GetComponent<engine::SpriteRenderer>());
    return out;
  }
  int DotsShown() {
    int n = 0;
    for (auto* d : Dots()) n += d->enabled();
    return n;
  }
};

TEST_F(SketchFlows, FreshInstallOpensTheFirstLevelLabelledOne) {
  Make();
  ASSERT_TRUE(Boot("SketchMainMenu"));
  EXPECT_EQ(SceneNumber(), 23);
  EXPECT_EQ(Find("Loader")->GetComponent<GameSketch::levelloadder>()->levelBound, kLast - 1);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneName(), "SketchLevel1");
  EXPECT_EQ(SceneNumber(), 24);
  EXPECT_EQ(Label(), "关卡 1");
}

TEST_F(SketchFlows, EveryLevelIsLabelledWithItsNumber) {
  Make();
  for (int k = 1; k <= GameSketch::kShippedLevels; ++k) {
    ASSERT_TRUE(Boot("SketchLevel" + std::to_string(k)));
    EXPECT_EQ(SceneNumber(), 23 + k);
    EXPECT_EQ(Label(), "关卡 " + std::to_string(k));
    // The bound of next and skip in every shipped scene is one below the last shipped level.
    EXPECT_EQ(Find("Navigation")->GetComponent<GameSketch::NEXTlevel>()->levelBound, kLast - 1);
  }
}

// A win stores n + 1 and next adds one more: the stored level is one past the level then played,
// so leaving it unplayed and starting again opens the level after it.
TEST_F(SketchFlows, NextAfterWinStoresOnePastTheLevelBeingPlayed) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel1"));
  WinLevel(1);
  EXPECT_EQ(Stored(), 25);
  Tap("Canvas/WinPanel/NextButton");
  EXPECT_EQ(SceneNumber(), 25);
  EXPECT_EQ(Label(), "关卡 2");
  EXPECT_EQ(Stored(), 26);
  EXPECT_FALSE(Won()) << "the new level starts incomplete";
  Tap("Canvas/HomeButton");
  EXPECT_EQ(SceneNumber(), 23);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 26);
}

TEST_F(SketchFlows, WinThenHomeThenStartOpensTheLevelAfterTheWonOne) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel3"));
  WinLevel(3);
  Tap("Canvas/WinPanel/HomeButton");
  EXPECT_EQ(SceneName(), "SketchMainMenu");
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 27);
}

TEST_F(SketchFlows, NextOnTheLastShippedLevelGoesHomeAndResetsTheStoredLevel) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel" + std::to_string(GameSketch::kShippedLevels)));
  ASSERT_EQ(SceneNumber(), kLast);
  WinLevel(GameSketch::kShippedLevels);
  Tap("Canvas/WinPanel/NextButton");
  EXPECT_EQ(SceneName(), "SketchMainMenu");
  EXPECT_EQ(Stored(), 24);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 24);
}

TEST_F(SketchFlows, NextOnTheLevelBeforeTheLastOpensTheLast) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel" + std::to_string(GameSketch::kShippedLevels - 1)));
  WinLevel(GameSketch::kShippedLevels - 1);
  Tap("Canvas/WinPanel/NextButton");
  EXPECT_EQ(SceneNumber(), kLast);
}

TEST_F(SketchFlows, SkipWithoutHostAdvancesAtOnceAndOnTheLastLevelGoesHome) {
  Make("none");
  ASSERT_TRUE(Boot("SketchLevel2"));
  Tap("Canvas/SkipButton");
  EXPECT_EQ(SceneNumber(), 26);
  EXPECT_EQ(Stored(), 25) << "stored (default 24) + 1";
  ASSERT_TRUE(Boot("SketchLevel" + std::to_string(GameSketch::kShippedLevels)));
  Tap("Canvas/SkipButton");
  EXPECT_EQ(SceneName(), "SketchMainMenu");
  EXPECT_EQ(Stored(), 24);
}

TEST_F(SketchFlows, SkipAdvancesOnlyWhenTheRewardedVideoCompletes) {
  Make("scripted");
  ASSERT_TRUE(Boot("SketchLevel2"));
  Tap("Canvas/SkipButton");
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  Run(3);
  EXPECT_EQ(SceneNumber(), 25) << "no answer yet: the level stays";
  EXPECT_EQ(Stored(), -1);
  HostAnswer("onAdClose", 101);
  EXPECT_EQ(SceneNumber(), 25) << "closing the video early pays nothing";
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(SceneNumber(), 26);
  EXPECT_EQ(Stored(), 25);
  EXPECT_EQ(scripted->Count("closeWaterFallPatchAd(10003)"), 1);
}

TEST_F(SketchFlows, AFailedVideoDoesNotSkip) {
  Make("scripted");
  ASSERT_TRUE(Boot("SketchLevel2"));
  Tap("Canvas/SkipButton");
  HostAnswer("onAdFailed", 101);
  Run(2);
  EXPECT_EQ(SceneNumber(), 25);
  EXPECT_EQ(Stored(), -1);
}

TEST_F(SketchFlows, HintShowsTheDotsAndAWinHidesThem) {
  Make("scripted");
  ASSERT_TRUE(Boot("SketchLevel1"));
  ASSERT_FALSE(Dots().empty());
  EXPECT_EQ(DotsShown(), 0);
  Tap("Canvas/HintButton");
  EXPECT_EQ(DotsShown(), (int)Dots().size());
  EXPECT_EQ(scripted->Count("showWaterFallInterstitialAd(16)"), 1);
  WinLevel(1);
  EXPECT_EQ(DotsShown(), 0);
  EXPECT_EQ(scripted->Count("showWaterFallPatchAd(10003)"), 1);
}

TEST_F(SketchFlows, TheStarsPopInOneAfterAnother) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel2"));
  auto ev = Stroke(Solution(2)["stroke"]);
  Play(ev, 0);
  ASSERT_TRUE(Won());
  auto* s1 = Find("Stars/Star1")->transform();
  auto* s3 = Find("Stars/Star3")->transform();
  EXPECT_LT(s1->localScale.x, 0.5f) << "the stars start small";
  Run(0.25);
  EXPECT_GT(s1->localScale.x, s3->localScale.x) << "the first grows before the last";
  Run(1.0);
  EXPECT_NEAR(s1->localScale.x, 1, 1e-3);
  EXPECT_NEAR(s3->localScale.x, 1, 1e-3);
}

TEST_F(SketchFlows, RestartReloadsTheLevelAsItWas) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel4"));
  WinLevel(4);
  Tap("Canvas/RestartButton");
  EXPECT_EQ(SceneNumber(), 27);
  EXPECT_FALSE(Won());
  EXPECT_TRUE(Active("First"));
  EXPECT_TRUE(Active("Canvas/HintButton"));
  EXPECT_FALSE(AdsMgr::ins->isWin) << "the level start clears the latch";
}

// A release after the win clears the latch; the next exact stroke wins again.
TEST_F(SketchFlows, AReleaseAfterAWinClearsTheLatchAndAnExactStrokeWinsAgain) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel6"));
  WinLevel(6);
  EXPECT_TRUE(AdsMgr::ins->isWin);
  Draw(Solution(6)["tooShort"]);
  EXPECT_FALSE(AdsMgr::ins->isWin);
  EXPECT_EQ(log.Count("KXWinPanel"), 1);
  // Drawn again where the picture now shows, above the win panel.
  Draw(OnThisScreen(Solution(6)["stroke"], 9.6f));
  EXPECT_TRUE(AdsMgr::ins->isWin);
  EXPECT_EQ(log.Count("KXWinPanel"), 2);
}

// The arithmetic of next stores one past the level being played; from the level before the last
// that is a scene past the end. The start button then opens the last level, not nothing.
TEST_F(SketchFlows, AStoredLevelOutsideTheShippedLevelsOpensTheNearestOne) {
  struct Case { int stored; int opens; };
  for (Case c : {Case{kLast + 1, kLast}, Case{kLast + 40, kLast}, Case{23, 24}, Case{-5, 24}, Case{30, 30}}) {
    Make();
    ASSERT_TRUE(Boot("SketchMainMenu"));
    engine::PlayerPrefs::SetInt("SketchLevel", c.stored);
    Tap("Canvas/StartButton");
    EXPECT_EQ(SceneNumber(), c.opens) << "stored " << c.stored;
  }
}

// Next and skip add 1 to the stored number: a stored value far outside Sketch's levels (an old
// version, a damaged store) is held to them first, with a log line, and never overflows.
TEST_F(SketchFlows, SkipAndNextHoldAStoredLevelFarOutsideTheLevels) {
  struct Case { int stored; int after; };
  for (Case c : {Case{2147483647, kLast + 2}, Case{-2147483647 - 1, 25}, Case{kLast + 1, kLast + 2}, Case{30, 31}}) {
    for (const char* button : {"Canvas/SkipButton", "Canvas/WinPanel/NextButton"}) {
      SCOPED_TRACE(std::string(button) + " with stored " + std::to_string(c.stored));
      Make("none");
      ASSERT_TRUE(Boot("SketchLevel2"));
      if (std::string(button) != "Canvas/SkipButton") WinLevel(2);
      engine::PlayerPrefs::SetInt("SketchLevel", c.stored);
      log.Clear();
      Tap(button);
      EXPECT_EQ(SceneNumber(), 26);
      EXPECT_EQ(Stored(), c.after);
      EXPECT_EQ(log.Contains("is outside"), c.stored != 30 && c.stored != kLast + 1) << log.Text();
    }
  }
}

TEST_F(SketchFlows, ProgressSurvivesARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("sketch-progress-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(Boot("SketchLevel5"));
  WinLevel(5);
  Tap("Canvas/WinPanel/HomeButton");
  Make("none", dir.string());  // the program starts again on the same store
  ASSERT_TRUE(Boot("SketchMainMenu"));
  EXPECT_EQ(Stored(), 29);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 29);
  std::filesystem::remove_all(dir);
}

TEST_F(SketchFlows, ThePencilSoundPlaysWhileTheStrokeGrows) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel1"));
  auto* src = Find("Drawer")->GetComponent<engine::AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_FALSE(src->isPlaying());
  auto ev = Stroke(Solution(1)["stroke"]);
  json up = ev.back();
  ev.pop_back();
  Play(ev, 0);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("line").size(), 1u);
  up["t"] = 0;
  Play({up});
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("line").empty());
}

// The top bar is tied to both top corners: on every phone shape it spans the screen's width at
// its top edge.
TEST_F(SketchFlows, TheTopBarSpansTheScreenOnEveryPhoneShape) { ExpectTopBarSpansEveryShape("SketchLevel1", "Canvas/TopBar"); }

// At the win the view moves into the screen above the win panel, and the patch ad goes in the
// panel's room for it between the title and the buttons: on every phone shape neither the panel
// nor the ad covers the picture (the drawn part and the stars are whole in sight), and the ad
// covers none of the buttons.
// Level 77 is the trophy, whose handle reaches furthest out; the last level is the tallest.
TEST_F(SketchFlows, TheWinPanelAndItsPatchAdLeaveThePictureAndTheButtonsClear) {
  for (auto shape : linegametest::kShapes)
    for (int level : {1, 77, GameSketch::kShippedLevels}) {
      SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + " level " + std::to_string(level));
      MakeWithDesktopAds(shape);
      ASSERT_TRUE(Boot("SketchLevel" + std::to_string(level)));
      Draw(OnThisScreen(Solution(level)["stroke"], 9.6f));
      ASSERT_TRUE(Won());
      Run(1.0);  // the view has eased above the panel, the patch ad is up
      ExpectResultLayout({"Second/Part", "Stars"}, "Canvas/WinPanel", "Canvas/TopBar", 10003);
    }
}

// A stroke the finger drew that does not fit sounds a fail, the win its own sound; a tap on a
// button is no try and stays silent.
TEST_F(SketchFlows, AWinAndAFailedStrokeHaveTheirOwnSoundsAndATapHasNone) {
  Make();
  ASSERT_TRUE(Boot("SketchLevel1"));
  Tap("Canvas/HintButton");
  EXPECT_EQ(Plays("sketch/fail"), 0);
  Draw(Solution(1)["tooShort"]);
  EXPECT_FALSE(Won());
  EXPECT_EQ(Plays("sketch/fail"), 1);
  EXPECT_EQ(Plays("sketch/win"), 0);
  WinLevel(1);
  EXPECT_EQ(Plays("sketch/win"), 1);
  EXPECT_EQ(Plays("sketch/fail"), 1);
}

// Back on the win panel presses its home button, as on the other games' result panels: the
// patch ad closes and the level is left for the home (the panel never closes down to a finished
// level whose only way on is a paid skip).
TEST_F(SketchFlows, BackOnTheWinPanelGoesHomeAsItsHomeButtonDoes) {
  Make("scripted");
  ASSERT_TRUE(Boot("SketchLevel3"));
  WinLevel(3);
  Run(0.5);
  auto* cam = engine::Camera::main();
  EXPECT_LT(cam->rect.height, 1.f) << "the view made room for the panel";
  ASSERT_TRUE(BackKey::Route());
  Run(0.5);
  EXPECT_EQ(SceneName(), "SketchMainMenu");
  EXPECT_EQ(scripted->Count("closeWaterFallPatchAd(10003)"), 1);
  EXPECT_EQ(Stored(), 27) << "the win's progress is kept";
}

// The home screen shows the hub button's picture for the game, floating, with a breathing title;
// with reduceMotion both stand still.
TEST_F(SketchFlows, TheHomeShowsTheHubPictureWithIdleMotionUnlessMotionIsReduced) {
  ExpectHomePictureInMotion("SketchMainMenu", "补画大师");
}

}  // namespace
}  // namespace sketchtest
