// The publisher kit's bridge: every operation's host call, the typed events its answers raise, the
// reward failure toast by language, the one-receiver rule and unreadable answers.
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdsMgr1.h"
#include "ads/quor/PacedAdManager.h"
#include "ads/quor/QuorAnswer.h"
#include "ads/quor/QuorBridge.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Strings = std::vector<std::string>;
using json = nlohmann::json;

// Common ground for the bridge tests. Bridge builds the engine and places the prefab, Listen
// records the events raised, and the recording host inherited from the fixture keeps the calls
// that went the other way.
class QuorBridgeTest : public AdsFixture {
 protected:
  // Makes the engine with the given host first and places the prefab after it, so the bridge wakes
  // up with its host already chosen. The result is null when the prefab or its component is
  // missing, which is why the tests assert it before use.
  QuorBridge* Bridge(const std::string& host = "recording") {
    Make(host, "vivo");
    engine::GameObject* go = Place("QuorBridge");
    return go ? go->GetComponent<QuorBridge>() : nullptr;
  }

  // Counts every event, with the placement it carried.
  void Listen() {
    // The name is captured by value because the lambda outlives this call. The signals belong to
    // the class and not to one bridge, so no instance is needed to subscribe.
    auto add = [this](engine::Signal<std::string>& s, const char* name) {
      s.AddListener([this, name](const std::string& p) { raised.push_back(std::string(name) + ":" + p); });
    };
    add(QuorBridge::RewardCompleteCallBack, "RewardComplete");
    add(QuorBridge::NativeBannerCloseCallBack, "NativeBannerClose");
    add(QuorBridge::NativeInterstitialCloseCallBack, "NativeInterstitialClose");
    add(QuorBridge::NativePatchCloseCallBack, "NativePatchClose");
    add(QuorBridge::InterstitialCloseCallBack, "InterstitialClose");
  }
  // Holds the events in the order they were raised, written as name and placement, such as
  // "RewardComplete:101". An empty list means that no event was raised.
  Strings raised;
};

// ---------------------------------------------------------------------------------------------
// Host calls.

struct CallCase {
  const char* name;
  std::function<void(QuorBridge&)> op;
  // The exact text the recording host keeps for the call: the method name with its arguments in
  // brackets, separated by commas without spaces.
  const char* call;
};

// Joins the bridge fixture with a table row, so one test body serves the whole table and each row
// gets a fresh engine.
class QuorBridgeCalls : public QuorBridgeTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(QuorBridgeCalls, CallTheirHostMethod) {
  QuorBridge* b = Bridge();
  ASSERT_NE(b, nullptr);
  GetParam().op(*b);
  // The whole list is compared, so a second host call, or one made while the bridge was being set
  // up, fails the test too.
  EXPECT_EQ(recording->calls, Strings{GetParam().call});
}

// The waterfall set-ups send an empty second argument even though the operation is given an open
// id: InitNativeBanner("N1", "o1", 5, -1) becomes initWaterFallBannerAd(N1,,5,-1). The banner,
// interstitial, spec and full video set-ups pass it on. Placement 9 is special among the patches:
// its set-up, show and close go to the float icon methods, while 10001 takes the patch methods.
// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, QuorBridgeCalls,
    ::testing::Values(
        CallCase{"InitBanner", [](QuorBridge& b) { b.InitBanner("B1", "o1", 3, 2); }, "initBanner(B1,o1,3,2)"},
        CallCase{"InitInterstitialAd", [](QuorBridge& b) { b.InitInterstitialAd("I1", "o1", 4, -1); },
                 "initInterstitialAd(I1,o1,4,-1)"},
        CallCase{"InitRewardVideo", [](QuorBridge& b) { b.InitRewardVideo("R1", "o1", 101, -1); },
                 "initWaterFallRewardAd(R1,,101,-1)"},
        CallCase{"InitNativeBanner", [](QuorBridge& b) { b.InitNativeBanner("N1", "o1", 5, -1); },
                 "initWaterFallBannerAd(N1,,5,-1)"},
        CallCase{"InitNativePatch", [](QuorBridge& b) { b.InitNativePatch("P1", "o1", 10001, -1); },
                 "initWaterFallPatchAd(P1,,10001,-1)"},
        CallCase{"InitNativePatchNineIsTheIcon", [](QuorBridge& b) { b.InitNativePatch("F", "o1", 9, -1); },
                 "initWaterFallFloatIconAd(F,,9,-1)"},
        CallCase{"InitNativeInterstitialAd", [](QuorBridge& b) { b.InitNativeInterstitialAd("S", "o", 16, -1); },
                 "initWaterFallInterstitialAd(S,,16,-1)"},
        CallCase{"InitSpecAd", [](QuorBridge& b) { b.InitSpecAd("X", "o", 7, 1); }, "initSpecAd(X,o,7,1)"},
        CallCase{"InitFullVideo", [](QuorBridge& b) { b.InitFullVideo("V", "o", 8, 1); }, "initFullVideo(V,o,8,1)"},
        CallCase{"ShowBanner", [](QuorBridge& b) { b.ShowBanner(3); }, "showBanner(3)"},
        CallCase{"CloseBanner", [](QuorBridge& b) { b.CloseBanner(3); }, "closeBanner(3)"},
        CallCase{"ShowInterstitialAd", [](QuorBridge& b) { b.ShowInterstitialAd(4); }, "showInterstitialAd(4)"},
        CallCase{"ShowRewardVideo", [](QuorBridge& b) { b.ShowRewardVideo(101); }, "showWaterFallRewardAd(101)"},
        CallCase{"ShowNativePatch", [](QuorBridge& b) { b.ShowNativePatch(10001); }, "showWaterFallPatchAd(10001)"},
        CallCase{"ShowNativePatchNineIsTheIcon", [](QuorBridge& b) { b.ShowNativePatch(9); },
                 "showWaterFallFloatIconAd(9)"},
        CallCase{"CloseNativePatch", [](QuorBridge& b) { b.CloseNativePatch(10001); },
                 "closeWaterFallPatchAd(10001)"},
        CallCase{"CloseNativePatchNineIsTheIcon", [](QuorBridge& b) { b.CloseNativePatch(9); },
                 "closeWaterFallFloatIconAd(9)"},
        CallCase{"ShowNativeBanner", [](QuorBridge& b) { b.ShowNativeBanner(5); }, "showWaterFallBannerAd(5)"},
        CallCase{"CloseNativeBanner", [](QuorBridge& b) { b.CloseNativeBanner(5); }, "closeWaterFallBannerAd(5)"},
        CallCase{"ShowNativeInterstitialAd", [](QuorBridge& b) { b.ShowNativeInterstitialAd(16); },
                 "showWaterFallInterstitialAd(16)"},
        CallCase{"CloseNativeInterstitialAd", [](QuorBridge& b) { b.CloseNativeInterstitialAd(16); },
                 "closeWaterFallInterstitialAd(16)"},
        CallCase{"ShowSpecAd", [](QuorBridge& b) { b.ShowSpecAd(7); }, "showSpecAd(7)"},
        CallCase{"ShowFullVideo", [](QuorBridge& b) { b.ShowFullVideo(8); }, "showFullVideo(8)"},
        CallCase{"OnQuitGame", [](QuorBridge& b) { b.OnQuitGame(); }, "onQuitGame()"},
        CallCase{"ShowToast", [](QuorBridge& b) { b.ShowToast("你好"); }, "showToast(你好)"}),
    [](const auto& info) { return std::string(info.param.name); });

// An authored placement record is set up by its kind; the kinds without a host method are logged.
TEST_F(QuorBridgeTest, InitialisesAuthoredRecordsByKind) {
  QuorBridge* b = Bridge();
  ASSERT_NE(b, nullptr);
  XMData patch;
  patch.adType = QuorType::InitAdType::initNativePatch;
  patch.adId = "Patch1";
  // This value must not reach the host; the expected call below has an empty second argument.
  patch.openId = "ignored";
  patch.param = 10001;
  OPPOData icon;
  icon.adType = QuorType::InitAdType::initIcon;
  icon.param = 20;
  // The test sets no channel on either record; it comes from the record's own type.
  EXPECT_EQ(patch.channel, QuorType::Channel::XIAOMI);
  EXPECT_EQ(icon.channel, QuorType::Channel::OPPO);
  b->Init(patch);
  b->Init(icon);
  // One call for two records: the icon record reaches no host method and leaves just the log line
  // checked next. The final -1 is not set by the test either.
  EXPECT_EQ(recording->calls, Strings{"initWaterFallPatchAd(Patch1,,10001,-1)"});
  EXPECT_TRUE(log.Contains("placement 20 of kind initIcon has no host set-up")) << log.Text();
}

TEST_F(QuorBridgeTest, WithoutAHostEveryCallDoesNothing) {
  QuorBridge* b = Bridge("none");
  ASSERT_NE(b, nullptr);
  // The bridge holds no host object here, so the operations below have to cope with a null ao
  // without failing.
  EXPECT_EQ(b->ao, nullptr);
  b->ShowRewardVideo(101);
  b->ShowToast("x");
  b->OnQuitGame();
  // Without a host nobody carries out the quit, and the bridge does not end the application on its
  // own.
  EXPECT_FALSE(e().quitRequested());
}

// ---------------------------------------------------------------------------------------------
// Answers.

struct AnswerCase {
  const char* name;
  const char* method;
  const char* type;
  // None stands for an answer the bridge hears but raises nothing for.
  quor::AnswerEvent event;
};

class QuorAnswerKinds : public QuorBridgeTest, public ::testing::WithParamInterface<AnswerCase> {};

// The pure mapping and the bridge that raises it agree, for every kind the host sends.
TEST_P(QuorAnswerKinds, RaiseTheirEvent) {
  const AnswerCase& c = GetParam();
  // The mapping is checked first without a bridge. When this passes and the event check below
  // fails, the error lies in how the bridge raises the event and not in how it reads the type.
  EXPECT_EQ(quor::EventOf(c.method, c.type), c.event);
  QuorBridge* b = Bridge();
  ASSERT_NE(b, nullptr);
  Listen();
  // Placement 12 has no special meaning in the table. It is there to show that the event carries
  // the placement from the payload and not a fixed number.
  Answer(c.method, Payload("12", c.type));
  using E = quor::AnswerEvent;
  // RewardFailed falls through to null together with None, because a failed video raises no event
  // for listeners. What it does instead is the toast, which QuorRewardFailure checks.
  const char* expected = c.event == E::NativeBannerClose         ? "NativeBannerClose:12"
                         : c.event == E::NativePatchClose        ? "NativePatchClose:12"
                         : c.event == E::NativeInterstitialClose ? "NativeInterstitialClose:12"
                         : c.event == E::InterstitialClose       ? "InterstitialClose:12"
                         : c.event == E::RewardComplete          ? "RewardComplete:12"
                                                                 : nullptr;
  // The comparison covers the full list, so raising the right event twice, or a second event
  // beside it, fails.
  EXPECT_EQ(raised, expected ? Strings{expected} : Strings{});
  EXPECT_EQ(e().unhandledErrors, 0);
}

using E = quor::AnswerEvent;
// For types 60, 80, 120 and 30 a failure maps to the same event as a close, so a listener hears
// that the ad is over in both cases. Type 140, the rewarded video, differs: its close means
// nothing, its failure is RewardFailed, and completion alone pays. An unknown or empty type maps
// to None and is not an error.
INSTANTIATE_TEST_SUITE_P(
    Table, QuorAnswerKinds,
    ::testing::Values(AnswerCase{"Close60", "onAdClose", "60", E::NativeBannerClose},
                      AnswerCase{"Close80", "onAdClose", "80", E::NativePatchClose},
                      AnswerCase{"Close120", "onAdClose", "120", E::NativeInterstitialClose},
                      AnswerCase{"Close30", "onAdClose", "30", E::InterstitialClose},
                      AnswerCase{"Close140", "onAdClose", "140", E::None},
                      AnswerCase{"CloseUnknown", "onAdClose", "45", E::None},
                      AnswerCase{"CloseEmpty", "onAdClose", "", E::None},
                      AnswerCase{"Failed60", "onAdFailed", "60", E::NativeBannerClose},
                      AnswerCase{"Failed80", "onAdFailed", "80", E::NativePatchClose},
                      AnswerCase{"Failed120", "onAdFailed", "120", E::NativeInterstitialClose},
                      AnswerCase{"Failed30", "onAdFailed", "30", E::InterstitialClose},
                      AnswerCase{"Failed140", "onAdFailed", "140", E::RewardFailed},
                      AnswerCase{"Complete140", "onAdComplete", "140", E::RewardComplete},
                      AnswerCase{"Complete60", "onAdComplete", "60", E::None},
                      AnswerCase{"Ready140", "onAdReady", "140", E::None},
                      AnswerCase{"Show60", "onAdShow", "60", E::None},
                      AnswerCase{"Show140", "onAdShow", "140", E::None}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToastCase {
  const char* language;
  const char* toast;
};
// Runs the failure test once for each system language in the table.
class QuorRewardFailure : public QuorBridgeTest, public ::testing::WithParamInterface<ToastCase> {};

// A failed video after a request shows the toast once, in the system language; a second failure
// without a new request shows nothing.
TEST_P(QuorRewardFailure, ToastsOncePerRequestInTheSystemLanguage) {
  QuorBridge* b = Bridge();
  ASSERT_NE(b, nullptr);
  // The language is set after the bridge exists, so the text has to be chosen when the toast is
  // shown and not when the bridge is made.
  e().settings.Set("systemLanguage", GetParam().language);
  Listen();
  b->ShowRewardVideo(101);
  // ShowRewardVideo raises this flag and the first failure clears it. The second failure finds it
  // cleared, which is what limits the toast to one for each request.
  EXPECT_TRUE(b->isRequestReward);
  Answer("onAdFailed", Payload("101", "140"));
  Answer("onAdFailed", Payload("101", "140"));
  EXPECT_FALSE(b->isRequestReward);
  // The filter by prefix is needed because the recording also holds the call that asked for the
  // video.
  EXPECT_EQ(recording->Starting("showToast"), Strings{std::string("showToast(") + GetParam().toast + ")"});
  EXPECT_EQ(raised, Strings{}) << "a failed video pays nothing";
}

// Japanese has no text of its own and gets the Chinese one. Of these three languages, English
// alone gets the English text.
INSTANTIATE_TEST_SUITE_P(Languages, QuorRewardFailure,
                         ::testing::Values(ToastCase{"English", "Advertisement request failed"},
                                           ToastCase{"ChineseSimplified", "广告加载失败"},
                                           ToastCase{"Japanese", "广告加载失败"}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST_F(QuorBridgeTest, ACompletedVideoPaysAndEndsTheRequest) {
  QuorBridge* b = Bridge();
  ASSERT_NE(b, nullptr);
  Listen();
  b->ShowRewardVideo(101);
  Answer("onAdComplete", Payload("101", "140"));
  // Completion clears the same flag as a failure does, so the late failure below finds no open
  // request.
  EXPECT_FALSE(b->isRequestReward);
  EXPECT_EQ(raised, Strings{"RewardComplete:101"});
  // The video's request has ended: a failure now is not this request's and shows nothing.
  Answer("onAdFailed", Payload("101", "140"));
  EXPECT_EQ(recording->Starting("showToast"), Strings{});
}

// The events are the kit's way to its listeners through the simulated SDK too: a watched video
// raises the reward, a closed patch its close event.
TEST_F(QuorBridgeTest, AnswersTheDesktopHost) {
  Make("desktop", "vivo");
  // The host is made by hand here, not through Bridge, so that this setting is in place before the
  // bridge is placed and asks for a video. At a fill rate of 1 the request does not depend on
  // chance.
  e().settings.Set("desktopHost.fillRate", 1);
  engine::GameObject* go = Place("QuorBridge");
  QuorBridge* b = go ? go->GetComponent<QuorBridge>() : nullptr;
  ASSERT_NE(b, nullptr);
  Listen();
  b->ShowRewardVideo(101);
  // The simulated video runs in engine time, and its answers are delivered as frames pass, so the
  // test has to run past the end of the video before it looks.
  Seconds(7);
  EXPECT_EQ(raised, Strings{"RewardComplete:101"});
}

TEST_F(QuorBridgeTest, UnreadableAnswersAreLoggedAndRaiseNothing) {
  QuorBridge* b = Bridge();
  ASSERT_NE(b, nullptr);
  Listen();
  b->ShowRewardVideo(101);
  // The payloads break in different ways: empty, not JSON, a param that is a number instead of a
  // string, a param without digits, an array instead of an object, a type that is a number, and a
  // param of 99999999999, too large for a 32-bit int. Several still carry 140 or 101, so a reader
  // that took the good half of a payload could pay a reward or end the request.
  for (const char* payload : {"", "nonsense", "{\"type\":\"140\",\"param\":101}", "{\"type\":\"60\",\"param\":\"x\"}",
                              "[\"140\"]", "{\"type\":140,\"param\":\"101\"}", "{\"type\":\"140\",\"param\":\"99999999999\"}"})
    for (const char* method : {"onAdReady", "onAdShow", "onAdClose", "onAdFailed", "onAdComplete"}) {
      // Cleared before each answer, so that a line logged for an earlier pair of method and
      // payload cannot satisfy the check.
      log.Clear();
      Answer(method, payload);
      EXPECT_TRUE(log.Contains(std::string("KX QuorBridge ") + method + ": ")) << method << " " << payload;
    }
  EXPECT_EQ(raised, Strings{});
  EXPECT_TRUE(b->isRequestReward) << "no unreadable answer ends the request";
  EXPECT_EQ(recording->Starting("showToast"), Strings{});
  EXPECT_EQ(e().unhandledErrors, 0);
}

// ---------------------------------------------------------------------------------------------
// One receiver; the paced manager.

TEST_F(QuorBridgeTest, TakesTheReceiverNameAndSurvivesSceneLoads) {
  QuorBridge* b = Bridge();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(QuorBridge::instance.get(), b);
  // The object was placed as "QuorBridge" and renames itself. Host messages look up their receiver
  // by object name, so without the new name the answers would not arrive.
  EXPECT_EQ(b->gameObject()->name, "SDKManager");
  // Being in the persistent scene is what keeps the bridge alive when another scene is loaded.
  EXPECT_EQ(b->gameObject()->scene(), &e().persistentScene());
}

TEST_F(QuorBridgeTest, ASecondBridgeGoesAtTheEndOfTheFrame) {
  QuorBridge* b = Bridge();
  ASSERT_NE(b, nullptr);
  // The Ref turns null once the object is destroyed. A plain pointer would dangle after the frame
  // and could not be checked.
  engine::Ref<engine::GameObject> second = Place("QuorBridge", json::object(), "Second");
  ASSERT_NE(second.get(), nullptr) << "still there until the frame ends";
  Frames(1);
  EXPECT_EQ(second.get(), nullptr);
  // The first bridge stays the instance; the second must not take its place, even for the frame in
  // which both exist.
  EXPECT_EQ(QuorBridge::instance.get(), b);
  EXPECT_FALSE(log.Contains("removes itself")) << "a copy of its own kind goes quietly";
}

TEST_F(QuorBridgeTest, IsRefusedWhileAnotherManagerHoldsTheName) {
  Make("recording", "vivo");
  // The manager is placed first and so holds the name "SDKManager" when the bridge wakes up. The
  // order decides who stays.
  engine::GameObject* mgr = Place("AdsMgr1");
  ASSERT_NE(mgr, nullptr);
  engine::Ref<engine::GameObject> bridge = Place("QuorBridge", json::object(), "Bridge");
  Frames(1);
  EXPECT_EQ(bridge.get(), nullptr);
  // The refused bridge must not be left behind as the instance, or callers would reach a destroyed
  // object.
  EXPECT_EQ(QuorBridge::instance.get(), nullptr);
  EXPECT_TRUE(log.Contains("\"SDKManager\" is already AdsMgr1; this QuorBridge removes itself")) << log.Text();
}

TEST_F(QuorBridgeTest, ThePacedManagerRemovesItselfWhenCreated) {
  Make("recording", "vivo");
  engine::Ref<engine::GameObject> paced = Place("QuorAdManager.PacedAdManager", json::object(), "Paced");
  // No frame has run since Place, so the object is already gone when Place returns. A second
  // bridge, by contrast, lasts until its frame ends.
  EXPECT_EQ(paced.get(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<QuorAdManager::PacedAdManager>(), nullptr);
}

}  // namespace
}  // namespace adstest
