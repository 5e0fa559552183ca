// The ad manager's requests: the reward gate, demo and no-host modes, raw requests, the banner
// refresh and the channel start-up, quitting and the host services.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Strings = std::vector<std::string>;

// Most tests get their manager from Started(), which also runs its first frame. Tests that call
// Make and Spawn themselves do so because they must act before that frame, for it is there that
// the manager leaves its no-host mode when a host can be called.
class AdsMgrTest : public AdsFixture {};

// ---------------------------------------------------------------------------------------------
// The rewarded-video gate.

struct GateStep {
  // The enum is unscoped so that the table can write S::Request. A step given as {S::Request}
  // leaves `seconds` at 0, and only Wait reads it.
  enum Kind { Request, Complete, Fail, Wait, Freeze } kind;
  double seconds = 0;
};
// A row is a script of steps and the state expected after the last one; nothing is checked in
// between. `paid` needs one entry for each Request step, dropped requests included, because the
// vectors are compared whole.
struct GateCase {
  const char* name;
  std::vector<GateStep> steps;
  int hostCalls;           // "showWaterFallRewardAd(101)" calls made
  std::vector<int> paid;   // times each request's reward was paid, in request order
  bool openAtEnd;          // isRequestAble after the steps
};

// GoogleTest builds a new fixture, and so a new engine and manager, for each row. No gate state or
// running timer carries over from one row to the next.
class RewardGate : public AdsMgrTest, public ::testing::WithParamInterface<GateCase> {};

// Plays the steps in order against a RecordingHost, which never answers on its own, so a reward is
// paid only by a Complete step. Complete and Fail go through Answer, which also runs one frame, so
// each of them moves the clock on by 1/64 s.
TEST_P(RewardGate, AcceptsDropsAndPays) {
  const GateCase& c = GetParam();
  AdsMgr* m = Started();
  ASSERT_NE(m, nullptr);
  std::vector<int> paid;
  for (const GateStep& s : c.steps) {
    switch (s.kind) {
      case GateStep::Request: {
        // The index is captured by value and the vector by reference. Later requests grow the
        // vector and may move its elements, so a reference to the element itself could dangle by
        // the time the host answers.
        size_t i = paid.size();
        paid.push_back(0);
        m->RequestRewardVideoAd([&paid, i] { ++paid[i]; });
        break;
      }
      case GateStep::Complete: Answer("onAdComplete", Payload("101")); break;
      case GateStep::Fail: Answer("onAdFailed", Payload("101")); break;
      case GateStep::Wait: Seconds(s.seconds); break;
      // The scale stays at 0 for the rest of the steps. A later Wait still runs its frames, but
      // scaled time, which the gate's timer counts, no longer moves.
      case GateStep::Freeze: engine::Time::SetTimeScale(0); break;
    }
  }
  EXPECT_EQ(recording->Count("showWaterFallRewardAd(101)"), c.hostCalls);
  EXPECT_EQ(paid, c.paid);
  EXPECT_EQ(m->isRequestAble, c.openAtEnd);
}

using S = GateStep;
// The older-timer row in numbers: the first request starts a timer at 0 s, its completion at 5 s
// opens the gate, and the second request at about 6 s shuts it again. The first timer ends at 10 s
// and opens it early, so the third request at about 10.2 s reaches the host as call number three.
// Only the first request was answered, hence {1, 0, 0}. The row with two completions shows that a
// completion leaves the reward stored, so a repeated answer pays again.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardGate,
    ::testing::Values(
        GateCase{"SecondRequestWithinTenSecondsIsDropped", {{S::Request}, {S::Wait, 2}, {S::Request}}, 1, {0, 0}, false},
        GateCase{"NineSecondsAreNotEnough", {{S::Request}, {S::Wait, 9}, {S::Request}}, 1, {0, 0}, false},
        GateCase{"TheTimerReopensAfterTenSeconds", {{S::Request}, {S::Wait, 10.1}, {S::Request}}, 2, {0, 0}, false},
        GateCase{"AnEarnedRewardReopensAtOnce", {{S::Request}, {S::Complete}, {S::Request}}, 2, {1, 0}, false},
        GateCase{"AFailedVideoKeepsTheGateShut", {{S::Request}, {S::Fail}, {S::Request}}, 1, {0, 0}, false},
        GateCase{"TwoCompletionsPayTwice", {{S::Request}, {S::Complete}, {S::Complete}}, 1, {2}, true},
        GateCase{"ANewRequestReplacesTheArmedReward",
                 {{S::Request}, {S::Complete}, {S::Request}, {S::Complete}}, 2, {1, 1}, true},
        // The first timer still runs when the second request is made; its end releases the gate.
        GateCase{"AnOlderTimerReleasesALaterRequest",
                 {{S::Request}, {S::Wait, 5}, {S::Complete}, {S::Wait, 1}, {S::Request}, {S::Wait, 4.2}, {S::Request}},
                 3, {1, 0, 0}, false},
        GateCase{"TheTimerStandsStillAtTimeScaleZero", {{S::Request}, {S::Freeze}, {S::Wait, 20}, {S::Request}}, 1, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An accepted request with a host leaves three traces before any answer: the continuation stored
// under the placement number, the shut gate and the running flag. The last check tells this path
// from the no-host one, which logs the closing line at once.
TEST_F(AdsMgrTest, TheRewardRequestLogsAndStoresUnderPlacement101) {
  AdsMgr* m = Started();
  m->RequestRewardVideoAd([] {});
  EXPECT_TRUE(log.Contains("KX+观看激励视频"));
  EXPECT_TRUE(m->onAdCompleteDic.count(101));
  EXPECT_FALSE(m->isRequestAble);
  EXPECT_TRUE(m->isRunning);
  EXPECT_FALSE(log.Contains("KX+激励视频关闭")) << "with a host the video is not closed locally";
}

// ---------------------------------------------------------------------------------------------
// Without host: a demo build, the "none" host, and before start.

TEST_F(AdsMgrTest, ADemoBuildCompletesEverythingAtOnceAndCallsNothing) {
  // The demo flag has to be set between Spawn and the first frame, because the manager settles its
  // mode when it starts. The empty call list therefore also proves that start-up did not ask for
  // the channel.
  Make();
  AdsMgr* m = Spawn();
  m->isDemoAPK = true;
  Frames(1);
  int reward = 0, closes = 0;
  m->RequestRewardVideoAd([&] { ++reward; });
  m->RequestRewardVideoAd([&] { ++reward; });
  EXPECT_EQ(reward, 2) << "a demo build has no gate";
  m->RequestNativeInterstitialAd([&] { ++closes; });
  m->RequestNativeInterstitialAd2([&] { ++closes; });
  m->RequestNativeInterstitialAd3([&] { ++closes; });
  m->RequestWaterFallPatchAd(m->m_PatchAdParam3, [&] { ++closes; });
  EXPECT_EQ(closes, 4);
  m->RequestAds(AdsMgr::AdsType::ShowBanner, 1);
  m->ShowToast("x");
  m->ShowPrivacyDialog(0);
  m->Jump(3);
  EXPECT_EQ(m->GetChannel(), "");
  // Longer than the 15 s banner period, so a refresh that still ran in a demo build would show up
  // in the log checks below.
  Seconds(20);
  EXPECT_TRUE(m->isEditor);
  EXPECT_EQ(recording->calls, Strings{}) << "a demo build never calls the host";
  EXPECT_FALSE(log.Contains("OnAdRequest------")) << "not even the banner refresh";
  EXPECT_FALSE(log.Contains("ShowToast"));
}

// Every request here runs its continuation inside the call, so no frame is needed before the
// counts are checked. Nothing is put in the maps on this path, which is why both are empty at the
// end. `recording` is null with this host and must not be used.
TEST_F(AdsMgrTest, WithTheNoneHostEveryRequestCompletesAtOnce) {
  AdsMgr* m = Started("none");
  EXPECT_TRUE(m->isEditor) << "no host to call: the manager stays in no-host mode";
  EXPECT_EQ(m->ao, nullptr);
  int reward = 0, closes = 0;
  m->RequestRewardVideoAd([&] { ++reward; });
  EXPECT_EQ(reward, 1);
  EXPECT_TRUE(log.Contains("KX+激励视频关闭"));
  EXPECT_TRUE(m->isRequestAble) << "the appended step reopens the gate";
  m->RequestRewardVideoAd([&] { ++reward; });
  EXPECT_EQ(reward, 2);
  m->RequestNativeInterstitialAd([&] { ++closes; });
  m->RequestNativeInterstitialAd(nullptr);  // no callback: nothing to run, nothing breaks
  m->RequestWaterFallPatchAd(m->m_PatchAdParam1, [&] { ++closes; });
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(log.Contains("显示插屏1"));
  EXPECT_TRUE(log.Contains("显示贴片10001"));
  EXPECT_TRUE(log.Contains("关闭贴片10001"));
  EXPECT_TRUE(m->onAdCompleteDic.empty());
  EXPECT_TRUE(m->onAdCloseDic.empty());
}

// Without a frame after Spawn the manager has not yet taken up the installed host. Requests made
// this early finish locally instead of waiting for an answer that could not come, and a raw
// request is logged but not passed on.
TEST_F(AdsMgrTest, BeforeStartRequestsCompleteLocallyEvenWithAHost) {
  Make();
  AdsMgr* m = Spawn();  // not started yet
  int reward = 0, closes = 0;
  m->RequestRewardVideoAd([&] { ++reward; });
  m->RequestNativeInterstitialAd2([&] { ++closes; });
  m->RequestAds(AdsMgr::AdsType::ShowWaterFallBanner, 1200);
  EXPECT_EQ(reward, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(log.Contains("OnAdRequest------Type: ShowWaterFallBanner Param: 1200"));
  EXPECT_EQ(recording->calls, Strings{});
}

// ---------------------------------------------------------------------------------------------
// Raw requests.

struct KindCase {
  // Cast to AdsType as it stands, so the table can also hold values outside the enum. For those
  // the log prints the bare number, and `name` holds that number as text.
  int type;
  const char* name;
  const char* call;  // the host call, or "" for none
};
class RawRequest : public AdsMgrTest, public ::testing::WithParamInterface<KindCase> {};

// The channel query and the start-up log lines are cleared first, because the test expects exactly
// one log entry and at most one host call. The line is logged for kinds that have no host method
// too.
TEST_P(RawRequest, LogsAtErrorLevelThenCallsTheKindsMethod) {
  const KindCase& c = GetParam();
  AdsMgr* m = Started();
  recording->calls.clear();
  log.Clear();
  m->RequestAds(static_cast<AdsMgr::AdsType>(c.type), 7);
  std::string line = std::string("OnAdRequest------Type: ") + c.name + " Param: 7";
  ASSERT_EQ(log.entries().size(), 1u) << log.Text();
  EXPECT_EQ(log.entries()[0].message, line);
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(recording->calls, std::string(c.call).empty() ? Strings{} : Strings{c.call});
}

// ShowSplashAd is the one kind that reaches the host without its parameter, though the log line
// still shows the 7. GoogleTest allows only letters, digits and underscores in case names, so -1
// becomes "Negative". "21" begins with a character not above '9' and becomes "OutOfRange", while
// the real kinds begin with a letter and keep their names.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RawRequest,
    ::testing::Values(KindCase{0, "Null", ""}, KindCase{1, "ShowBanner", "showBanner(7)"},
                      KindCase{2, "CloseBanner", "closeBanner(7)"},
                      KindCase{3, "ShowNativeBanner", "showNativeBanner(7)"},
                      KindCase{4, "CloseNativeBanner", "closeNativeBanner(7)"},
                      KindCase{5, "ShowInterstitialAd", "showInterstitialAd(7)"},
                      KindCase{6, "ShowReward", "showRewardVideo(7)"},
                      KindCase{7, "ShowFullScreenVideo", "showFullVideo(7)"},
                      KindCase{8, "ShowNativeInterstitialAd", "showNativeInterstitialAd(7)"},
                      KindCase{9, "ShowSplashAd", "showSplashAd()"},
                      KindCase{10, "ShowMultipleNativeInterstitialAd", "showMultipleNativeInterstitialAd(7)"},
                      KindCase{11, "ShowNativePatch", "showNativePatch(7)"},
                      KindCase{12, "CloseNativePatch", "closeNativePatch(7)"},
                      KindCase{13, "ShowWaterFallBanner", "showWaterFallBannerAd(7)"},
                      KindCase{14, "CloseWaterFallBanner", "closeWaterFallBannerAd(7)"},
                      KindCase{15, "ShowWaterFallInterstitialAd", "showWaterFallInterstitialAd(7)"},
                      KindCase{16, "ShowWaterFallReward", "showWaterFallRewardAd(7)"},
                      KindCase{17, "ShowWaterFallPatch", "showWaterFallPatchAd(7)"},
                      KindCase{18, "CloseWaterFallPatch", "closeWaterFallPatchAd(7)"},
                      KindCase{19, "ShowWaterFallFloatIconAd", "showWaterFallFloatIconAd(7)"},
                      KindCase{20, "CloseWaterFallFloatIconAd", "closeWaterFallFloatIconAd(7)"},
                      KindCase{21, "21", ""}, KindCase{-1, "-1", ""}),
    [](const auto& info) { return std::string(info.param.type < 0 ? "Negative" : info.param.name[0] <= '9' ? "OutOfRange" : info.param.name); });

// ---------------------------------------------------------------------------------------------
// Placements, interstitials, patches and the float icon.

TEST_F(AdsMgrTest, PlacementDefaultsSurviveTheAuthoredTemplate) {
  Make();
  AdsMgr* m = Spawn();
  // Other tests and the host's answers rely on these numbers as map keys. The last two patches are
  // 100010 and 100011, with six digits, so a patch's number cannot be worked out as 10000 plus its
  // index.
  std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
      {m->m_BannerAdParam1, 1200},       {m->m_BannerAdParam2, 1300},     {m->m_InterstitialAdParam, 16},
      {m->m_InterstitialAdParam2, 17},   {m->m_InterstitialAdParam3, 18}, {m->m_FullScreenAdParam, 1001},
      {m->m_PatchAdParam1, 10001},       {m->m_PatchAdParam2, 10002},     {m->m_PatchAdParam3, 10003},
      {m->m_PatchAdParam4, 10004},       {m->m_PatchAdParam5, 10005},     {m->m_PatchAdParam6, 10006},
      {m->m_PatchAdParam7, 10007},       {m->m_PatchAdParam8, 10008},     {m->m_PatchAdParam9, 10009},
      {m->m_PatchAdParam10, 100010},     {m->m_PatchAdParam11, 100011},   {m->m_RewardVideoAdParam, 101},
      {m->m_FloatIconAdParam, 1400}};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i].first, expected[i].second) << "row " << i;
  EXPECT_FALSE(m->isDemoAPK);
  EXPECT_FALSE(m->isWin);
  EXPECT_FALSE(m->tdDataItems.empty()) << "the template authors the analytics events";
}

struct InterstitialCase {
  // A pointer to the member function lets one test body drive all three requests; they differ only
  // in placement and log text.
  void (AdsMgr::*request)(AdsMgr::Action);
  int placement;
  const char* logText;
};
class Interstitials : public AdsMgrTest, public ::testing::WithParamInterface<InterstitialCase> {};

// The continuation is stored under its placement in the close map and in the failure map, so
// whichever answer the host sends lets the game go on. The request itself must not run it.
TEST_P(Interstitials, StoreTheContinuationInBothMapsAndAskTheHost) {
  const InterstitialCase& c = GetParam();
  AdsMgr* m = Started();
  int runs = 0;
  (m->*c.request)([&] { ++runs; });
  EXPECT_TRUE(log.Contains(c.logText));
  EXPECT_EQ(recording->Count("showWaterFallInterstitialAd(" + std::to_string(c.placement) + ")"), 1);
  ASSERT_TRUE(m->onAdCloseDic.count(c.placement));
  ASSERT_TRUE(m->onAdFailedDic.count(c.placement));
  EXPECT_EQ(runs, 0) << "nothing runs before the host answers";
  Answer("onAdClose", Payload(std::to_string(c.placement), "120"));
  EXPECT_EQ(runs, 1);
  // A request without continuation replaces the stored one with nothing.
  (m->*c.request)(nullptr);
  // Both answers are sent because either map could still hold the first continuation. If the close
  // had left a copy in the failure map and the empty request had not replaced it, `runs` would
  // reach 2 here.
  Answer("onAdFailed", Payload(std::to_string(c.placement), "120"));
  Answer("onAdClose", Payload(std::to_string(c.placement), "120"));
  EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Three, Interstitials,
                         ::testing::Values(InterstitialCase{&AdsMgr::RequestNativeInterstitialAd, 16, "显示插屏1"},
                                           InterstitialCase{&AdsMgr::RequestNativeInterstitialAd2, 17, "显示插屏2"},
                                           InterstitialCase{&AdsMgr::RequestNativeInterstitialAd3, 18, "显示插屏3"}));

// The call list is compared whole and in order, so it starts with the channel query from start-up.
// Closing a patch from the game leaves its continuation stored: the host's later close answer runs
// it, and that uses it up, so the second answer finds nothing. This differs from the reward, which
// stays stored after a completion.
TEST_F(AdsMgrTest, PatchAdsAndTheFloatIcon) {
  AdsMgr* m = Started();
  int closes = 0;
  m->RequestWaterFallPatchAd(m->m_PatchAdParam10, [&] { ++closes; });
  m->ClosePatchAd(m->m_PatchAdParam10);
  m->ShowFloatIcon();
  m->CloseFloatIcon();
  EXPECT_EQ(recording->calls, (Strings{"getChannel()", "showWaterFallPatchAd(100010)", "closeWaterFallPatchAd(100010)",
                                       "showWaterFallFloatIconAd(1400)", "closeWaterFallFloatIconAd(1400)"}));
  for (const char* line : {"显示贴片100010", "关闭贴片100010", "打开悬浮icon", "关闭悬浮icon"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_EQ(closes, 0) << "closing from the game sends no answer";
  Answer("onAdClose", Payload("100010", "80"));
  Answer("onAdClose", Payload("100010", "80"));
  EXPECT_EQ(closes, 1);
}

// ---------------------------------------------------------------------------------------------
// Start-up by channel, and the banner refresh.

Strings XiaomiInits() {
  // Each entry follows the recorder's form method(adId,openId,param,limit), so an empty openId
  // shows as two commas in a row. The order counts, because the test compares the whole list.
  Strings v = {"initWaterFallBannerAd(Banner1,15735,1200,-1)"};
  // All eleven patches share the ad id "Patch1" and are told apart only by their placement number.
  for (int p : {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 100010, 100011})
    v.push_back("initWaterFallPatchAd(Patch1,," + std::to_string(p) + ",-1)");
  v.push_back("initWaterFallRewardAd(RewardVideo1,,101,-1)");
  v.push_back("initWaterFallFloatIconAd(Float,,1400,-1)");
  v.push_back("initWaterFallInterstitialAd(Insert1,,16,-1)");
  v.push_back("initWaterFallInterstitialAd(Insert2,,17,-1)");
  return v;
}

struct ChannelCase {
  const char* channel;
  bool initialises;
};
class Channels : public AdsMgrTest, public ::testing::WithParamInterface<ChannelCase> {};

// Walks one clock through start-up, the showing at 3 s and two refreshes, checking just before and
// just after each moment. The margins of 0.1 to 0.2 s leave room for the frame step and for the
// frame already run by Started.
TEST_P(Channels, InitialiseOnlyOnXiaomiAndRefreshTheBannerEvery15Seconds) {
  const ChannelCase& c = GetParam();
  AdsMgr* m = Started("recording", c.channel);
  EXPECT_FALSE(m->isEditor);
  EXPECT_EQ(m->channel, c.channel);
  EXPECT_EQ(recording->Starting("init"), c.initialises ? XiaomiInits() : Strings{});
  EXPECT_EQ(log.Contains("初始化广告"), c.initialises);

  Seconds(2.9);
  EXPECT_EQ(recording->Starting("showWaterFall"), Strings{}) << "nothing before 3 s";
  Seconds(0.2);
  // The float icon comes before the banner, and the comparison keeps that order.
  const Strings atThree = {"showWaterFallFloatIconAd(1400)", "showWaterFallBannerAd(1200)"};
  EXPECT_EQ(recording->Starting("showWaterFall"), c.initialises ? atThree : Strings{});
  if (c.initialises) {
    EXPECT_TRUE(log.Contains("显示悬浮icon"));
    EXPECT_TRUE(log.Contains("打开悬浮icon"));
  }

  // The refresh counts from the last showing: from start, or from 3 s on "xiaomi".
  double first = c.initialises ? 18 : 15;
  // 3.1 s have been run so far, so this stops 0.2 s short of the first refresh: on "xiaomi" 18 -
  // 3.3 = 14.7 s more, to 17.8 s, and elsewhere 11.7 s more, to 14.8 s. The next 0.4 s cross the
  // mark, and the 15 s after that cross the following one at 33 s or 30 s.
  Seconds(first - 3.1 - 0.2);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), c.initialises ? 1 : 0);
  Seconds(0.4);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), c.initialises ? 2 : 1);
  Seconds(15);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), c.initialises ? 3 : 2);
  // Only the banner is refreshed; the float icon keeps its single showing from 3 s.
  EXPECT_EQ(recording->Count("showWaterFallFloatIconAd(1400)"), c.initialises ? 1 : 0);
  EXPECT_TRUE(log.Contains("15")) << "the period is logged";
}

INSTANTIATE_TEST_SUITE_P(Table, Channels,
                         ::testing::Values(ChannelCase{"xiaomi", true}, ChannelCase{"desktop", false},
                                           ChannelCase{"oppo", false}, ChannelCase{"", false}),
                         [](const auto& info) {
                           // GoogleTest rejects an empty case name, so the empty channel needs one
                           // of its own.
                           return std::string(*info.param.channel ? info.param.channel : "Empty");
                         });

// The log is cleared after start-up so that the messages of CloseBanner can be compared whole and
// in order. The host is told to close the banner and the refresh flag is dropped in the same call.
TEST_F(AdsMgrTest, PausingTheBannerStopsTheRefreshUntilItIsShownAgain) {
  AdsMgr* m = Started();
  log.Clear();
  m->CloseBanner(m->m_BannerAdParam1);
  EXPECT_EQ(recording->Count("closeWaterFallBannerAd(1200)"), 1);
  EXPECT_FALSE(m->isRefreshBanner1);
  std::vector<std::string> lines;
  for (auto& en : log.entries()) lines.push_back(en.message);
  EXPECT_EQ(lines, (Strings{"True", "刷新banner", "1200", "OnAdRequest------Type: CloseWaterFallBanner Param: 1200",
                            "关闭banner1200"}));
  // More than two refresh periods, so a timer that only skipped one round would be caught as well.
  Seconds(31);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), 0);

  m->ShowBanner(m->m_BannerAdParam1);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), 1);
  EXPECT_TRUE(m->isRefreshBanner1);
  // Checked before another frame runs. Showing the banner restarts the count, so the next refresh
  // is a full 15 s away however long the pause lasted.
  EXPECT_EQ(m->bannerRefreshCurTime1, 0);
  Seconds(15.1);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), 2);
}

// Frames go on at scale 0 but add nothing to the timer. The single showing after 15.1 s at normal
// scale proves that none of the 40 s was counted: otherwise the banner would have been refreshed
// at once.
TEST_F(AdsMgrTest, TheBannerTimerStandsStillAtTimeScaleZero) {
  Started();
  engine::Time::SetTimeScale(0);
  Seconds(40);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), 0);
  engine::Time::SetTimeScale(1);
  Seconds(15.1);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), 1);
}

// ---------------------------------------------------------------------------------------------
// Quitting.

struct QuitCase {
  const char* name;
  bool demo;
  const char* host;
  bool byPlatform;
  bool quits;              // the application quits here
  bool asksHost;           // "onQuitGame()" goes to the host
  const char* errorLine;   // logged at error level, or ""
};
class Quitting : public AdsMgrTest, public ::testing::WithParamInterface<QuitCase> {};

// The flags are set before the first frame so that start-up already sees the demo mode. With the
// "none" host there is no recorder, hence the null check.
TEST_P(Quitting, QuitsHereOrThroughTheHost) {
  const QuitCase& c = GetParam();
  Make(c.host);
  AdsMgr* m = Spawn();
  m->isDemoAPK = c.demo;
  m->isQuitByPlatform = c.byPlatform;
  Frames(1);
  m->Quit();
  EXPECT_EQ(e().quitRequested(), c.quits);
  if (recording) {
    EXPECT_EQ(recording->Count("onQuitGame()"), c.asksHost ? 1 : 0);
  }
  // An empty `errorLine` expects the message to be missing altogether, not merely to have another
  // ending.
  EXPECT_EQ(log.Contains("onQuitGame===>>>"), *c.errorLine != 0);
  if (*c.errorLine) {
    EXPECT_TRUE(log.Contains(c.errorLine));
  }
}

// The rows give the order of the decision: a demo build quits here even when the platform should
// do it, and a present host is asked only when isQuitByPlatform is set. The remaining cases quit
// here. The ending False or True in the logged line follows isQuitByPlatform.
INSTANTIATE_TEST_SUITE_P(
    Table, Quitting,
    ::testing::Values(QuitCase{"DemoQuits", true, "recording", true, true, false, ""},
                      QuitCase{"HostEndsTheApplication", false, "recording", true, false, true, ""},
                      QuitCase{"HostButNotByPlatformQuitsHere", false, "recording", false, true, false, ""},
                      QuitCase{"NoHostQuitsHere", false, "none", false, true, false, "onQuitGame===>>>False"},
                      // No host to end the application: it quits here rather than not at all.
                      QuitCase{"NoHostByPlatformStillQuits", false, "none", true, true, false, "onQuitGame===>>>True"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each round makes a new engine, since a quit request belongs to the engine and would otherwise
// carry over. The input service is fetched after Make for the same reason. The key comes at 0.5 s,
// well inside the second that is run.
TEST_F(AdsMgrTest, TheBackKeyQuitsOnlyWhenAuthoredTo) {
  for (bool authored : {false, true}) {
    Make();
    AdsMgr* m = Spawn();
    m->isUpdateToQuit = authored;
    auto& script = e().Service<engine::ScriptedInput>();
    std::string error;
    ASSERT_TRUE(script.Parse(R"({"t": 0.5, "key": "back"})", error)) << error;
    Seconds(1);
    EXPECT_EQ(e().quitRequested(), authored);
  }
}

// ---------------------------------------------------------------------------------------------
// Host services.

TEST_F(AdsMgrTest, HostServicesCallTheHostAndLog) {
  AdsMgr* m = Started();
  recording->calls.clear();
  m->ShowToast("你好");
  m->ShowPrivacyDialog(0);
  m->ShowPrivacyDialog(1);
  m->Jump(3);
  m->RealName();
  EXPECT_EQ(m->getWaterFallSetting(4, 5), "waterfall 4/5");
  // The overload with a list of ids goes through the host's array call, which the recorder writes
  // as ids joined by "|" in brackets.
  m->InitializeAds("initWaterFallPatchAd", Strings{"a", "b"}, "o", 9, -1);
  EXPECT_EQ(recording->calls, (Strings{"showToast(你好)", "showPrivacyDialog(0)", "showPrivacyDialog(1)", "jump(3)",
                                       "verified()", "getWaterFallSetting(4,5)", "initWaterFallPatchAd([a|b],o,9,-1)"}));
  EXPECT_TRUE(log.Contains("ShowToast你好"));
  EXPECT_TRUE(log.Contains("隐私政策0"));
  EXPECT_TRUE(log.Contains("隐私政策1"));
}

// Services that return text give an empty string when there is no host, so callers need not test
// for one first.
TEST_F(AdsMgrTest, WithoutHostTheServicesOnlyLog) {
  AdsMgr* m = Started("none");
  m->ShowToast("t");
  m->ShowPrivacyDialog(1);
  m->Jump(3);
  m->RealName();
  EXPECT_EQ(m->getWaterFallSetting(1, 2), "");
  EXPECT_EQ(m->GetChannel(), "");
  EXPECT_TRUE(log.Contains("ShowToastt"));
  EXPECT_TRUE(log.Contains("隐私政策1"));
}

// The empty action comes due at 1 s, inside the first wait, so a failure to allow for it would
// show before the counted action is due at 2 s.
TEST_F(AdsMgrTest, CorActionRunsAfterScaledSeconds) {
  AdsMgr* m = Started();
  int runs = 0;
  m->StartCoroutine(m->CorAction([&] { ++runs; }, 2));
  m->StartCoroutine(m->CorAction(nullptr, 1));  // an empty action is allowed
  Seconds(1.9);
  EXPECT_EQ(runs, 0);
  Seconds(0.2);
  EXPECT_EQ(runs, 1);
}

// Clear is not limited to the manager's own data. The int and the string written here stand for
// whatever else the game keeps in PlayerPrefs, and both are lost.
TEST_F(AdsMgrTest, ClearErasesTheWholeStore) {
  AdsMgr* m = Started();
  engine::PlayerPrefs::SetInt("RiddleLevel", 7);
  engine::PlayerPrefs::SetString("Mute", "1");
  m->Clear();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("RiddleLevel"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Mute"));
}

// ---------------------------------------------------------------------------------------------
// One instance.

TEST_F(AdsMgrTest, OneInstanceNamedSDKManagerSurvivesSceneLoads) {
  Make();
  AdsMgr* first = Spawn();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AdsMgr::ins.get(), first);
  EXPECT_EQ(first->gameObject()->name, "SDKManager");
  EXPECT_EQ(first->gameObject()->scene(), &e().persistentScene());

  engine::GameObject* copy = engine::GameObject::Create("Another");
  // The object is destroyed inside AddComponent, after which the raw pointer `copy` dangles. Only
  // the Ref can still be asked whether it exists.
  engine::Ref<engine::GameObject> copyRef(copy);
  copy->AddComponent<AdsMgr>();
  EXPECT_FALSE(copyRef) << "a later copy destroys its object at once";
  EXPECT_EQ(AdsMgr::ins.get(), first);
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("SDKManager"), first->gameObject());

  // Destroying the manager empties `ins` at once, and that is what lets the next component
  // register and rename its object instead of destroying it.
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(AdsMgr::ins);
  engine::GameObject* next = engine::GameObject::Create("Next");
  AdsMgr* second = next->AddComponent<AdsMgr>();
  EXPECT_EQ(AdsMgr::ins.get(), second) << "once the first is gone a new one takes over";
  EXPECT_EQ(next->name, "SDKManager");
}

// `ins` is static and would outlive the engine, so it has to be empty again once the old engine is
// gone. Pointers to a manager from before a Make are invalid after it.
TEST_F(AdsMgrTest, EveryEngineStartsWithoutAManager) {
  Make();
  Spawn();
  EXPECT_TRUE(AdsMgr::ins);
  Make();
  EXPECT_FALSE(AdsMgr::ins);
}

// The second answer needs no new request, because a reward stays stored after it is paid. Only the
// missing owner stops the payment, which keeps a late answer from running a lambda that refers to
// a destroyed object.
TEST_F(AdsMgrTest, OwnedByDropsAContinuationWhoseOwnerIsGone) {
  AdsMgr* m = Started();
  engine::GameObject* game = engine::GameObject::Create("Game");
  int paid = 0;
  m->RequestRewardVideoAd(AdsMgr::OwnedBy(game, [&] { ++paid; }));
  Answer("onAdComplete", Payload("101"));
  EXPECT_EQ(paid, 1);
  engine::Object::DestroyImmediate(game);
  Answer("onAdComplete", Payload("101"));
  EXPECT_EQ(paid, 1) << "a repeated completion after the game left pays nothing";
  EXPECT_TRUE(m->isRequestAble) << "the gate still reopens";
}

}  // namespace
}  // namespace adstest
