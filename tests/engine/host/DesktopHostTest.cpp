/*
 * Drives a DesktopHost through its request calls and reads back the answers it queues, along with
 * its overlay, placeholders and toast. The host's clock moves through Tick, so a test makes a
 * call, plays some time and then drains the messages; draining empties the queue, so the next
 * check sees just the later answers. Parameterised suites run one script over groups of similar
 * calls. The tests after them cover stacking, the plain-id calls, pacing, seeded fills and
 * corrected settings.
 */
#include "engine/host/DesktopHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/host/AdPayload.h"

namespace engine {
namespace {

using Kind = DesktopHost::Placeholder::Kind;
using OverlayKind = DesktopHost::Overlay::Kind;

// A frame time that adds up without rounding.
constexpr double kFrame = 1.0 / 64;

// Plays frames for `seconds`.
void Play(DesktopHost& host, double seconds) {
  // The half frame rounds the time to the nearest whole number of ticks: 0.25 s is 16 ticks, and
  // 0.1 s, which is 6.4 frames, becomes 6 ticks or 0.09375 s. Zero or negative times play nothing.
  for (double t = 0; t + kFrame / 2 < seconds; t += kFrame) host.Tick(kFrame);
}

// The methods of the drained answers, checking each is addressed to "SDKManager".
std::vector<std::string> Methods(const std::vector<HostMessage>& messages) {
  std::vector<std::string> out;
  for (const auto& m : messages) {
    EXPECT_EQ(m.object, "SDKManager");
    out.push_back(m.method);
  }
  return out;
}
std::vector<std::string> DrainMethods(DesktopHost& host) { return Methods(host.messages().Drain()); }

// A payload that does not parse is reported but does not stop the test; the caller then compares a
// default AdPayload. Answers that carry a plain id must be compared through m.payload instead.
AdPayload Payload(const HostMessage& m) {
  AdPayload p;
  std::string error;
  EXPECT_TRUE(ParseAdPayload(m.payload, p, error)) << m.payload << ": " << error;
  return p;
}

using Strings = std::vector<std::string>;

// Every request filled and none paced, with the overlay's English texts.
DesktopHostSettings Filled() {
  // The delay and the durations keep their defaults, and the times in the tests below depend on
  // them: an answer after 0.3 s, 3 s for an interstitial and 5 s for a rewarded video.
  DesktopHostSettings s;
  s.interstitialGapSeconds = 0;
  s.firstInterstitialSeconds = 0;
  s.english = true;
  return s;
}
// Starting from Filled() keeps pacing off; otherwise an early interstitial could fail with a
// pacing message instead of "no fill".
DesktopHostSettings Unfilled() {
  DesktopHostSettings s = Filled();
  s.fillRate = 0;
  return s;
}

TEST(DesktopHost, NameAndChannel) {
  DesktopHost host;
  EXPECT_EQ(host.name(), "desktop");
  EXPECT_TRUE(host.available());
  EXPECT_EQ(host.CallStringResult("getChannel"), "desktop");
  EXPECT_EQ(host.CallIntIntString("getWaterFallSetting", 1, 2), "");

  DesktopHostSettings s;
  s.channel = "xiaomi";
  DesktopHost xiaomi(s);
  EXPECT_EQ(xiaomi.CallStringResult("getChannel"), "xiaomi");
}

TEST(DesktopHost, InterstitialShowsAfterTheDelayThenClosesByItself) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallInterstitialAd", 16);
  Play(host, 0.25);
  EXPECT_TRUE(host.messages().empty()) << "nothing before the answer delay";
  EXPECT_EQ(host.overlay().kind, OverlayKind::None);

  Play(host, 0.1);
  auto shown = host.messages().Drain();
  ASSERT_EQ(Methods(shown), (Strings{"onAdShow"}));
  EXPECT_EQ(Payload(shown[0]), (AdPayload{"120", 16, "shown"}));
  auto o = host.overlay();
  EXPECT_EQ(o.kind, OverlayKind::Interstitial);
  EXPECT_EQ(o.param, 16);
  EXPECT_EQ(o.method, "showWaterFallInterstitialAd");
  // The clock stands at 22 ticks, 0.34375 s, but the three seconds count from the due time of 0.3
  // s and not from the tick that noticed it, which leaves 2.95625 s.
  EXPECT_NEAR(o.remaining, 0.3 + 3.0 - host.time(), 1e-9) << "shown at 0.3 s for 3 s";

  // 186 ticks bring the clock to 3.25 s, just short of the end at 3.3 s; the six ticks after that
  // reach 3.34375 s and close the ad.
  Play(host, 2.9);
  EXPECT_TRUE(host.messages().empty());
  EXPECT_EQ(host.overlay().kind, OverlayKind::Interstitial);
  Play(host, 0.1);
  auto closed = host.messages().Drain();
  ASSERT_EQ(Methods(closed), (Strings{"onAdClose"}));
  EXPECT_EQ(Payload(closed[0]).param, 16);
  EXPECT_EQ(host.overlay().kind, OverlayKind::None);
}

// The click comes at 1 s and the ad's own end would be at 3.3 s, so the ten seconds played
// afterwards run past the old timer. The last click finds nothing open and reports false.
TEST(DesktopHost, ClickClosesAnInterstitialEarlyWithOneClose) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallInterstitialAd", 17);
  Play(host, 1.0);
  ASSERT_EQ(DrainMethods(host), (Strings{"onAdShow"}));
  EXPECT_TRUE(host.ClickOverlay());
  auto closed = host.messages().Drain();
  ASSERT_EQ(Methods(closed), (Strings{"onAdClose"}));
  EXPECT_EQ(Payload(closed[0]).param, 17);
  EXPECT_EQ(host.overlay().kind, OverlayKind::None);
  Play(host, 10);
  EXPECT_TRUE(host.messages().empty()) << "the timer of the closed ad must not answer again";
  EXPECT_FALSE(host.ClickOverlay());
}

TEST(DesktopHost, RewardedVideoWatchedToTheEndCompletesThenCloses) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallRewardAd", 101);
  Play(host, 0.5);
  ASSERT_EQ(DrainMethods(host), (Strings{"onAdShow"}));
  EXPECT_EQ(host.overlay().kind, OverlayKind::Video);
  // The clock is now at 2.5 s and the video started at 0.3 s, so 2.2 s have been watched. Three
  // more seconds pass its end at 5.3 s.
  Play(host, 2);
  EXPECT_NEAR(host.overlay().remaining, 5 - 2.2, 1e-6) << "the countdown runs";
  Play(host, 3);
  auto end = host.messages().Drain();
  // Completion has to come before the close, so that the reward is known by the time the game
  // hears that the ad is gone.
  ASSERT_EQ(Methods(end), (Strings{"onAdComplete", "onAdClose"}));
  EXPECT_EQ(Payload(end[0]), (AdPayload{"140", 101, "reward"}));
  EXPECT_EQ(Payload(end[1]).param, 101);
  EXPECT_EQ(host.overlay().kind, OverlayKind::None);
}

// Clicked away at 2 s, before the end at 5.3 s, the video sends a close and no onAdComplete, even
// after the time at which it would have ended.
TEST(DesktopHost, RewardedVideoClosedEarlyClosesWithoutReward) {
  DesktopHost host(Filled());
  host.CallInt("showRewardVideo", 101);
  Play(host, 2);
  ASSERT_EQ(DrainMethods(host), (Strings{"onAdShow"}));
  ASSERT_TRUE(host.ClickOverlay());
  Play(host, 10);
  auto msgs = host.messages().Drain();
  ASSERT_EQ(Methods(msgs), (Strings{"onAdClose"}));
  EXPECT_EQ(Payload(msgs[0]).param, 101);
}

// The type is the text that the answers to this call carry, and several calls may share one, as
// three of the interstitial calls share "120".
struct FullScreenCase {
  const char* method;
  const char* type;
  OverlayKind kind;
  int param;
};

class DesktopHostFullScreen : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(DesktopHostFullScreen, NotFilledFailsWithoutShowing) {
  const auto& c = GetParam();
  DesktopHost host(Unfilled());
  host.CallInt(c.method, c.param);
  // Looking after each of the 640 ticks catches an overlay that appears briefly and goes again,
  // which a single look at the end would miss.
  for (int i = 0; i < 64 * 10; ++i) {
    host.Tick(kFrame);
    ASSERT_EQ(host.overlay().kind, OverlayKind::None);
  }
  auto msgs = host.messages().Drain();
  ASSERT_EQ(Methods(msgs), (Strings{"onAdFailed"})) << c.method;
  EXPECT_EQ(Payload(msgs[0]), (AdPayload{c.type, c.param, "no fill"})) << c.method;
}

TEST_P(DesktopHostFullScreen, FilledShowsAndClosesWithThePlacement) {
  const auto& c = GetParam();
  DesktopHost host(Filled());
  host.CallInt(c.method, c.param);
  Play(host, 0.5);
  EXPECT_EQ(host.overlay().kind, c.kind) << c.method;
  EXPECT_EQ(host.overlay().param, c.param) << c.method;
  Play(host, 10);
  auto msgs = host.messages().Drain();
  ASSERT_GE(msgs.size(), 2u) << c.method;
  EXPECT_EQ(msgs.front().method, "onAdShow");
  EXPECT_EQ(msgs.back().method, "onAdClose");
  // The message text is taken from the answer itself, so just the type and the placement are
  // compared. The count above is a minimum because a video also sends onAdComplete between its
  // show and its close.
  for (const auto& m : msgs) EXPECT_EQ(Payload(m), (AdPayload{c.type, c.param, Payload(m).msg}));
}

// showFullVideo belongs with the interstitials despite its name: its overlay kind is Interstitial,
// not Video.
INSTANTIATE_TEST_SUITE_P(
    DesktopHost, DesktopHostFullScreen,
    ::testing::Values(FullScreenCase{"showWaterFallInterstitialAd", "120", OverlayKind::Interstitial, 16},
                      FullScreenCase{"showNativeInterstitialAd", "120", OverlayKind::Interstitial, 16},
                      FullScreenCase{"showMultipleNativeInterstitialAd", "120", OverlayKind::Interstitial, 13},
                      FullScreenCase{"showInterstitialAd", "30", OverlayKind::Interstitial, 1},
                      FullScreenCase{"showFullVideo", "40", OverlayKind::Interstitial, 1001},
                      FullScreenCase{"showSpecAd", "90", OverlayKind::Interstitial, 5},
                      FullScreenCase{"showWaterFallRewardAd", "140", OverlayKind::Video, 101},
                      FullScreenCase{"showRewardVideo", "140", OverlayKind::Video, 101}));

// With no argument to name a placement, the answers carry 0.
TEST(DesktopHost, SplashAdTakesNoArgument) {
  DesktopHost host(Filled());
  host.Call("showSplashAd");
  Play(host, 10);
  auto msgs = host.messages().Drain();
  ASSERT_EQ(Methods(msgs), (Strings{"onAdShow", "onAdClose"}));
  EXPECT_EQ(Payload(msgs[0]), (AdPayload{"10", 0, "shown"}));
}

// An ad that is still loading already holds the single full-screen slot, so 17 is refused although
// nothing is visible yet. Its refusal arrives after the show of 16, the earlier request. At 2 s
// the first ad is still up, as it ends at 3.3 s.
TEST(DesktopHost, OneFullScreenAdAtATime) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallInterstitialAd", 16);
  host.CallInt("showWaterFallInterstitialAd", 17);  // while the first is loading
  Play(host, 1);
  host.CallInt("showWaterFallRewardAd", 101);  // while the first is showing
  Play(host, 1);
  auto msgs = host.messages().Drain();
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].method, "onAdShow");
  EXPECT_EQ(Payload(msgs[0]).param, 16);
  EXPECT_EQ(msgs[1].method, "onAdFailed");
  EXPECT_EQ(Payload(msgs[1]), (AdPayload{"120", 17, "an ad is already showing"}));
  EXPECT_EQ(msgs[2].method, "onAdFailed");
  EXPECT_EQ(Payload(msgs[2]).param, 101);
  EXPECT_EQ(host.overlay().param, 16);
}

// Unlike a click by the user, a close call from the game is silent, and it also drops the timer
// that would have sent onAdClose at 3.3 s.
TEST(DesktopHost, TheGameClosingItsInterstitialGetsNoAnswer) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallInterstitialAd", 16);
  Play(host, 1);
  ASSERT_EQ(DrainMethods(host), (Strings{"onAdShow"}));
  host.CallInt("closeWaterFallInterstitialAd", 16);
  EXPECT_EQ(host.overlay().kind, OverlayKind::None);
  Play(host, 10);
  EXPECT_TRUE(host.messages().empty());
}

// Both shows fall due at 0.3 s and the video's completion and close at 5.3 s, all inside a single
// tick. The steps must still run in order of their due times, and the clock must end at the full
// 60 s.
TEST(DesktopHost, OneLongTickDeliversTheWholeSequenceInOrder) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallRewardAd", 101);
  host.CallInt("showWaterFallPatchAd", 10002);
  host.Tick(60);
  EXPECT_EQ(DrainMethods(host), (Strings{"onAdShow", "onAdShow", "onAdComplete", "onAdClose"}));
  EXPECT_DOUBLE_EQ(host.time(), 60);
}

// NaN or infinity added to the clock would stay in it and spoil the comparisons with later due
// times, so such ticks must leave the time at 0, just as zero and negative ones do.
TEST(DesktopHost, TicksThatAreNotPositiveAreIgnored) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallInterstitialAd", 16);
  host.Tick(-5);
  host.Tick(std::nan(""));
  host.Tick(INFINITY);
  host.Tick(0);
  EXPECT_EQ(host.time(), 0);
  EXPECT_TRUE(host.messages().empty());
}

// Each row pairs a show call with the close call that undoes it. A placeholder is identified by
// its kind together with its placement, and its label ends in the placement number.
struct PlaceholderCase {
  const char* show;
  const char* close;
  Kind kind;
  int param;
  const char* type;
  const char* label;
};

class DesktopHostPlaceholder : public ::testing::TestWithParam<PlaceholderCase> {};

// The placeholder is absent right after the call because it waits for the answer delay like an ad
// does. The close call takes effect at once, without a tick, and the five seconds after it show
// that no late answer is left.
TEST_P(DesktopHostPlaceholder, ShownAfterTheDelayAndHiddenByItsCloseCallWithoutAnswer) {
  const auto& c = GetParam();
  DesktopHost host(Filled());
  host.CallInt(c.show, c.param);
  EXPECT_FALSE(host.IsShown(c.kind, c.param));
  Play(host, 0.5);
  ASSERT_TRUE(host.IsShown(c.kind, c.param)) << c.show;
  auto list = host.placeholders();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].label, c.label);
  auto msgs = host.messages().Drain();
  ASSERT_EQ(Methods(msgs), (Strings{"onAdShow"}));
  EXPECT_EQ(Payload(msgs[0]), (AdPayload{c.type, c.param, "shown"}));

  host.CallInt(c.close, c.param);
  EXPECT_FALSE(host.IsShown(c.kind, c.param)) << c.close;
  EXPECT_TRUE(host.placeholders().empty());
  Play(host, 5);
  EXPECT_TRUE(host.messages().empty());
}

// The close comes after about 0.1 s, before the answer is due at 0.3 s. It must cancel the pending
// request entirely: no show, no failure and no close is sent.
TEST_P(DesktopHostPlaceholder, ClosedWhileLoadingNeverShows) {
  const auto& c = GetParam();
  DesktopHost host(Filled());
  host.CallInt(c.show, c.param);
  Play(host, 0.1);
  host.CallInt(c.close, c.param);
  Play(host, 5);
  EXPECT_FALSE(host.IsShown(c.kind, c.param));
  EXPECT_TRUE(host.messages().empty());
}

TEST_P(DesktopHostPlaceholder, UserDismissalAnswersClose) {
  const auto& c = GetParam();
  DesktopHost host(Filled());
  host.CallInt(c.show, c.param);
  Play(host, 0.5);
  host.messages().Drain();
  // A click with the right kind but the neighbouring placement must miss, since several
  // placeholders of one kind can be up together. The hit that follows queues its answer without
  // waiting for a tick.
  EXPECT_FALSE(host.ClickPlaceholder(c.kind, c.param + 1));
  ASSERT_TRUE(host.ClickPlaceholder(c.kind, c.param));
  EXPECT_FALSE(host.IsShown(c.kind, c.param));
  auto msgs = host.messages().Drain();
  ASSERT_EQ(Methods(msgs), (Strings{"onAdClose"}));
  EXPECT_EQ(Payload(msgs[0]), (AdPayload{c.type, c.param, "closed"}));
}

TEST_P(DesktopHostPlaceholder, NotFilledFailsAndShowsNothing) {
  const auto& c = GetParam();
  DesktopHost host(Unfilled());
  host.CallInt(c.show, c.param);
  Play(host, 1);
  EXPECT_FALSE(host.IsShown(c.kind, c.param));
  auto msgs = host.messages().Drain();
  ASSERT_EQ(Methods(msgs), (Strings{"onAdFailed"}));
  EXPECT_EQ(Payload(msgs[0]), (AdPayload{c.type, c.param, "no fill"}));
}

// Patches and the float icon answer with the same type "80", so the type alone does not tell them
// apart; the kind given to IsShown does.
INSTANTIATE_TEST_SUITE_P(
    DesktopHost, DesktopHostPlaceholder,
    ::testing::Values(
        PlaceholderCase{"showWaterFallBannerAd", "closeWaterFallBannerAd", Kind::Banner, 1200, "60", "Banner 1200"},
        PlaceholderCase{"showBanner", "closeBanner", Kind::Banner, 0, "60", "Banner 0"},
        PlaceholderCase{"showNativeBanner", "closeNativeBanner", Kind::Banner, 10, "60", "Banner 10"},
        PlaceholderCase{"showWaterFallPatchAd", "closeWaterFallPatchAd", Kind::Patch, 10002, "80", "Patch 10002"},
        PlaceholderCase{"showNativePatch", "closeNativePatch", Kind::Patch, 100010, "80", "Patch 100010"},
        PlaceholderCase{"showWaterFallFloatIconAd", "closeWaterFallFloatIconAd", Kind::FloatIcon, 1400, "80",
                        "Float icon 1400"}));

// Asking again for a banner that is already up sends a second onAdShow but must not add a second
// placeholder. The missing onAdClose also shows that a banner does not expire in these 16 seconds.
TEST(DesktopHost, BannerRefreshShowsTheSameBannerAgain) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallBannerAd", 1200);
  Play(host, 15);
  host.CallInt("showWaterFallBannerAd", 1200);
  Play(host, 1);
  EXPECT_EQ(DrainMethods(host), (Strings{"onAdShow", "onAdShow"}));
  EXPECT_EQ(host.placeholders().size(), 1u);
}

// Just full-screen ads compete for a single slot. Placeholders live beside them, and closing patch
// 10001 must leave patch 10002 alone.
TEST(DesktopHost, PatchesOfSeveralPlacementsAndAFullScreenAdShowTogether) {
  DesktopHost host(Filled());
  host.CallInt("showWaterFallPatchAd", 10001);
  host.CallInt("showWaterFallInterstitialAd", 16);
  host.CallInt("showWaterFallPatchAd", 10002);
  host.CallInt("showWaterFallFloatIconAd", 1400);
  Play(host, 1);
  EXPECT_TRUE(host.IsShown(Kind::Patch, 10001));
  EXPECT_TRUE(host.IsShown(Kind::Patch, 10002));
  EXPECT_TRUE(host.IsShown(Kind::FloatIcon, 1400));
  EXPECT_EQ(host.overlay().kind, OverlayKind::Interstitial);
  host.CallInt("closeWaterFallPatchAd", 10001);
  EXPECT_FALSE(host.IsShown(Kind::Patch, 10001));
  EXPECT_TRUE(host.IsShown(Kind::Patch, 10002));
}

// A toast appears without a tick and lasts 2 s. The second one, set at 1.5 s, starts a full
// countdown of its own: it is still up at 3 s, when the first would have been gone for a second,
// and it ends at exactly 3.5 s.
TEST(DesktopHost, ToastShowsForItsTimeAndANewOneReplacesIt) {
  DesktopHost host;
  EXPECT_FALSE(host.toast());
  host.CallString("showToast", "暂无广告资源");
  ASSERT_TRUE(host.toast());
  EXPECT_EQ(host.toast()->text, "暂无广告资源");
  EXPECT_DOUBLE_EQ(host.toast()->remaining, 2.0);
  Play(host, 1.5);
  ASSERT_TRUE(host.toast());
  EXPECT_NEAR(host.toast()->remaining, 0.5, 1e-9);
  host.CallString("showToast", "获得奖励");
  EXPECT_EQ(host.toast()->text, "获得奖励");
  Play(host, 1.5);
  EXPECT_TRUE(host.toast());
  Play(host, 0.5);
  EXPECT_FALSE(host.toast());
  EXPECT_TRUE(host.messages().empty());
}

// The capture is created before the host so that it is in place when the event is logged. Events
// queue no answer for the game.
TEST(DesktopHost, AnalyticsEventsAreLogged) {
  LogCapture log;
  DesktopHost host;
  host.CallEvent("tdEvent", "level_start", "1:1");
  EXPECT_TRUE(log.Contains("tdEvent: level_start 1:1"));
  EXPECT_TRUE(host.messages().empty());
}

TEST(DesktopHost, PanelsOpenAndCloseByClickAndSitUnderAnAd) {
  DesktopHost host(Filled());
  host.CallInt("showPrivacyDialog", 0);
  auto o = host.overlay();
  EXPECT_EQ(o.kind, OverlayKind::Panel);
  EXPECT_EQ(o.method, "showPrivacyDialog");
  EXPECT_EQ(o.label, "Privacy policy");
  // The argument selects the text, and the new panel replaces the open one instead of stacking on
  // it: further down, one click is enough to leave no panel.
  host.CallInt("showPrivacyDialog", 1);
  EXPECT_EQ(host.overlay().label, "Age rating tips");

  host.CallInt("showWaterFallInterstitialAd", 16);
  Play(host, 1);
  EXPECT_EQ(host.overlay().kind, OverlayKind::Interstitial) << "the ad shows over the panel";
  // A click goes to the topmost overlay, so the first closes the ad and the second the panel
  // beneath it.
  ASSERT_TRUE(host.ClickOverlay());
  EXPECT_EQ(host.overlay().kind, OverlayKind::Panel) << "the panel is still open under it";
  ASSERT_TRUE(host.ClickOverlay());
  EXPECT_EQ(host.overlay().kind, OverlayKind::None);
  EXPECT_EQ(DrainMethods(host), (Strings{"onAdShow", "onAdClose"})) << "panels answer nothing";

  host.CallInt("jump", 3);
  EXPECT_EQ(host.overlay().kind, OverlayKind::Panel);
  EXPECT_EQ(host.overlay().param, 3);
  EXPECT_EQ(host.overlay().label, "Jump, type 3");
  host.ClickOverlay();
  host.Call("UPopularize");
  EXPECT_EQ(host.overlay().label, "Popularize");
}

// The first number of each call is the placement that comes back in the answer; the last one
// leaves no trace there. The third call answers with its plain id, so its payload is compared as
// text, since Payload() would report it as no JSON object.
TEST(DesktopHost, InitCallsAnswerReady) {
  DesktopHost host;
  host.CallInit("initWaterFallBannerAd", "Banner1", "15735", 1200, -1);
  host.CallInitArray("initWaterFallPatchAd", {"Patch1", "Patch2"}, "", 10001, -1);
  host.CallActivityInit("UInitReward", "54156", "4149", 22222, 2);
  Play(host, 1);
  auto msgs = host.messages().Drain();
  ASSERT_EQ(Methods(msgs), (Strings{"onAdReady", "onAdReady", "onAdReady"}));
  EXPECT_EQ(Payload(msgs[0]), (AdPayload{"60", 1200, "ready"}));
  EXPECT_EQ(Payload(msgs[1]), (AdPayload{"80", 10001, "ready"}));
  EXPECT_EQ(msgs[2].payload, "22222");
}

// The back key call returns false and must not ask to quit by itself. Two separate calls do, one
// taking the activity and one without it, so each is tried on a fresh host.
TEST(DesktopHost, QuitAndBackKey) {
  DesktopHost host;
  EXPECT_FALSE(host.CallActivityBool("UBackPressed"));
  EXPECT_FALSE(host.quitRequested());
  host.CallActivity("UQuitGame");
  EXPECT_TRUE(host.quitRequested());

  DesktopHost other;
  other.Call("onQuitGame");
  EXPECT_TRUE(other.quitRequested());
}

// The Volley channel's calls answer with the plain id, the reward as "onAdClick".
TEST(DesktopHost, VolleyChannelRewardAnswersWithPlainIds) {
  DesktopHost host(Filled());
  host.CallInt("UShowReward", 22222);
  Play(host, 10);
  auto watched = host.messages().Drain();
  ASSERT_EQ(Methods(watched), (Strings{"onAdShow", "onAdClick", "onAdClose"}));
  for (const auto& m : watched) EXPECT_EQ(m.payload, "22222");

  // Closed at 1 s, the video sends onShowMsg with "_1" appended to the id where a full watch sends
  // onAdClick, so the reward signal is missing. The same host accepts this request because the
  // first video has released the full-screen slot.
  host.CallInt("UShowReward", 22222);
  Play(host, 1);
  host.ClickOverlay();
  auto early = host.messages().Drain();
  ASSERT_EQ(Methods(early), (Strings{"onAdShow", "onShowMsg", "onAdClose"}));
  EXPECT_EQ(early[1].payload, "22222_1");
  EXPECT_EQ(early[2].payload, "22222");
}

TEST(DesktopHost, VolleyChannelInterstitialsAndBanner) {
  DesktopHost host(Filled());
  host.CallInt("UShowInterstitialAd", 10001);
  Play(host, 10);
  auto msgs = host.messages().Drain();
  ASSERT_EQ(Methods(msgs), (Strings{"onAdShow", "onAdClose"}));
  EXPECT_EQ(msgs[0].payload, "10001");

  // The show and close calls have unlike names but meet at the same banner, placement 0, because
  // neither takes an argument.
  host.Call("UShowNativeBanner");
  Play(host, 1);
  EXPECT_TRUE(host.IsShown(Kind::Banner, 0));
  host.Call("UCloseBanner");
  EXPECT_FALSE(host.IsShown(Kind::Banner, 0));

  // A failure on these calls carries just the id, with no reason such as "no fill".
  DesktopHost unfilled(Unfilled());
  unfilled.CallInt("UShowReward", 22222);
  Play(unfilled, 1);
  auto failed = unfilled.messages().Drain();
  ASSERT_EQ(Methods(failed), (Strings{"onAdFailed"}));
  EXPECT_EQ(failed[0].payload, "22222");
}

// A call must match a known method in both name and argument types. The five calls and the unknown
// string getter make the six warnings. A warning spells the signature in JNI form: (I)V is one int
// and no result.
TEST(DesktopHost, UnknownMethodsAndWrongShapesAreWarnedAndIgnored) {
  LogCapture log;
  DesktopHost host;
  host.CallInt("showSomethingElse", 1);
  host.CallInt("showToast", 1);              // exists, but takes a string
  host.CallString("showBanner", "1200");     // exists, but takes an int
  host.Call("showWaterFallRewardAd");        // exists, but takes an int
  host.CallInit("UInitReward", "a", "b", 1, 2);  // takes the activity first
  EXPECT_EQ(host.CallStringResult("getSomething"), "");
  Play(host, 5);
  EXPECT_TRUE(host.messages().empty());
  EXPECT_EQ(host.overlay().kind, OverlayKind::None);
  EXPECT_FALSE(host.toast());
  int warnings = 0;
  for (const auto& e : log.entries()) warnings += e.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 6);
  EXPECT_TRUE(log.Contains("\"showToast\" with signature (I)V"));
  EXPECT_TRUE(log.Contains("\"UInitReward\" with signature (Ljava/lang/String;Ljava/lang/String;II)V"));
}

// Every JSON answer has the three members, all strings, "param" the request's placement.
TEST(DesktopHost, JsonAnswersHaveStringMembers) {
  // A fill rate of 0.5 lets shows, completions, closes and failures all occur among the checked
  // answers. Ten seconds per round let each 5 s video finish before the next request, which would
  // otherwise be refused.
  DesktopHostSettings s;
  s.fillRate = 0.5;
  DesktopHost host(s);
  for (int i = 0; i < 10; ++i) {
    host.CallInt("showWaterFallRewardAd", 101);
    host.CallInt("showWaterFallPatchAd", 10000 + i);
    Play(host, 10);
  }
  auto msgs = host.messages().Drain();
  ASSERT_FALSE(msgs.empty());
  for (const auto& m : msgs) {
    const auto doc = nlohmann::json::parse(m.payload);
    for (const char* member : {"type", "param", "msg"})
      ASSERT_TRUE(doc.contains(member) && doc[member].is_string()) << m.payload;
    const int param = std::stoi(doc["param"].get<std::string>());
    EXPECT_TRUE(param == 101 || (param >= 10000 && param < 10010)) << m.payload;
  }
}

// Even rounds ask for a patch and odd ones for an interstitial, with the round number as placement
// so that answers can be told apart. Four seconds outlast the 3.3 s an interstitial needs, so a
// failure comes from the fill and not from an occupied slot.
std::vector<HostMessage> Script(std::uint32_t seed) {
  DesktopHostSettings s = Filled();
  s.fillRate = 0.5;
  s.seed = seed;
  DesktopHost host(s);
  for (int i = 0; i < 40; ++i) {
    host.CallInt(i % 2 ? "showWaterFallInterstitialAd" : "showWaterFallPatchAd", i);
    Play(host, 4);
  }
  return host.messages().Drain();
}

TEST(DesktopHost, SameSeedSameAnswers) {
  const auto a = Script(7);
  EXPECT_EQ(a, Script(7));
  EXPECT_NE(a, Script(8));
  // Each of the 40 requests is either shown or refused, so about 20 failures are expected. The
  // wide bounds rule out a rate that is ignored without tying the test to one random sequence.
  int failed = 0;
  for (const auto& m : a) failed += m.method == "onAdFailed";
  EXPECT_GT(failed, 5) << "fill rate 0.5 fails some";
  EXPECT_LT(failed, 35) << "fill rate 0.5 fills some";
}

// ---------------------------------------------------------------------------------------------
// Pacing.

// What `method` with `param` answers when asked `at` seconds into the session, on a host that
// showed its last interstitial at `lastShownAt` (none when negative). Answers are drained before
// the request.
struct PacingCase {
  const char* name;
  const char* method;
  double lastShownAt;
  double at;
  const char* answer;  // "onAdShow", or "onAdFailed" with its message
  const char* msg;
};

class DesktopHostPacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(DesktopHostPacing, HoldsInterstitialsBackButNotVideos) {
  const PacingCase& c = GetParam();
  DesktopHostSettings s;  // the defaults: none in the first 30 s, then at most one a minute
  s.interstitialSeconds = 3;
  // A quarter second is exactly 16 ticks, so the show times set up below are not blurred by frame
  // rounding.
  s.answerDelay = 0.25;
  DesktopHost host(s);
  ASSERT_EQ(host.settings().firstInterstitialSeconds, 30);
  ASSERT_EQ(host.settings().interstitialGapSeconds, 60);
  // The earlier ad is requested one answer delay ahead, so it shows at lastShownAt itself: for 31
  // the request goes out at 30.75 s, already past the first 30 s. Playing 3.35 s then covers the
  // delay-free show, its 3 s and a small margin, which frees the slot again.
  if (c.lastShownAt >= 0) {
    Play(host, c.lastShownAt - 0.25);
    host.CallInt("showWaterFallInterstitialAd", 16);
    Play(host, 0.25 + 3 + 0.1);
    ASSERT_EQ(DrainMethods(host), (Strings{"onAdShow", "onAdClose"}));
  }
  Play(host, c.at - host.time());
  host.CallInt(c.method, 17);
  Play(host, 0.5);
  auto msgs = host.messages().Drain();
  ASSERT_FALSE(msgs.empty());
  EXPECT_EQ(msgs[0].method, c.answer);
  // JSON answers start with a brace and have a message to compare; plain-id answers have none,
  // which is why their row leaves msg empty.
  if (msgs[0].payload.front() == '{') EXPECT_EQ(Payload(msgs[0]).msg, c.msg);
  else EXPECT_EQ(msgs[0].payload, "17") << "the channel bridge's answers carry the plain id";
  const std::string method = c.method;
  // In this table the rewarded calls are the ones with "Reward" in their name, so showFullVideo
  // counts as an interstitial. The expected count adds the earlier ad to this one if it was shown:
  // 2 for the row at 91.2 s, but 1 for the video at 35 s.
  const bool interstitial = method.find("Reward") == std::string::npos;
  EXPECT_EQ(host.interstitialsShown(), (c.lastShownAt >= 0) + (interstitial && std::string(c.answer) == "onAdShow"));
}

// The rows lie close to both limits. After an ad at 31 s the next may come from 91 s on, so 90 is
// held back and 91.2 is served. The names become test names, where GoogleTest does not accept
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopHostPacing,
    ::testing::Values(
        PacingCase{"FirstSecondsHoldInterstitials", "showWaterFallInterstitialAd", -1, 1, "onAdFailed",
                   "paced: too early in the session"},
        PacingCase{"JustBeforeThirtySeconds", "showInterstitialAd", -1, 29.5, "onAdFailed", "paced: too early in the session"},
        PacingCase{"AfterThirtySeconds", "showWaterFallInterstitialAd", -1, 30.2, "onAdShow", "shown"},
        PacingCase{"FullVideosArePacedToo", "showFullVideo", -1, 5, "onAdFailed", "paced: too early in the session"},
        PacingCase{"TheChannelBridgesAreToo", "UShowInterstitialAd", -1, 5, "onAdFailed", ""},
        PacingCase{"WithinAMinuteOfTheLast", "showWaterFallInterstitialAd", 31, 90, "onAdFailed",
                   "paced: too soon after the last interstitial"},
        PacingCase{"AMinuteAfterTheLast", "showNativeInterstitialAd", 31, 91.2, "onAdShow", "shown"},
        PacingCase{"AVideoInTheFirstSeconds", "showWaterFallRewardAd", -1, 1, "onAdShow", "shown"},
        PacingCase{"AVideoRightAfterAnInterstitial", "showRewardVideo", 31, 35, "onAdShow", "shown"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fill rate 1 with both gaps 0 fills every interstitial, one after the other.
TEST(DesktopHost, WithoutGapsEveryInterstitialShows) {
  // Each ad shows 0.3 s after its request and lasts 1 s, so it is gone at 1.3 s, before the next
  // request at 1.5 s. A longer duration would make requests fail on the occupied slot.
  DesktopHostSettings s;
  s.interstitialGapSeconds = 0;
  s.firstInterstitialSeconds = 0;
  s.interstitialSeconds = 1;
  DesktopHost host(s);
  for (int i = 0; i < 5; ++i) {
    host.CallInt("showWaterFallInterstitialAd", 16);
    Play(host, 1.5);
  }
  EXPECT_EQ(host.interstitialsShown(), 5);
}

// A paced request draws nothing from the fill generator: the requests that are served get the same
// fill with or without paced ones between them.
TEST(DesktopHost, PacedRequestsLeaveTheFillOfTheOthersAlone) {
  // A round lasts 2.5 s, so the twelve interstitial requests fall between 0 and 27.5 s and are all
  // held back by the 30 s start limit. A thirteenth would come at 30 s and might be served, which
  // would break the comparison.
  auto videos = [](bool withPaced) {
    DesktopHostSettings s;
    s.fillRate = 0.5;
    s.seed = 3;
    s.videoSeconds = 1;
    DesktopHost host(s);
    Strings out;
    for (int i = 0; i < 12; ++i) {
      if (withPaced) host.CallInt("showWaterFallInterstitialAd", 16);
      Play(host, 0.5);
      // This drops the refusal of the paced request, so that the collected list holds the answers
      // to videos alone.
      host.messages().Drain();
      host.CallInt("showWaterFallRewardAd", 101);
      Play(host, 2);
      for (auto& m : host.messages().Drain()) out.push_back(m.method);
    }
    return out;
  };
  EXPECT_EQ(videos(true), videos(false));
}

// Numbers outside their range move to the nearest limit, 2 to 1 and -1 to 0, while NaN has no
// nearest limit and becomes the default of 5. Each correction logs one warning.
TEST(DesktopHost, OutOfRangeSettingsAreCorrectedWithAWarning) {
  LogCapture log;
  DesktopHostSettings s;
  s.fillRate = 2;
  s.answerDelay = -1;
  s.videoSeconds = std::nan("");
  DesktopHost host(s);
  EXPECT_EQ(host.settings().fillRate, 1);
  EXPECT_EQ(host.settings().answerDelay, 0);
  EXPECT_EQ(host.settings().videoSeconds, 5);
  EXPECT_EQ(log.Count("DesktopHost: setting"), 3);

  // With no delay the answer comes with the first tick.
  host.CallInt("showWaterFallRewardAd", 101);
  host.Tick(kFrame);
  EXPECT_EQ(DrainMethods(host), (Strings{"onAdShow"}));
}

}  // namespace
}  // namespace engine
