// The games' ad helper: each call reaches the manager with the game's own patch placement, and
// without a manager every request completes at once so a level opened directly still plays.
#include <gtest/gtest.h>

#include "ads/GameAds.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

class GameAdsTest : public AdsFixture {};

// One helper per placement, as each game declares its own.
struct Placement {
  const char* name;
  std::int32_t AdsMgr::*field;
  const char* show;   // the host call of RequestWaterFallPatchAd
  const char* close;  // the host call of ClosePatchAd
};
const Placement kPlacements[] = {
    {"patch 3 (Sketch)", &AdsMgr::m_PatchAdParam3, "showWaterFallPatchAd(10003)", "closeWaterFallPatchAd(10003)"},
    {"patch 7 (Ink)", &AdsMgr::m_PatchAdParam7, "showWaterFallPatchAd(10007)", "closeWaterFallPatchAd(10007)"},
    {"patch 10", &AdsMgr::m_PatchAdParam10, "showWaterFallPatchAd(100010)", "closeWaterFallPatchAd(100010)"},
};

TEST_F(GameAdsTest, EachCallReachesTheHostWithTheGamesPlacement) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    AdsMgr* m = Started();
    ASSERT_TRUE(m);
    const ads::GameAds game{p.field};
    recording->calls.clear();
    int closed = 0;
    game.RequestWaterFallPatchAd([&closed] { ++closed; });
    game.ClosePatchAd();
    game.RequestNativeInterstitialAd();
    game.RequestNativeInterstitialAd2();
    game.RequestNativeInterstitialAd3();
    EXPECT_EQ(recording->Count(p.show), 1);
    EXPECT_EQ(recording->Count(p.close), 1);
    EXPECT_EQ(recording->Count("showWaterFallInterstitialAd(16)"), 1);
    EXPECT_EQ(recording->Count("showWaterFallInterstitialAd(17)"), 1);
    EXPECT_EQ(recording->Count("showWaterFallInterstitialAd(18)"), 1);
    EXPECT_EQ(closed, 0) << "the patch's close waits for the host";
    recording->calls.clear();
    log.Clear();
    game.CloseWaterFallPatch();
    EXPECT_EQ(recording->Count(p.close), 1);
    EXPECT_EQ(log.Count("关闭贴片" + std::to_string(m->*p.field)), 0) << "the raw close has no log line";
    EXPECT_EQ(game.patchPlacement(), m->*p.field);

    int paid = 0;
    game.RequestRewardVideoAd([&paid] { ++paid; });
    EXPECT_EQ(recording->Count("showWaterFallRewardAd(101)"), 1);
    EXPECT_EQ(paid, 0);
    Answer("onAdComplete", Payload("101"));
    EXPECT_EQ(paid, 1);

    EXPECT_FALSE(game.IsWin());
    game.SetWin(true);
    EXPECT_TRUE(m->isWin);
    EXPECT_TRUE(game.IsWin());
  }
}

TEST_F(GameAdsTest, TheFloatIconAndTheToastReachTheHost) {
  Started();
  const ads::GameAds game{&AdsMgr::m_PatchAdParam3};
  recording->calls.clear();
  game.ShowFloatIcon();
  game.CloseFloatIcon();
  game.ShowToast("钻石不足");
  EXPECT_EQ(recording->calls, (std::vector<std::string>{"showWaterFallFloatIconAd(1400)", "closeWaterFallFloatIconAd(1400)",
                                                         "showToast(钻石不足)"}));
}

// A game that shows no patch ad declares its helper without a placement: its patch calls reach
// no host and a close continuation still runs; everything else goes through as usual.
TEST_F(GameAdsTest, AGameWithoutAPatchPlacementSendsNoPatchCalls) {
  Started();
  constexpr ads::GameAds game{};
  recording->calls.clear();
  int closed = 0;
  game.RequestWaterFallPatchAd([&closed] { ++closed; });
  game.ClosePatchAd();
  game.CloseWaterFallPatch();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(recording->Starting("showWaterFallPatchAd").empty());
  EXPECT_TRUE(recording->Starting("closeWaterFallPatchAd").empty());
  EXPECT_EQ(log.Count("KX this game has no patch placement: the request completes at once"), 3);
  EXPECT_EQ(game.patchPlacement(), 0);
  game.RequestNativeInterstitialAd2();
  EXPECT_EQ(recording->Count("showWaterFallInterstitialAd(17)"), 1);
}

TEST_F(GameAdsTest, ThePlacementIsReadFromTheManagerAtEachCall) {
  AdsMgr* m = Started();
  const ads::GameAds game{&AdsMgr::m_PatchAdParam3};
  m->m_PatchAdParam3 = 20003;  // content may author other numbers
  game.RequestWaterFallPatchAd();
  EXPECT_EQ(recording->Count("showWaterFallPatchAd(20003)"), 1);
}

TEST_F(GameAdsTest, WithoutAManagerEveryRequestCompletesAtOnce) {
  Make();
  const ads::GameAds game{&AdsMgr::m_PatchAdParam7};
  int closes = 0, paid = 0;
  game.RequestNativeInterstitialAd([&closes] { ++closes; });
  game.RequestNativeInterstitialAd2([&closes] { ++closes; });
  game.RequestNativeInterstitialAd3([&closes] { ++closes; });
  game.RequestWaterFallPatchAd([&closes] { ++closes; });
  game.RequestNativeInterstitialAd();  // no continuation: nothing to run
  game.ClosePatchAd();
  game.RequestRewardVideoAd([&paid] { ++paid; });
  game.CloseWaterFallPatch();
  game.ShowFloatIcon();
  game.CloseFloatIcon();
  game.ShowToast("钻石不足");
  EXPECT_EQ(closes, 4);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(recording->calls.empty());
  EXPECT_EQ(log.Count("KX no ad manager: the request completes at once"), 11);
  EXPECT_EQ(log.Count("toast: 钻石不足"), 1);
  game.SetWin(true);
  EXPECT_FALSE(game.IsWin());
  EXPECT_EQ(game.patchPlacement(), 0);
}

}  // namespace
}  // namespace adstest
