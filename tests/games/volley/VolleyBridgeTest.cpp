// Volley's own channel bridge against a host that records every call with its shape: the three
// placements at start, the numbered show requests, the back key's quit flow per channel, and the
// host's messages paying a completed video into stamina or a mode unlock.
#include "games/volley/SDKManager.h"
#include "games/volley/StrengthManager.h"
#include "tests/games/volley/VolleyFixture.h"

namespace volleytest {
namespace {

// Each call is flattened to one string, method name first, so a test can compare a whole exchange
// with a plain vector and check order and arguments at once.
class RecordingHost final : public engine::HostActivity {
 public:
  std::string name() const override { return "recording"; }
  bool available() const override { return true; }
  void Call(const std::string& m) override { calls.push_back(m + "()"); }
  void CallInt(const std::string& m, int v) override { calls.push_back(m + "(" + std::to_string(v) + ")"); }
  void CallString(const std::string& m, const std::string& t) override { calls.push_back(m + "(" + t + ")"); }
  // Only the method name is kept here, so an expectation on this form says nothing about the
  // arguments. CallActivityInit below spells out all of its own.
  void CallInit(const std::string& m, const std::string&, const std::string&, int, int) override { calls.push_back(m); }
  void CallInitArray(const std::string& m, const std::vector<std::string>&, const std::string&, int, int) override { calls.push_back(m); }
  void CallEvent(const std::string& m, const std::string&, const std::string&) override { calls.push_back(m); }
  // The two calls that return a string answer empty and leave no entry in `calls`.
  std::string CallStringResult(const std::string&) override { return ""; }
  std::string CallIntIntString(const std::string&, int, int) override { return ""; }
  void CallActivityInit(const std::string& m, const std::string& adId, const std::string& openId, int g, int l) override {
    calls.push_back(m + "(activity," + adId + "," + openId + "," + std::to_string(g) + "," + std::to_string(l) + ")");
  }
  // The "[]" keeps an array placement from matching the single-id form of the same method name.
  void CallActivityInitArray(const std::string& m, const std::vector<std::string>&, const std::string&, int, int) override {
    calls.push_back(m + "[]");
  }
  bool CallActivityBool(const std::string& m) override {
    calls.push_back(m + "(activity)");
    return backPressedAnswer;
  }
  void CallActivity(const std::string& m) override { calls.push_back(m + "(activity)"); }
  // What the host replies to an activity call that returns a bool. False lets the VIVO quit flow
  // go on to its second call.
  bool backPressedAnswer = false;
  std::vector<std::string> calls;
};

class VolleyBridge : public VolleyFixture {
 protected:
  // Borrowed, not owned: the unique_ptr goes to InstallHost, so the raw pointer is taken before
  // the move. Each MakeWithHost points it at a new recorder with an empty list.
  RecordingHost* host = nullptr;
  void MakeWithHost() {
    Make();
    auto h = std::make_unique<RecordingHost>();
    host = h.get();
    ads::InstallHost(E(), std::move(h));
  }
  // The channel is set after AddComponent but before the caller's first Run, which comes ahead of
  // every check on the placement calls.
  GameVolley::SDKManager* Bridge(const std::string& channel) {
    engine::GameObject* go = engine::GameObject::Create("Bridge");
    auto* b = go->AddComponent<GameVolley::SDKManager>();
    b->channel = channel;
    return b;
  }
};

TEST_F(VolleyBridge, InitialisesTheThreePlacementsOnOppo) {
  MakeWithHost();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  auto* b = Bridge("OPPO");
  Run(0.05);
  // The object was created as "Bridge". The new name matters because host messages are addressed
  // to the object "SDKManager", as in the reward test below.
  EXPECT_EQ(b->gameObject()->name, "SDKManager");
  std::vector<std::string> want = {"UInitInterstitialAd(activity,54154,4148,10001,2)", "UInitInterstitialAd(activity,54149,4147,10000,2)",
                                   "UInitReward(activity,54156,4149,22222,2)"};
  // The recorder was in place before Boot, so equality also proves that nothing else reached the
  // host while the level loaded.
  EXPECT_EQ(host->calls, want);
  EXPECT_TRUE(log.Contains("OPPO初始化广告ID"));
}

TEST_F(VolleyBridge, ShowRequestsMapOntoTheHostMethods) {
  struct Case {
    const char* channel;
    int type, id;
    const char* call;  // "" for none
    const char* logged;
  };
  // The type picks the method and the id becomes its argument where it takes one. Types 1 and 6
  // depend on the channel: 6 with id 4 gives UShowMultipleNativeInterstitialAd(4) on OPPO but
  // UShowNativeInterstitialAd(4) on VIVO. Type 8 reaches no method.
  for (Case c : {Case{"OPPO", 1, 11, "UShowNativeBanner()", ""}, Case{"VIVO", 1, 11, "UShowBanner()", ""},
                 Case{"OPPO", 2, 0, "UCloseBanner()", ""}, Case{"OPPO", 3, 7, "UShowInterstitialAd(7)", ""},
                 Case{"OPPO", 4, 8, "UShowInterstitialAd2(8)", ""}, Case{"OPPO", 5, 22222, "UShowReward(22222)", "执行激励视频：22222"},
                 Case{"OPPO", 6, 4, "UShowMultipleNativeInterstitialAd(4)", "oppo执行原生插屏 4个对一个openid：4"},
                 Case{"VIVO", 6, 4, "UShowNativeInterstitialAd(4)", "VIVO执行原生插屏openid：4"},
                 Case{"OPPO", 7, 9, "UShowFullScreenVideo(9)", ""}, Case{"OPPO", 9, 0, "UPopularize()", "互推"}, Case{"OPPO", 8, 1, "", ""}}) {
    SCOPED_TRACE(testing::Message() << c.channel << " " << c.type);
    // Each case needs a game of its own, because a second bridge in the same game removes itself
    // and its channel would never be tried.
    MakeWithHost();
    ASSERT_TRUE(Boot("VolleyLevel1"));
    auto* b = Bridge(c.channel);
    Run(0.05);
    // Drops the placement calls made at start, leaving only what the show request adds.
    host->calls.clear();
    b->AdShowRequest_Unity(c.type, c.id);
    EXPECT_TRUE(log.Contains("ShowType======>>>>>>" + std::to_string(c.type)));
    if (*c.call) EXPECT_EQ(host->calls, std::vector<std::string>{c.call});
    else EXPECT_TRUE(host->calls.empty());
    // An empty `logged` means the log line is not checked, not that none was written.
    if (*c.logged) EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(VolleyBridge, TheBackKeyQuitsThroughTheHost) {
  struct Case {
    const char* channel;
    bool hostHandles;
    std::vector<std::string> calls;
  };
  // OPPO quits directly. VIVO asks the host first and quits only if the answer is false; any other
  // channel calls nothing.
  for (Case c : {Case{"OPPO", false, {"UQuitGame(activity)"}}, Case{"VIVO", true, {"UBackPressed(activity)"}},
                 Case{"VIVO", false, {"UBackPressed(activity)", "UQuitGame(activity)"}}, Case{"Other", false, {}}}) {
    SCOPED_TRACE(c.channel);
    MakeWithHost();
    // Must follow MakeWithHost, which creates the recorder, and come before the back key that
    // reads the answer.
    host->backPressedAnswer = c.hostHandles;
    ASSERT_TRUE(Boot("VolleyLevel1"));
    Bridge(c.channel);
    Run(0.05);
    host->calls.clear();
    Play({json{{"t", 0}, {"key", "back"}}}, 0.1);
    EXPECT_EQ(host->calls, c.calls);
  }
}

TEST_F(VolleyBridge, ACompletedVideoPaysTheArmedRewardOnce) {
  MakeWithHost();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  auto* b = Bridge("OPPO");
  Run(0.05);
  SC_Global::SetStrengthCurrent(2);
  // Arms the stamina reward and asks for the video in one step; nothing is paid until the host
  // reports back.
  b->RequestReward("2");
  EXPECT_EQ(host->calls.back(), "UShowReward(22222)");
  // The answer travels as a host message, found by object and method name. Its payload is the
  // reward placement's id, and the armed reward adds five: 2 + 5 = 7.
  Play({json{{"t", 0}, {"host", {{"object", "SDKManager"}, {"method", "onAdClick"}, {"payload", "22222"}}}}}, 0.1);
  EXPECT_EQ(SC_Global::strengthCurrent(), 7);
  EXPECT_EQ(host->calls.back(), "showToast(获得奖励)");
  // Called directly this time: with nothing armed any more, the same id leaves the stamina at 7.
  b->onAdClick("22222");
  EXPECT_EQ(SC_Global::strengthCurrent(), 7) << "the reward was spent";
  // A mode unlock through the level HUD's prompt.
  GameVolley::UIManager::instance->ModeLock = 2;
  // Armed by hand instead of through RequestReward; together with ModeLock 2 it makes the next
  // paid video unlock Grenade.
  b->videoState = "1";
  b->onAdClick("1234");
  EXPECT_EQ(Str("LockGrenade", "0"), "0") << "another placement's click pays nothing";
  // The wrong id before this did not use up the armed unlock, so the right one still pays.
  b->onAdClick("22222");
  EXPECT_EQ(Str("LockGrenade", "0"), "1");
  // An unfinished video says so; closing clears the armed reward.
  b->onShowMsg("22222_1");
  // The payload is split at the underscore, which is why the log shows "22222 1".
  EXPECT_EQ(host->calls.back(), "showToast(看完视频才可以获得奖励哦)");
  EXPECT_TRUE(log.Contains("onShowMsg为：22222 1"));
  b->videoState = "2";
  // The payload names no placement, yet closing still resets the state to "0".
  b->onAdClose("x");
  EXPECT_EQ(b->videoState, "0");
}

// Runs on the plain fixture, so no recorder is installed and the log is the only witness.
TEST_F(VolleyFixture, WithoutAHostTheBridgeDoesNothing) {
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  engine::GameObject* go = engine::GameObject::Create("Bridge");
  auto* b = go->AddComponent<GameVolley::SDKManager>();
  Run(0.05);
  b->AdShowRequest_Unity(5, 22222);
  b->Quit_Unity();
  EXPECT_FALSE(log.Contains("OPPO初始化广告ID"));
  EXPECT_FALSE(log.Contains("执行激励视频"));
  // A second bridge arriving with a scene removes itself.
  engine::GameObject* go2 = engine::GameObject::Create("Bridge2");
  go2->AddComponent<GameVolley::SDKManager>();
  // Checked without a Run in between: the first bridge must still be the instance as soon as the
  // second is added.
  EXPECT_EQ(GameVolley::SDKManager::instance.get(), b);
}

}  // namespace
}  // namespace volleytest
