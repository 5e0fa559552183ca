// Volley's own channel bridge against a real JVM: the game runs headless with the JNI host over a
// Java activity that has the channel's methods, so each call is checked against the signature Java
// resolves (the activity-taking placements, the numbered show requests, the back key's quit flow,
// the toast), and the video's answers come back from a Java thread through NativeBridge into the
// game, paying the stamina reward. The JVM runs with -Xcheck:jni (tests/engine/host/JvmForTests.h);
// one JVM serves every test.
#include "ads/HostService.h"
#include "engine/host/JniHost.h"
#include "games/volley/SDKManager.h"
#include "tests/engine/host/JvmForTests.h"
#include "tests/games/volley/VolleyFixture.h"

namespace volleytest {
namespace {

const auto* const g_jvm = ::testing::AddGlobalTestEnvironment(new jvmtest::Environment(GAMEBOX_TEST_CLASS_PATH));
JavaVM*& g_vm = jvmtest::vm;
JNIEnv*& g_env = jvmtest::env;

class VolleyJni : public VolleyFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(g_env, nullptr) << "no JVM";
    cls = static_cast<jclass>(g_env->NewGlobalRef(g_env->FindClass("gamebox/test/VolleyActivity")));
    ASSERT_NE(cls, nullptr);
    Record();
  }
  void TearDown() override {
    VolleyFixture::TearDown();
    g_env->DeleteGlobalRef(cls);
    const std::string output = jvmtest::TakeOutput();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "the JVM warned:\n" << output;
  }
  // The game with the JNI host over a new activity, a level scene and the bridge on `channel`.
  GameVolley::SDKManager* Start(const std::string& channel) {
    Make();
    jobject activity = g_env->NewObject(cls, g_env->GetMethodID(cls, "<init>", "()V"));
    EXPECT_FALSE(g_env->ExceptionCheck());
    ads::InstallHost(E(), std::make_unique<engine::JniHost>(g_vm, activity));
    g_env->DeleteLocalRef(activity);
    EXPECT_TRUE(Boot("VolleyLevel1"));
    auto* b = engine::GameObject::Create("Bridge")->AddComponent<GameVolley::SDKManager>();
    b->channel = channel;
    Run(0.05);
    return b;
  }
  // The calls the activity received since the last look, one a line.
  std::string Record() {
    auto text = static_cast<jstring>(g_env->CallStaticObjectMethod(cls, g_env->GetStaticMethodID(cls, "takeRecord", "()Ljava/lang/String;")));
    EXPECT_FALSE(g_env->ExceptionCheck());
    const char* chars = g_env->GetStringUTFChars(text, nullptr);
    std::string out(chars);
    g_env->ReleaseStringUTFChars(text, chars);
    g_env->DeleteLocalRef(text);
    return out;
  }
  void HostHandlesBack(bool handles) {
    g_env->CallStaticVoidMethod(cls, g_env->GetStaticMethodID(cls, "setHostHandlesBack", "(Z)V"), handles ? JNI_TRUE : JNI_FALSE);
    EXPECT_FALSE(g_env->ExceptionCheck());
  }
  void AwaitAnswers() {
    g_env->CallStaticVoidMethod(cls, g_env->GetStaticMethodID(cls, "awaitAnswers", "()V"));
    ASSERT_FALSE(g_env->ExceptionCheck());
  }
  jclass cls = nullptr;
};

TEST_F(VolleyJni, TheThreePlacementsReachJavaWithTheActivity) {
  Start("OPPO");
  EXPECT_EQ(Record(),
            "UInitInterstitialAd(Activity,String,String,int,int) self \"54154\" \"4148\" 10001 2\n"
            "UInitInterstitialAd(Activity,String,String,int,int) self \"54149\" \"4147\" 10000 2\n"
            "UInitReward(Activity,String,String,int,int) self \"54156\" \"4149\" 22222 2");
}

TEST_F(VolleyJni, EveryShowRequestReachesItsJavaMethod) {
  struct Case {
    const char* channel;
    int type, id;
    const char* record;
  };
  for (Case c : {Case{"OPPO", 1, 11, "UShowNativeBanner()"}, Case{"VIVO", 1, 11, "UShowBanner()"}, Case{"OPPO", 2, 0, "UCloseBanner()"},
                 Case{"OPPO", 3, 7, "UShowInterstitialAd(int) 7"}, Case{"OPPO", 4, 8, "UShowInterstitialAd2(int) 8"},
                 Case{"OPPO", 6, 4, "UShowMultipleNativeInterstitialAd(int) 4"}, Case{"VIVO", 6, 5, "UShowNativeInterstitialAd(int) 5"},
                 Case{"OPPO", 7, 9, "UShowFullScreenVideo(int) 9"}, Case{"OPPO", 9, 0, "UPopularize()"}, Case{"OPPO", 8, 1, ""}}) {
    SCOPED_TRACE(testing::Message() << c.channel << " " << c.type);
    auto* b = Start(c.channel);
    Record();
    b->AdShowRequest_Unity(c.type, c.id);
    EXPECT_EQ(Record(), c.record);
    TearDown();
    SetUp();
  }
}

TEST_F(VolleyJni, TheBackKeyGoesThroughTheHostsQuitFlow) {
  struct Case {
    const char* channel;
    bool hostHandles;
    const char* record;
  };
  for (Case c : {Case{"OPPO", false, "UQuitGame(Activity) self"}, Case{"VIVO", true, "UBackPressed(Activity) self"},
                 Case{"VIVO", false, "UBackPressed(Activity) self\nUQuitGame(Activity) self"}, Case{"Other", false, ""}}) {
    SCOPED_TRACE(c.channel);
    HostHandlesBack(c.hostHandles);
    Start(c.channel);
    Record();
    Play({json{{"t", 0}, {"key", "back"}}}, 0.1);
    EXPECT_EQ(Record(), c.record);
    if (std::string(c.channel) == "VIVO") {
      EXPECT_TRUE(log.Contains(std::string("这里是测试代码Quit_Unity中isExit的值为：") + (c.hostHandles ? "True" : "False")));
    }
    TearDown();
    SetUp();
  }
  HostHandlesBack(false);
}

// The whole road of a stamina video: the request reaches Java, the SDK answers from its own thread,
// the answers arrive on the main thread in order, the reward is paid once and the toast is shown.
TEST_F(VolleyJni, AVideoWatchedInJavaPaysStaminaOnce) {
  auto* b = Start("OPPO");
  SC_Global::SetStrengthCurrent(1);
  Record();
  b->RequestReward("2");
  // The SDK's thread may answer before this read or after it, so the record is checked whole below.
  std::string sent = Record();
  AwaitAnswers();
  Run(0.1);
  EXPECT_EQ(SC_Global::strengthCurrent(), 6);
  EXPECT_TRUE(log.Contains("这里是测试代码onAdShow22222"));
  EXPECT_TRUE(log.Contains("Write rewards for motivational videos here"));
  // The SDK answered on its own thread; then the game showed the toast 获得奖励.
  EXPECT_EQ(sent + "\n" + Record(),
            "UShowReward(int) 22222\nanswering on volley-callback\nshowToast(String) \"\\u{83b7}\\u{5f97}\\u{5956}\\u{52b1}\"");
  EXPECT_EQ(b->videoState, "0");
}

}  // namespace
}  // namespace volleytest
