// The ad manager against the simulated desktop SDK, on a fill chosen by the settings: videos
// watched or closed early, unfilled requests, interstitials, placeholders and the toast.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Kind = engine::DesktopHost::Placeholder::Kind;
using OverlayKind = engine::DesktopHost::Overlay::Kind;

class AdsDesktopHostTest : public AdsFixture {
 protected:
  // The manager on the desktop host with `fillRate`; answers 0.3 s after a request, videos last
  // 5 s, interstitials 3 s.
  AdsMgr* OnDesktop(double fillRate, const std::string& channel = "desktop") {
    Make("desktop", channel);
    e().settings.Set("desktopHost.fillRate", fillRate);
    e().settings.Set("desktopHost.answerDelay", 0.3);
    e().settings.Set("desktopHost.videoSeconds", 5);
    e().settings.Set("desktopHost.interstitialSeconds", 3);
    e().settings.Set("desktopHost.interstitialGapSeconds", 0);
    e().settings.Set("desktopHost.firstInterstitialSeconds", 0);
    AdsMgr* m = Spawn();
    Frames(1);
    desktop = dynamic_cast<engine::DesktopHost*>(&ads::CurrentHost());
    EXPECT_NE(desktop, nullptr);
    return m;
  }
  engine::DesktopHost* desktop = nullptr;
};

TEST_F(AdsDesktopHostTest, AVideoWatchedToTheEndPaysOnce) {
  AdsMgr* m = OnDesktop(1);
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  Seconds(0.5);
  EXPECT_EQ(desktop->overlay().kind, OverlayKind::Video);
  EXPECT_EQ(desktop->overlay().param, 101);
  Seconds(4.5);
  EXPECT_EQ(paid, 0) << "not before the end of the video";
  Seconds(0.5);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(m->isRequestAble) << "an earned reward reopens the gate";
  EXPECT_EQ(desktop->overlay().kind, OverlayKind::None);
  Seconds(5);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsDesktopHostTest, AVideoClosedEarlyPaysNothing) {
  AdsMgr* m = OnDesktop(1);
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  Seconds(2);
  ASSERT_TRUE(desktop->ClickOverlay());
  Seconds(6);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(log.Contains("KX onAdClose:"));
  EXPECT_FALSE(m->isRequestAble) << "the gate waits for its timer";
  Seconds(2.5);
  EXPECT_TRUE(m->isRequestAble);
}

TEST_F(AdsDesktopHostTest, AnUnfilledVideoShowsTheToastOnScreen) {
  AdsMgr* m = OnDesktop(0);
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  Seconds(0.5);
  EXPECT_EQ(paid, 0);
  auto toast = desktop->toast();
  ASSERT_TRUE(toast.has_value());
  EXPECT_EQ(toast->text, "暂无广告资源");
}

struct FillCase {
  double fillRate;
  double notBefore;  // seconds after the request when the continuation has not run yet
  double by;         // ... and has run once
};
class DesktopInterstitial : public AdsDesktopHostTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DesktopInterstitial, TheContinuationRunsOnceWhenItClosesOrFails) {
  const FillCase& c = GetParam();
  AdsMgr* m = OnDesktop(c.fillRate);
  int runs = 0;
  m->RequestNativeInterstitialAd2([&] { ++runs; });
  Seconds(c.notBefore);
  EXPECT_EQ(runs, 0);
  Seconds(c.by - c.notBefore);
  EXPECT_EQ(runs, 1);
  Seconds(10);
  EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Fill, DesktopInterstitial,
                         ::testing::Values(FillCase{1, 3.2, 3.5},   // shown at 0.3 s, closes at 3.3 s
                                           FillCase{0, 0.2, 0.5}));  // fails at 0.3 s

TEST_F(AdsDesktopHostTest, OnXiaomiTheFloatIconAndBannerAppearAfterThreeSeconds) {
  OnDesktop(1, "xiaomi");
  Seconds(3.1);
  EXPECT_FALSE(desktop->IsShown(Kind::FloatIcon, 1400));
  Seconds(0.4);
  EXPECT_TRUE(desktop->IsShown(Kind::FloatIcon, 1400));
  EXPECT_TRUE(desktop->IsShown(Kind::Banner, 1200));
}

TEST_F(AdsDesktopHostTest, OnOtherChannelsOnlyTheBannerComesAfter15Seconds) {
  OnDesktop(1, "desktop");
  Seconds(15);
  EXPECT_FALSE(desktop->IsShown(Kind::Banner, 1200));
  Seconds(0.5);
  EXPECT_TRUE(desktop->IsShown(Kind::Banner, 1200));
  EXPECT_FALSE(desktop->IsShown(Kind::FloatIcon, 1400));
}

TEST_F(AdsDesktopHostTest, DismissingAPatchRunsItsContinuation) {
  AdsMgr* m = OnDesktop(1);
  int closes = 0;
  m->RequestWaterFallPatchAd(m->m_PatchAdParam7, [&] { ++closes; });
  Seconds(0.5);
  ASSERT_TRUE(desktop->IsShown(Kind::Patch, 10007));
  ASSERT_TRUE(desktop->ClickPlaceholder(Kind::Patch, 10007));
  Frames(1);
  EXPECT_EQ(closes, 1);
  m->RequestWaterFallPatchAd(m->m_PatchAdParam7, [&] { ++closes; });
  Seconds(0.5);
  m->ClosePatchAd(m->m_PatchAdParam7);
  Seconds(0.5);
  EXPECT_FALSE(desktop->IsShown(Kind::Patch, 10007));
  EXPECT_EQ(closes, 1) << "the game's own close has no answer";
}

TEST_F(AdsDesktopHostTest, ThePrivacyDialogOpensAPanel) {
  AdsMgr* m = OnDesktop(1);
  m->ShowPrivacyDialog(1);
  EXPECT_EQ(desktop->overlay().kind, OverlayKind::Panel);
  EXPECT_EQ(desktop->overlay().param, 1);
}

TEST_F(AdsDesktopHostTest, TheSameSeedGivesTheSameFill) {
  std::vector<int> runs;
  for (int round = 0; round < 2; ++round) {
    Make("desktop");
    e().settings.Set("desktopHost.fillRate", 0.5);
    e().settings.Set("desktopHost.seed", 77);
    AdsMgr* m = Spawn();
    Frames(1);
    int paid = 0;
    for (int i = 0; i < 8; ++i) {
      m->RequestRewardVideoAd([&] { ++paid; });
      Seconds(11);
    }
    runs.push_back(paid);
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_GT(runs[0], 0);
  EXPECT_LT(runs[0], 8);
}

}  // namespace
// With the desktop host's defaults a player who asks for an interstitial at every screen change (every
// 4 s for 104 s) sees one after the first 30 s and the next a minute later; every other
// request fails at once and the game goes on through its continuation. Videos asked for meanwhile
// are all shown.
TEST_F(AdsDesktopHostTest, TheDefaultsPaceInterstitialsLikeANetwork) {
  Make("desktop");
  AdsMgr* m = Spawn();
  Frames(1);
  desktop = dynamic_cast<engine::DesktopHost*>(&ads::CurrentHost());
  ASSERT_NE(desktop, nullptr);
  int goneOn = 0, paid = 0;
  std::vector<double> shownAt;
  for (int i = 0; i < 26; ++i) {
    m->RequestNativeInterstitialAd([&] { ++goneOn; });
    Seconds(0.5);
    if (desktop->overlay().kind == OverlayKind::Interstitial) shownAt.push_back(e().time.realtimeSinceStartup);
    if (i == 10) m->RequestRewardVideoAd([&] { ++paid; });  // 44 s in, within the minute
    Seconds(3.5);
  }
  ASSERT_EQ(shownAt.size(), 2u) << "one after 30 s, the next a minute later";
  EXPECT_GE(shownAt[0], 30);
  EXPECT_GE(shownAt[1] - shownAt[0], 60);
  EXPECT_EQ(desktop->interstitialsShown(), 2);
  EXPECT_EQ(goneOn, 26) << "every request went on, shown or not";
  EXPECT_EQ(paid, 1) << "the video was not held back";
}

}  // namespace adstest
