// The two channel variants of the ad manager, AdsMgr1 and open::AdsMgr, placed in a scene in
// place of the usual manager: their start-up, timers, requests and answers, and the rule that only
// one ad manager answers to "SDKManager" at a time.
#include <gtest/gtest.h>

#include "ads/AdsMgr1.h"
#include "ads/OpenAdsMgr.h"
#include "engine/content/Loader.h"
#include "engine/core/Time.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Strings = std::vector<std::string>;
using json = nlohmann::json;

// Drives each ad manager variant from both sides: its request methods and timers are called or
// left to run, and the host's answers are sent back in through Answer. A test builds a fresh world
// with a chosen host and channel, places one manager, lets a frame pass, then moves time on in
// seconds. What the manager did is read from the recording host's ordered list of calls, from the
// log and from counters raised by the continuations it was given. The parameterised suites derive
// from this class, so they share its start-up helpers. The channel has to be set before the
// manager is placed, because the start-up calls depend on it.
class VariantMgrTest : public AdsFixture {
 protected:
  // Place comes after Make, so the manager starts with the host and channel already set. The frame
  // that follows lets start-up finish before a test looks at the calls. A null return means that
  // no object was placed or that it holds no AdsMgr1. Many tests pass "vivo", because there
  // start-up records nothing but getChannel() and the later calls are easy to count.
  AdsMgr1* StartedMgr1(const std::string& channel = "xiaomi", const std::string& host = "recording") {
    Make(host, channel);
    engine::GameObject* go = Place("AdsMgr1");
    Frames(1);
    return go ? go->GetComponent<AdsMgr1>() : nullptr;
  }

  // The fields are taken by value, and isEditor is written into them last, so the argument wins
  // over an isEditor entry in the caller's JSON. It has to be among the fields at placing, since
  // in editor mode the manager does not call the host even during start-up.
  open::AdsMgr* StartedOpen(bool isEditor, const std::string& channel = "oppo", json fields = json::object()) {
    Make("recording", channel);
    fields["isEditor"] = isEditor;
    engine::GameObject* go = Place("open.AdsMgr", fields);
    Frames(1);
    return go ? go->GetComponent<open::AdsMgr>() : nullptr;
  }
};

// ---------------------------------------------------------------------------------------------
// AdsMgr1.

TEST_F(VariantMgrTest, AdsMgr1TakesTheReceiverNameAndInitialisesXiaomiWithoutAReward) {
  AdsMgr1* m = StartedMgr1("xiaomi");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(AdsMgr1::ins.get(), m);
  EXPECT_EQ(m->gameObject()->name, "SDKManager");
  // The helper places AdsMgr1 with no fields, so this value comes from the class and its start-up,
  // unlike open::AdsMgr, whose tests choose the mode themselves.
  EXPECT_FALSE(m->isEditor);
  EXPECT_EQ(m->channel, "xiaomi");
  // The whole list is compared, so an extra call, a missing one or a changed order fails. That is
  // also how the absence of a reward initialisation is checked.
  EXPECT_EQ(recording->calls, (Strings{"getChannel()", "initWaterFallBannerAd(Banner1,15756,1200,-1)",
                                       "initWaterFallPatchAd(Patch1,,10001,-1)",
                                       "initWaterFallFloatIconAd(Float,,1400,-1)",
                                       "initWaterFallInterstitialAd(Insert1,,16,-1)",
                                       "initWaterFallInterstitialAd(Insert2,,17,-1)"}));
}

// On every channel the banner and the float icon are asked for 3 seconds after start, and the
// banner again every 10 seconds from then on.
class AdsMgr1Channels : public VariantMgrTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AdsMgr1Channels, ShowTheBannerAndIconAfterThreeSecondsThenEveryTen) {
  AdsMgr1* m = StartedMgr1(GetParam());
  ASSERT_NE(m, nullptr);
  // Steps of 2.9 s and 0.2 s bracket the 3 s mark: nothing is shown at 2.9 s and both requests are
  // there at 3.1 s. The margin of 0.1 s on either side keeps frame rounding from deciding the
  // result.
  Seconds(2.9);
  EXPECT_TRUE(recording->Starting("showWaterFall").empty());
  Seconds(0.2);
  EXPECT_TRUE(log.Contains("KX延迟请求banner"));
  EXPECT_EQ(recording->Starting("showWaterFall"),
            (Strings{"showWaterFallBannerAd(1200)", "showWaterFallFloatIconAd(1400)"}));
  Seconds(20.2);  // to 23.3 s: banners at 13 s and 23 s
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1200)"), 3);
  EXPECT_EQ(recording->Count("showWaterFallFloatIconAd(1400)"), 1);
  // The comparison is with the whole message, so a longer log line that merely contains 10 is
  // accepted.
  for (auto& entry : log.entries()) EXPECT_NE(entry.message, "10") << "the refresh period is not logged";
}

INSTANTIATE_TEST_SUITE_P(Table, AdsMgr1Channels, ::testing::Values("xiaomi", "oppo", "desktop"));

TEST_F(VariantMgrTest, AdsMgr1OtherChannelsInitialiseNothing) {
  StartedMgr1("vivo");
  EXPECT_EQ(recording->calls, Strings{"getChannel()"});
}

// Pausing stops the repeated refresh but not the one delayed request from start-up. That request
// still goes out at 3 s, with the placement stored by the pause, 1300 instead of the 1200 seen on
// the other channels.
TEST_F(VariantMgrTest, AdsMgr1PausingTheBannerStoresItsPlacementAndStopsTheRefresh) {
  AdsMgr1* m = StartedMgr1("vivo");
  m->OnUpdateBannerPaused(true, 1300);
  EXPECT_EQ(recording->calls.back(), "closeWaterFallBannerAd(1300)");
  EXPECT_EQ(m->m_BannerAdParam, 1300);
  EXPECT_FALSE(m->isRefreshBanner);
  EXPECT_TRUE(log.Contains("banner"));
  Seconds(3.1);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1300)"), 1) << "the delayed banner uses the stored placement";
  // Paused again after the delayed request, so the next 30 s, long enough for about three
  // refreshes, begin in a known paused state whatever that request did. The count staying at 1
  // shows that none was sent.
  m->OnUpdateBannerPaused(true, 1300);
  Seconds(30);
  EXPECT_EQ(recording->Count("showWaterFallBannerAd(1300)"), 1) << "no refresh while paused";
}

TEST_F(VariantMgrTest, AdsMgr1HasNoRewardGate) {
  AdsMgr1* m = StartedMgr1("vivo");
  int first = 0, second = 0;
  // Both requests use placement 101, and the manager holds one continuation for it. The second
  // request overwrites the first, and an answer does not remove the entry, so two completions give
  // first = 0 and second = 2.
  m->RequestRewardVideoAd([&] { ++first; });
  m->RequestRewardVideoAd([&] { ++second; });
  EXPECT_EQ(recording->Count("showWaterFallRewardAd(101)"), 2) << "both requests reach the host";
  Answer("onAdComplete", Payload("101"));
  Answer("onAdComplete", Payload("101"));
  EXPECT_EQ(first, 0) << "the second request replaced the first";
  EXPECT_EQ(second, 2) << "the reward stays armed";
}

// Interstitials keep their continuation for the close only; a failure runs nothing.
struct InterstitialCase {
  const char* name;
  std::vector<const char*> answers;
  // Expected number of continuation runs after all the answers have been delivered in order.
  int runs;
};
class AdsMgr1Interstitials : public VariantMgrTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(AdsMgr1Interstitials, RunTheirContinuationOnCloseOnly) {
  const InterstitialCase& c = GetParam();
  for (int placement : {16, 17}) {
    // Each placement gets its own world and its own counter, so entries left armed for 16 cannot
    // affect the pass for 17.
    AdsMgr1* m = StartedMgr1("vivo");
    int runs = 0;
    if (placement == 16) m->RequestNativeInterstitialAd([&] { ++runs; });
    else m->RequestNativeInterstitialAd2([&] { ++runs; });
    EXPECT_EQ(recording->Count("showWaterFallInterstitialAd(" + std::to_string(placement) + ")"), 1);
    EXPECT_TRUE(log.Contains(placement == 16 ? "显示插屏1" : "显示插屏2"));
    for (const char* answer : c.answers) Answer(answer, Payload(std::to_string(placement), "120"));
    EXPECT_EQ(runs, c.runs) << placement;
    // Looked up with count, because operator[] would insert the very entry whose absence is being
    // checked.
    EXPECT_FALSE(m->onAdFailedDic.count(placement));
  }
}

// ClosedTwice expects 1 because the close entry is used up by the first close. FailedThenClosed
// also expects 1: the failure runs nothing and leaves the close entry in place for the answer
// after it.
INSTANTIATE_TEST_SUITE_P(Table, AdsMgr1Interstitials,
                         ::testing::Values(InterstitialCase{"Failed", {"onAdFailed"}, 0},
                                           InterstitialCase{"Closed", {"onAdClose"}, 1},
                                           InterstitialCase{"ClosedTwice", {"onAdClose", "onAdClose"}, 1},
                                           InterstitialCase{"FailedThenClosed", {"onAdFailed", "onAdClose"}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VariantMgrTest, AdsMgr1ShowsItsOnePatchPlacement) {
  AdsMgr1* m = StartedMgr1("vivo");
  int closes = 0;
  m->RequestWaterFallPatchAd([&] { ++closes; });
  EXPECT_EQ(recording->Count("showWaterFallPatchAd(10001)"), 1);
  EXPECT_TRUE(log.Contains("显示贴片10001"));
  Answer("onAdClose", Payload("10001", "80"));
  EXPECT_EQ(closes, 1);
}

TEST_F(VariantMgrTest, AdsMgr1ToastsAFailedVideoWithoutTheSharedManagersLog) {
  StartedMgr1("vivo");
  Answer("onAdFailed", Payload("101"));
  EXPECT_EQ(recording->Count("showToast(暂无广告资源)"), 1);
  EXPECT_FALSE(log.Contains("ShowToast"));
}

// With the host "none" the continuations run inside the request calls themselves: four requests
// give four runs without a single Answer. The channel reads as empty although "vivo" was
// configured, so code that depends on the channel must accept an empty string.
TEST_F(VariantMgrTest, AdsMgr1WithoutAHostCompletesEverythingAtOnce) {
  AdsMgr1* m = StartedMgr1("vivo", "none");
  int runs = 0;
  m->RequestRewardVideoAd([&] { ++runs; });
  m->RequestNativeInterstitialAd([&] { ++runs; });
  m->RequestNativeInterstitialAd2([&] { ++runs; });
  m->RequestWaterFallPatchAd([&] { ++runs; });
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(m->GetChannel(), "");
  Seconds(4);
  EXPECT_TRUE(log.Contains("OnAdRequest------Type: ShowWaterFallFloatIconAd Param: 1400"))
      << "the requests are logged even with nothing to call";
}

// ---------------------------------------------------------------------------------------------
// open::AdsMgr.

TEST_F(VariantMgrTest, OpenLeftInEditorModeCallsNothingYetLogsItsTimedInterstitial) {
  open::AdsMgr* m = StartedOpen(true, "oppo");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name, "SDKManager");
  EXPECT_EQ(open::AdsMgr::ins.get(), m);
  int runs = 0;
  // No Answer is sent in this test, so both runs come from the request calls themselves.
  m->RequestRewardVideoAd([&] { ++runs; });
  m->RequestNativeInterstitialAd([&] { ++runs; });
  EXPECT_EQ(runs, 2) << "every request is answered locally";
  m->ShowPrivacyDialog(0);
  m->ShowToast("x");
  Seconds(31);
  EXPECT_TRUE(m->isEditor) << "never cleared at run time";
  // The channel is "oppo", which would bring ten initialisation calls outside editor mode, so the
  // empty list shows that the mode stops them too.
  EXPECT_EQ(recording->calls, Strings{}) << "not even getChannel";
  // The timers fire at 15 s and 30 s within the 31 s, hence 2. The interstitial requested above
  // does not add to this count, because RequestNativeInterstitialAd uses placement 1 and the timer
  // uses 16.
  EXPECT_EQ(log.Count("OnAdRequest------Type: ShowNativeInterstitialAd Param: 16"), 2);
  EXPECT_EQ(log.Count("OnAdRequest------Type: ShowBanner Param: 0"), 2);
}

TEST_F(VariantMgrTest, OpenOnOppoInitialisesItsNativePlacementsInOrder) {
  StartedOpen(false, "oppo");
  EXPECT_EQ(recording->calls,
            (Strings{"getChannel()", "initNativeBanner(NativeBanner1_554016,889,10,-1)",
                     "initNativeBanner(NativeBanner1_554035,889,11,-1)",
                     "initNativeBanner(NativeBanner1_554037,889,12,-1)",
                     "initNativeInterstitialAd(NativeStyle5_554009,14539,1,-1)",
                     "initNativeInterstitialAd(NativeStyle5_554032,15969,13,-1)",
                     "initNativeInterstitialAd(NativeStyle5_565602,16104,16,-1)",
                     "initRewardVideo(132622,891,101,-1)",
                     "initNativePatch(NativePatch2_554013,14541,10001,-1)",
                     "initNativePatch(NativePatch1_561110,14541,14,-1)",
                     "initNativePatch(NativePatch1_561110,892,15,-1)"}));
}

// The channels differ between the variants: "xiaomi" starts five placements in AdsMgr1 and none
// here.
TEST_F(VariantMgrTest, OpenOnOtherChannelsInitialisesNothing) {
  StartedOpen(false, "xiaomi");
  EXPECT_EQ(recording->calls, Strings{"getChannel()"});
}

// The banner refresh and the timed interstitial, each every 15 seconds of scaled time.
struct OpenTimerCase {
  const char* name;
  // Placed as a field of the manager; it selects showNativeBanner over showBanner for the timed
  // request.
  bool isNativeBanner;
  double seconds;
  // Total requests expected by the end of the run, not per period.
  int banners;
  int interstitials;
  const char* bannerCall;
};
class OpenTimers : public VariantMgrTest, public ::testing::WithParamInterface<OpenTimerCase> {};

TEST_P(OpenTimers, AskForTheBannerAndAnInterstitialEveryFifteenSeconds) {
  const OpenTimerCase& c = GetParam();
  // Only the banner kind is given here, since the helper adds isEditor. On "vivo" no
  // initialisation calls are mixed in with the timed ones.
  StartedOpen(false, "vivo", {{"isNativeBanner", c.isNativeBanner}});
  Seconds(c.seconds);
  EXPECT_EQ(recording->Count(c.bannerCall), c.banners);
  EXPECT_EQ(recording->Count("showNativeInterstitialAd(16)"), c.interstitials)
      << "placement 16, whatever m_InterstitialAdParam says";
}

// The extra 0.2 s lets the last period finish: 45.2 s holds the firings at 15, 30 and 45 s, so 3
// of each, and 30.2 s holds 2. At 14.5 s nothing has fired, so there is no request at start-up.
INSTANTIATE_TEST_SUITE_P(Table, OpenTimers,
                         ::testing::Values(OpenTimerCase{"Before15s", false, 14.5, 0, 0, "showBanner(0)"},
                                           OpenTimerCase{"At15s", false, 15.2, 1, 1, "showBanner(0)"},
                                           OpenTimerCase{"At45s", false, 45.2, 3, 3, "showBanner(0)"},
                                           OpenTimerCase{"NativeBanner", true, 30.2, 2, 2, "showNativeBanner(0)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VariantMgrTest, OpenTimersStandStillAtTimeScaleZero) {
  StartedOpen(false, "vivo");
  // Set after start-up, so the timers are already running when scaled time stops. At normal scale,
  // 40 s would have held firings at 15 s and 30 s.
  engine::Time::SetTimeScale(0);
  Seconds(40);
  EXPECT_EQ(recording->Starting("show"), Strings{});
}

// The two timers have the same period but not the same switch: a paused banner gives 0 requests at
// 15.2 s, while the interstitial has gone out once.
TEST_F(VariantMgrTest, OpenTimedInterstitialKeepsRunningWhileTheBannerIsPaused) {
  open::AdsMgr* m = StartedOpen(false, "vivo");
  m->OnUpdateBannerPaused(true, 0);
  EXPECT_EQ(recording->calls.back(), "closeBanner(0)");
  Seconds(15.2);
  EXPECT_EQ(recording->Count("showBanner(0)"), 0);
  EXPECT_EQ(recording->Count("showNativeInterstitialAd(16)"), 1);
}

// A showing patch hides the banner; its closing shows the banner again.
struct PatchCase {
  int param;
  // True when the placement's showing closes the banner and stops its refresh until it closes.
  bool hides;
};
class OpenPatches : public VariantMgrTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(OpenPatches, HideTheBannerWhileTheyShow) {
  const PatchCase& c = GetParam();
  open::AdsMgr* m = StartedOpen(false, "vivo");
  // Drops the start-up getChannel() call, so that the list sizes stored below count from zero.
  recording->calls.clear();
  // The host calls made before each continuation ran.
  std::vector<size_t> callsBefore;
  // Set directly in the maps, so no request call adds to the list. For a hiding placement the
  // stored sizes are 0 and 1: the show continuation runs before closeBanner, and the close
  // continuation runs after closeBanner but before showBanner. For the others both are 0, because
  // the banner is not touched.
  m->onAdShowDic[c.param] = [&] { callsBefore.push_back(recording->calls.size()); };
  m->onAdCloseDic[c.param] = [&] { callsBefore.push_back(recording->calls.size()); };
  Answer("onAdShow", Payload(std::to_string(c.param), "80"));
  EXPECT_EQ(recording->calls, c.hides ? Strings{"closeBanner(0)"} : Strings{});
  EXPECT_EQ(m->isRefreshBanner, !c.hides);
  Answer("onAdClose", Payload(std::to_string(c.param), "80"));
  EXPECT_EQ(recording->calls, c.hides ? (Strings{"closeBanner(0)", "showBanner(0)"}) : Strings{});
  EXPECT_TRUE(m->isRefreshBanner);
  // Each continuation ran before the banner step that follows it.
  EXPECT_EQ(callsBefore, (std::vector<size_t>{0, c.hides ? 1u : 0u}));
}

// The three hiding placements are the ones start-up on "oppo" initialises as patches. 16 is an
// interstitial, and 10002 shows that numbers near 10001 are not swept in.
INSTANTIATE_TEST_SUITE_P(Table, OpenPatches,
                         ::testing::Values(PatchCase{14, true}, PatchCase{15, true}, PatchCase{10001, true},
                                           PatchCase{16, false}, PatchCase{10002, false}),
                         [](const auto& info) { return "Placement" + std::to_string(info.param.param); });

// Both requests reach the host, yet one completion pays once, because the two continuations for
// 101 do not add up. The failure sent afterwards brings a toast and no second payment.
TEST_F(VariantMgrTest, OpenRewardsWithoutAGateThroughShowRewardVideo) {
  open::AdsMgr* m = StartedOpen(false, "vivo");
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  m->RequestRewardVideoAd([&] { ++paid; });
  EXPECT_EQ(recording->Count("showRewardVideo(101)"), 2);
  Answer("onAdComplete", Payload("101"));
  EXPECT_EQ(paid, 1);
  Answer("onAdFailed", Payload("101"));
  EXPECT_EQ(recording->Count("showToast(暂无广告资源)"), 1);
}

// Here the continuation is armed for failure and for close separately, unlike in AdsMgr1, where a
// failure runs nothing. The failure uses its own entry (runs = 1), the first close uses the other
// (runs = 2), and the second close finds nothing left. A continuation passed here must therefore
// cope with running twice for one request.
TEST_F(VariantMgrTest, OpenInterstitialGoesOnWhenItFailsOrCloses) {
  open::AdsMgr* m = StartedOpen(false, "vivo");
  int runs = 0;
  m->RequestNativeInterstitialAd([&] { ++runs; });
  EXPECT_EQ(recording->calls.back(), "showNativeInterstitialAd(1)");
  Answer("onAdFailed", Payload("1", "120"));
  EXPECT_EQ(runs, 1);
  Answer("onAdClose", Payload("1", "120"));
  EXPECT_EQ(runs, 2) << "the close entry was never used";
  Answer("onAdClose", Payload("1", "120"));
  EXPECT_EQ(runs, 2);
}

TEST_F(VariantMgrTest, OpenCallsThePrivacyDialogOnlyOutsideEditorMode) {
  open::AdsMgr* m = StartedOpen(false, "vivo");
  // Start-up messages are dropped, so the last check concerns the dialog call alone.
  log.Clear();
  m->ShowPrivacyDialog(1);
  EXPECT_EQ(recording->calls.back(), "showPrivacyDialog(1)");
  EXPECT_FALSE(log.Contains("隐私政策")) << "without log";
}

// ---------------------------------------------------------------------------------------------
// One receiver at a time.

struct ReceiverCase {
  const char* name;
  const char* first;
  const char* second;
  bool logged;  // a manager of another kind held the name
};
class OneReceiver : public VariantMgrTest, public ::testing::WithParamInterface<ReceiverCase> {};

// Looks for the three manager kinds in turn and returns the common base type, so the test can
// compare owners without knowing which kind survived. Null for a null object or one that carries
// none of them.
engine::Component* ManagerOn(engine::GameObject* go) {
  if (!go) return nullptr;
  if (auto* m = go->GetComponent<AdsMgr>()) return m;
  if (auto* m = go->GetComponent<AdsMgr1>()) return m;
  return go->GetComponent<open::AdsMgr>();
}

TEST_P(OneReceiver, ASecondManagerIsRefused) {
  const ReceiverCase& c = GetParam();
  Make("recording", "vivo");
  engine::GameObject* first = Place(c.first, json::object(), "First");
  ASSERT_NE(first, nullptr);
  // Held through a Ref, which reads as null once the object is destroyed. A raw pointer would
  // dangle after the refusal and could not be checked.
  engine::Ref<engine::GameObject> second = Place(c.second, json::object(), "Second");
  Frames(1);
  EXPECT_EQ(second.get(), nullptr) << "the second manager's object is destroyed at once";
  EXPECT_EQ(first->name, "SDKManager");
  EXPECT_EQ(log.Contains("removes itself"), c.logged) << log.Text();
  if (c.logged) {
    // The message has to name the kind that holds the receiver name, not the kind that was
    // refused.
    EXPECT_TRUE(log.Contains(std::string("\"SDKManager\" is already ") + c.first));
  }
  // The survivor answers the host.
  engine::Component* survivor = ManagerOn(engine::GameObject::Find("SDKManager"));
  ASSERT_NE(survivor, nullptr);
  // Comparing the object matters for pairs of the same kind, where the instance checks below would
  // pass whichever of the two had survived.
  EXPECT_EQ(survivor->gameObject(), first);
  // Together the three lines require that just the first kind has an instance, so a refused
  // manager must not leave its own ins set.
  EXPECT_EQ(AdsMgr::ins.get() != nullptr, std::string(c.first) == "AdsMgr");
  EXPECT_EQ(AdsMgr1::ins.get() != nullptr, std::string(c.first) == "AdsMgr1");
  EXPECT_EQ(open::AdsMgr::ins.get() != nullptr, std::string(c.first) == "open.AdsMgr");
}

// Pairs of one kind expect no message, as the second leaves quietly; the pairs of different kinds
// expect it, in both orders for AdsMgr with each variant.
INSTANTIATE_TEST_SUITE_P(Table, OneReceiver,
                         ::testing::Values(ReceiverCase{"Mgr1ThenMgr1", "AdsMgr1", "AdsMgr1", false},
                                           ReceiverCase{"OpenThenOpen", "open.AdsMgr", "open.AdsMgr", false},
                                           ReceiverCase{"AdsMgrThenAdsMgr", "AdsMgr", "AdsMgr", false},
                                           ReceiverCase{"Mgr1ThenAdsMgr", "AdsMgr1", "AdsMgr", true},
                                           ReceiverCase{"OpenThenAdsMgr", "open.AdsMgr", "AdsMgr", true},
                                           ReceiverCase{"AdsMgrThenMgr1", "AdsMgr", "AdsMgr1", true},
                                           ReceiverCase{"AdsMgrThenOpen", "AdsMgr", "open.AdsMgr", true},
                                           ReceiverCase{"Mgr1ThenOpen", "AdsMgr1", "open.AdsMgr", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An instance pointer alone would not show that answers still arrive, so a reward is requested and
// paid after the template has come and gone.
TEST_F(VariantMgrTest, TheUsualTemplateArrivingWithALaterSceneLeavesTheVariantAnswering) {
  AdsMgr1* m = StartedMgr1("vivo");
  Spawn();  // the "SDKManager" template every level scene carries
  Frames(1);
  EXPECT_EQ(AdsMgr::ins.get(), nullptr);
  EXPECT_EQ(AdsMgr1::ins.get(), m);
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  Answer("onAdComplete", Payload("101"));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(e().unhandledErrors, 0);
}

// The name is taken on purpose before the manager is placed. The check looks for an ad manager on
// the object with that name, so a plain object neither blocks the variant nor causes the message.
TEST_F(VariantMgrTest, AnObjectOfTheSameNameThatIsNoAdManagerDoesNotCount) {
  Make("recording", "vivo");
  engine::GameObject::Create("SDKManager");  // a game's own channel bridge, say
  engine::GameObject* go = Place("AdsMgr1");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(AdsMgr1::ins.get(), go->GetComponent<AdsMgr1>());
  EXPECT_FALSE(log.Contains("removes itself"));
}

TEST_F(VariantMgrTest, TheVariantsSurviveSceneLoads) {
  AdsMgr1* m = StartedMgr1("vivo");
  // Checked through the scene that owns the object: the persistent scene is kept when other scenes
  // are replaced.
  EXPECT_EQ(m->gameObject()->scene(), &e().persistentScene());
}

// ---------------------------------------------------------------------------------------------
// Bad input: the variants read answers through the same decoder as AdsMgr (whose table of bad
// payloads is in AdsCallbacksTest); here a few of them reach every handler of both variants.

TEST_F(VariantMgrTest, MalformedAnswersRunNothingInEitherVariant) {
  for (const char* kind : {"AdsMgr1", "open.AdsMgr"}) {
    Make("recording", "vivo");
    // The open variant needs isEditor false, as in editor mode it would make no host calls and the
    // empty list below would prove nothing.
    engine::GameObject* go = Place(kind, std::string(kind) == "open.AdsMgr" ? json{{"isEditor", false}} : json::object());
    Frames(1);
    int runs = 0;
    // Arms every map with the placements the payloads could be mistaken for, so a wrongly accepted
    // payload raises runs instead of passing unnoticed.
    auto arm = [&](ads::Callbacks& m) {
      for (int p : {1, 16, 101, 10001}) m[p] = [&] { ++runs; };
    };
    if (auto* m = go->GetComponent<AdsMgr1>()) {
      for (auto* map : {&m->onAdShowDic, &m->onAdCloseDic, &m->onAdFailedDic, &m->onAdCompleteDic}) arm(*map);
    } else if (auto* o = go->GetComponent<open::AdsMgr>()) {
      for (auto* map : {&o->onAdShowDic, &o->onAdCloseDic, &o->onAdFailedDic, &o->onAdCompleteDic}) arm(*map);
    }
    recording->calls.clear();
    // Each payload breaks one thing: no text, a numeric param, trailing letters, an array instead
    // of an object, a numeric type. "10001x" would hit the armed 10001 if the number were read up
    // to the first letter. Five payloads through five handlers make 25 answers for each variant.
    for (const char* payload : {"", "{\"param\":101}", "{\"param\":\"10001x\"}", "[\"101\"]", "{\"type\":1,\"param\":\"16\"}"})
      for (const char* handler : {"onAdReady", "onAdShow", "onAdClose", "onAdFailed", "onAdComplete"}) {
        // Cleared for every answer, so the message found below belongs to this handler and payload
        // and not to an earlier pair.
        log.Clear();
        Answer(handler, payload);
        EXPECT_TRUE(log.Contains(std::string("KX ") + handler + ": ")) << kind << " " << handler << " " << payload;
      }
    EXPECT_EQ(runs, 0) << kind;
    // Covers effects that need no continuation: a failure read as 101 would show a toast, and in
    // the open variant a show read as 10001 would close the banner.
    EXPECT_EQ(recording->calls, Strings{}) << kind << ": no toast, no banner";
    EXPECT_EQ(e().unhandledErrors, 0);
  }
}

}  // namespace
}  // namespace adstest
