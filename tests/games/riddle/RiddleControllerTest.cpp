// The level controller and answer objects: the advance rule and its stop at index 60, tips from
// the stock and from a rewarded video, the skip, the ordered pick, taps against drags, the one
// right verdict of a level, pinch and wheel resizing, and objects that snap back.
#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "games/riddle/AnswerManagers.h"
#include "tests/games/riddle/RiddleFixture.h"

namespace riddletest {
namespace {

// Each test makes a fresh engine, writes the stored progress through StartLevel, which also boots
// the gameplay scene, then acts by pointer events or direct controller calls and reads the store,
// the controller's fields, the panels and the log. Where exact geometry matters, ReplaceLevel
// swaps the shipped objects for hand-placed ones; it works on the live controller, so it has to
// come after StartLevel. With Make("scripted") the ad requests are counted and stay unanswered
// until HostAnswer speaks for the host, which lets a test look at the state in between.
class RiddleController : public RiddleFixture {};

// levelPlay goes up by one. levelWin also goes up by one, but only when the level played is at or
// beyond it: 3 with 3 gives 4, a replay of 1 with 4 keeps 4, and 5 with 2 gives 3, not 6. A
// missing levelWin counts as 0.
TEST_F(RiddleController, NextAppliesTheAdvanceRule) {
  struct Case {
    int level, levelWin;  // before (levelWin -1: absent)
    int play, win;        // after
  };
  for (Case c : {Case{0, -1, 1, 1}, Case{3, 3, 4, 4}, Case{1, 4, 2, 4}, Case{5, 2, 6, 3}, Case{59, 59, 60, 60}}) {
    Make();
    // A levelWin of -1 is not written by StartLevel, so the first case runs with the key absent.
    ASSERT_TRUE(StartLevel(c.level, c.levelWin));
    GC()->Btn_OnPlay();
    Run(0.2);
    EXPECT_EQ(GetInt(KeySave::levelPlay), c.play) << "level " << c.level;
    EXPECT_EQ(GetInt(KeySave::levelWin), c.win) << "level " << c.level;
    EXPECT_EQ(SceneName(), "RiddleGamePlay");
    EXPECT_EQ(GC()->_level, c.play) << "the new scene opens the stored level";
  }
}

TEST_F(RiddleController, NextOnTheLastLevelOnlyAsksForTheInterstitial) {
  Make("scripted");
  ASSERT_TRUE(StartLevel(60, 60));
  // The count is compared with this earlier value, so a request made while the level opens could
  // not be mistaken for the one from the button.
  int before = scripted->Count("showWaterFallInterstitialAd(17)");
  GC()->Btn_OnPlay();
  Run(0.2);
  EXPECT_EQ(scripted->Count("showWaterFallInterstitialAd(17)"), before + 1);
  EXPECT_EQ(GetInt(KeySave::levelPlay), 60);
  EXPECT_EQ(GetInt(KeySave::levelWin), 60);
}

TEST_F(RiddleController, ADamagedLevelNumberOpensTheNearestLevelWithALogLine) {
  for (int stored : {-4, 75}) {
    Make();
    ASSERT_TRUE(StartLevel(stored));
    // Indexes run from 0 to 60, so -4 is held to 0 and 75 to 60.
    EXPECT_EQ(GC()->_level, stored < 0 ? 0 : 60);
    EXPECT_TRUE(log.Contains("levelPlay " + std::to_string(stored) + " is not a level")) << log.Text();
  }
}

TEST_F(RiddleController, TipsComeFromTheStockThenFromARewardedVideo) {
  Make("scripted");
  // A stock of one means a single tip empties it, which is what swaps the two buttons further
  // down.
  SetInt(KeySave::KeyHelp, 1);
  ASSERT_TRUE(StartLevel(0));
  const std::string bar = std::string(kPlay) + "/TopBar/";
  EXPECT_TRUE(Active(bar + "BtnTips"));
  EXPECT_FALSE(Active(bar + "BtnTipsVideo"));
  EXPECT_EQ(TextOf(bar + "BtnTips/TxtKey"), "1");
  Tap(bar + "BtnTips");
  Run(0.1);
  EXPECT_TRUE(Active(kTips)) << "the tip shows 0.2 s after the press";
  // Solution files are numbered from 1 while stored levels are indexes from 0, so index 0 reads
  // Level1.
  EXPECT_EQ(TextOf(std::string(kTips) + "/Card/TxtTips"), Solution(1)["tip"].get<std::string>());
  EXPECT_EQ(GetInt(KeySave::KeyHelp), 0);
  EXPECT_EQ(scripted->Count("showWaterFallPatchAd(10001)"), 1);
  Tap(std::string(kTips) + "/Card/BtnOk");
  EXPECT_TRUE(Active(kPlay));
  EXPECT_FALSE(Active(bar + "BtnTips"));
  EXPECT_TRUE(Active(bar + "BtnTipsVideo"));

  Tap(bar + "BtnTipsVideo");
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  EXPECT_FALSE(Active(kTips)) << "the video does not open the tip";
  // Both answers go to the same request, with no second tap between them: the failure leaves the
  // reward pending, and the later completion still pays 0 + 3 = 3.
  HostAnswer("onAdFailed", 101);
  EXPECT_EQ(GetInt(KeySave::KeyHelp), 0) << "a failed video pays nothing";
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(GetInt(KeySave::KeyHelp), 3);
  EXPECT_TRUE(Active(bar + "BtnTips"));
  EXPECT_FALSE(Active(bar + "BtnTipsVideo"));
  EXPECT_FALSE(Active(kTips));
}

TEST_F(RiddleController, ASkipAdvancesOnlyAfterACompletedVideo) {
  Make("scripted");
  ASSERT_TRUE(StartLevel(2, 2));
  Tap(std::string(kPlay) + "/BottomBar/BtnSkip");
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  // Time alone must not skip: a second passes with the request unanswered and the level stays at
  // 2.
  Run(1);
  EXPECT_EQ(GetInt(KeySave::levelPlay), 2);
  HostAnswer("onAdFailed", 101);
  EXPECT_EQ(GetInt(KeySave::levelPlay), 2);
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(GetInt(KeySave::levelPlay), 3);
  EXPECT_EQ(GetInt(KeySave::levelWin), 3) << "the skipped level was the frontier";
  EXPECT_TRUE(log.Contains("跳关"));
  EXPECT_EQ(GC()->_level, 3);
  // The scene that asked is gone by now. Level and levelWin are both 3, so a second skip would
  // show as 4.
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(GetInt(KeySave::levelPlay), 3) << "a repeated answer for the old scene skips nothing more";
}

TEST_F(RiddleController, ASkipOnTheLastLevelStaysThere) {
  Make();
  ASSERT_TRUE(StartLevel(60, 60));
  Tap(std::string(kPlay) + "/BottomBar/BtnSkip");
  // A skip is bound by the same end as next: neither number goes past 60.
  EXPECT_EQ(GetInt(KeySave::levelPlay), 60);
  EXPECT_EQ(GetInt(KeySave::levelWin), 60);
  EXPECT_EQ(GC()->_level, 60);
}

TEST_F(RiddleController, ThePickIsTheTopmostSpriteByOrderAndTheFirstHitOnATie) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  // Colliders are one unit wide, so each pair overlaps at x = 0.1: the first spans -0.5 to 0.5,
  // the second -0.3 to 0.7. The pairs lie two units apart in y, so a press reaches one pair only.
  ReplaceLevel({Sprite("Low", {0, 0}, 3), Sprite("High", {0.2f, 0}, 7), Sprite("TieA", {0, -2}, 4), Sprite("TieB", {0.2f, -2}, 4)});
  // The pointer stays down after this, so the pick can be read while it is held; the release
  // follows before the next press.
  Play({Down(Screen({0.1f, 0}), 0)}, 0.05);
  ASSERT_TRUE(GC()->_curentObject);
  EXPECT_EQ(GC()->_curentObject->name, "High");
  Play({Up(Screen({0.1f, 0}), 0)}, 0.05);
  Play({Down(Screen({0.1f, -2}), 0)}, 0.05);
  ASSERT_TRUE(GC()->_curentObject);
  EXPECT_EQ(GC()->_curentObject->name, "TieA") << "equal orders: the first hit of the physics query";
  Play({Up(Screen({0.1f, -2}), 0)}, 0.05);
  Play({Down(Screen({2.2f, 1.5f}), 0)}, 0.05);
  EXPECT_FALSE(GC()->_curentObject) << "empty space picks nothing";
  EXPECT_FALSE(GC()->_checkCanDrag);
}

TEST_F(RiddleController, APressOnAButtonOverASpritePicksItButDoesNotDragIt) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  // The reload button sits at the bottom left; put a draggable sprite under it.
  engine::Vector2 button = GameControllers::ScreenToWorld(*E().LocateOnScreen(Find(std::string(kPlay) + "/BottomBar/BtnReload")));
  ReplaceLevel({Sprite("Under", button, 5, {{"type", "AnswerManagers"}, {"_canDrag", true}})});
  // Picking and dragging are decided separately: the press on the button still sets the picked
  // object, but the move of one unit each way must leave it in place.
  Play({Down(Screen(button), 0), Move(Screen(button + engine::Vector2{1, 1}), 0.1)}, 0.05);
  ASSERT_TRUE(GC()->_curentObject);
  EXPECT_EQ(GC()->_curentObject->name, "Under");
  EXPECT_FALSE(GC()->_checkCanDrag);
  EXPECT_LT(engine::Vector2::Distance(WorldPos(Obj("Under")), button), 0.01f) << "it did not follow the pointer";
}

TEST_F(RiddleController, AReleaseWithinTenPixelsIsATapAndGivesTheVerdict) {
  // The limit is inclusive: 10 pixels is still a tap, 11 is not.
  for (float moved : {10.f, 11.f}) {
    // A right verdict holds for the rest of a level, so each distance needs a new one.
    Make();
    ASSERT_TRUE(StartLevel(0));
    ReplaceLevel({Sprite("Right", {0, 0}, 1, {{"type", "AnswerManagers"}, {"_canCheck", true}, {"_isRight", true}})});
    engine::Vector2 s = Screen({0, 0});
    Play({Down(s, 0), Up(s + engine::Vector2{0, moved}, 0.1)}, 0.8);
    EXPECT_EQ(GC()->_checkComplete, moved <= 10) << moved << " pixels";
    EXPECT_EQ(Active(kComplete), moved <= 10) << moved << " pixels";
  }
}

TEST_F(RiddleController, OnlyTheFirstRightVerdictCountsAndAWrongOneAfterItShowsNothing) {
  Make("scripted");
  ASSERT_TRUE(StartLevel(0));
  // The three verdicts come in one go with no frame between them, so the guard has to be set by
  // the first call itself and not by the panel that opens later.
  GC()->EffectCheck(true, {}, true);
  GC()->EffectCheck(true, {}, true);
  GC()->EffectCheck(false, {}, true);
  Run(1);
  EXPECT_TRUE(Completed());
  // The log line counts levels from 1, so index 0 appears as 1. One line and one ad request show
  // that the second right verdict did nothing.
  EXPECT_EQ(Count("当前关卡是: 1"), 1);
  EXPECT_EQ(scripted->Count("showWaterFallPatchAd(10002)"), 1);
  EXPECT_EQ(Wrongs(), 0);
  EXPECT_FALSE(GC()->_checkFalse);
}

TEST_F(RiddleController, AWrongVerdictShowsItsEffectAndTheLevelGoesOn) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  GC()->EffectCheck(false, {}, true);
  // Short enough to catch the effect while it is still alive; the longer run below outlasts it.
  Run(0.1);
  EXPECT_TRUE(GC()->_checkFalse);
  EXPECT_FALSE(GC()->_checkComplete);
  EXPECT_TRUE(Find(std::string(kPlay) + "/WrongEffect")) << "the effect shows at the panel's centre";
  Run(1);
  EXPECT_FALSE(Find(std::string(kPlay) + "/WrongEffect")) << "and goes away by itself";
  EXPECT_TRUE(Active(kPlay));
}

TEST_F(RiddleController, PinchingIgnoresTheMinimumScaleButTheWheelStopsThere) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  // The starting scale of 3 lies between these bounds, so both directions have room to move.
  json ans = {{"type", "AnswerManagers"}, {"_canScale", true}, {"_minScale", 2}, {"_maxScale", 4}};
  json big = Sprite("Big", {0, 0}, 1, ans);
  big["transform"]["scale"] = {3, 3, 1};
  ReplaceLevel({big});
  engine::Vector2 c = Screen({0, 0});
  // Two fingers closing from 400 to 40 pixels apart.
  std::vector<json> ev{{{"t", 0}, {"touch", "begin"}, {"id", 0}, {"x", c.x - 200}, {"y", c.y}},
                       {{"t", kDt}, {"touch", "begin"}, {"id", 1}, {"x", c.x + 200}, {"y", c.y}}};
  // Each finger moves 6 pixels a step, 180 in all, and both move at the same time, which keeps the
  // middle of the pinch on the object.
  for (int i = 1; i <= 30; ++i) {
    float d = 200 - 180.f * i / 30;
    ev.push_back({{"t", kDt * (1 + i)}, {"touch", "move"}, {"id", 0}, {"x", c.x - d}, {"y", c.y}});
    ev.push_back({{"t", kDt * (1 + i)}, {"touch", "move"}, {"id", 1}, {"x", c.x + d}, {"y", c.y}});
  }
  // Both fingers lift together: with one still down, the wheel's bounds would apply again.
  ev.push_back({{"t", kDt * 33}, {"touch", "end"}, {"id", 1}, {"x", c.x + 20}, {"y", c.y}});
  ev.push_back({{"t", kDt * 33}, {"touch", "end"}, {"id", 0}, {"x", c.x - 20}, {"y", c.y}});
  Play(ev);
  // The result lies below the object's own _minScale of 2, which the pinch does not consult.
  EXPECT_FLOAT_EQ(Obj("Big")->transform()->localScale.x, 1) << "a pinch goes down to 1";
  // The wheel while holding the object: down shrinks, and stops at the minimum.
  Obj("Big")->transform()->localScale = {3, 3, 3};
  // The press comes first and the release last, because the wheel resizes the object being held.
  std::vector<json> wheel{Down(c, 0)};
  for (int i = 0; i < 5; ++i) wheel.push_back({{"t", 0.05 * (i + 1)}, {"scroll", -1.0}});
  wheel.push_back(Up(c, 0.4));
  Play(wheel);
  EXPECT_FLOAT_EQ(Obj("Big")->transform()->localScale.x, 2);
  // This starts from the 2 left by the round before, so it crosses the whole range up to 4.
  std::vector<json> up{Down(c, 0)};
  for (int i = 0; i < 5; ++i) up.push_back({{"t", 0.05 * (i + 1)}, {"scroll", 1.0}});
  up.push_back(Up(c, 0.4));
  Play(up);
  EXPECT_FLOAT_EQ(Obj("Big")->transform()->localScale.x, 4) << "up grows, to the maximum";
}

TEST_F(RiddleController, ARightAnswerThatSnapsBackWinsAndStillReturnsToItsStart) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  ReplaceLevel({Sprite("Snap", {0.5f, 0.5f}, 1,
                       {{"type", "AnswerManagers"}, {"_isSavePos", true}, {"_isRight", true}, {"_canCheck", true}, {"_canDrag", true}})});
  engine::Vector2 s = Screen({0.5f, 0.5f});
  // Four pixels is within the tap limit, yet the object has also been dragged, so one release
  // leads to both the tap's right verdict and the snap-back's wrong one.
  Play({Down(s, 0), Move(s + engine::Vector2{4, 0}, kDt), Up(s + engine::Vector2{4, 0}, 2 * kDt)}, 0.8);
  EXPECT_TRUE(Completed());
  EXPECT_EQ(Wrongs(), 0) << "the wrong verdict of the snap-back is ignored after the right one";
  EXPECT_LT(engine::Vector2::Distance(WorldPos(Obj("Snap")), {0.5f, 0.5f}), 0.001f);
}

TEST_F(RiddleController, ADroppedAnswerThatSnapsBackIsWrongAndStaysInThePlayArea) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  ReplaceLevel({Sprite("Snap", {0, 0}, 1, {{"type", "AnswerManagers"}, {"_isSavePos", true}, {"_canDrag", true}}),
                Sprite("Free", {0, -2}, 1, {{"type", "AnswerManagers"}, {"_canDrag", true}})});
  // This object has no _canCheck, so the one wrong verdict comes from the snap-back and not from a
  // tap.
  DragWorld({0, 0}, {1.5f, 1.5f});
  EXPECT_EQ(Wrongs(), 1);
  EXPECT_LT(engine::Vector2::Distance(WorldPos(Obj("Snap")), {0, 0}), 0.001f);
  // Without _isSavePos the object stays where it is dropped, but each axis is held to the play
  // area: x from 9 to 2.5, y from -9 to -5.
  DragWorld({0, -2}, {9, -9});
  engine::Vector2 p = WorldPos(Obj("Free"));
  EXPECT_FLOAT_EQ(p.x, 2.5f);
  EXPECT_FLOAT_EQ(p.y, -5.f);
}

TEST_F(RiddleController, ZeroFrameTimeIsNoRub) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  engine::Vector2 s = Screen({0, 0});
  Play({Down(s, 0)}, 0.05);
  // The result is dropped: this reading comes before the move, so the next one covers the 300
  // pixels.
  GC()->GetSpeedMouseDrag();
  E().input.PointerMove(s + engine::Vector2{300, 0});
  // The frame now has no game time, and 300 pixels over zero seconds must read as 0, not as an
  // infinite speed.
  E().time.timeScale = 0;
  E().Frame(kDt);
  EXPECT_EQ(GC()->GetSpeedMouseDrag(), 0.f);
  E().time.timeScale = 1;
}

}  // namespace
}  // namespace riddletest
