// The JNI host against a real JVM (tests/engine/host/JvmForTests.h: -Xcheck:jni, its printing
// captured and checked after each test). One JVM per process: it is created once for all tests of
// this program.
#include "engine/host/JniHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/host/AdPayload.h"
#include "tests/engine/host/JvmForTests.h"

namespace engine {
namespace {

// Small, so that leaked references run it out (see LocalReferencesAreReleased).
const auto* const g_jvmEnvironment =
    ::testing::AddGlobalTestEnvironment(new jvmtest::Environment(GAMEBOX_TEST_CLASS_PATH, {"-Xmx32m"}));

JavaVM*& g_vm = jvmtest::vm;
JNIEnv*& g_env = jvmtest::env;
std::string TakeJvmOutput() { return jvmtest::TakeOutput(); }

// Helpers that use JNI directly, so that what the test reads back does not depend on the code
// under test. The record the test activity keeps is ASCII.
class JniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(g_env, nullptr) << "no JVM";
    env = g_env;
    activityClass = static_cast<jclass>(env->NewGlobalRef(FindTestClass()));
    host = NewHost();
    ASSERT_TRUE(host->available());
    Record();  // start from an empty record
    host->messages().Drain();
    TakeJvmOutput();
  }

  void TearDown() override {
    host.reset();
    env->DeleteGlobalRef(activityClass);
    const std::string output = TakeJvmOutput();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "the JVM warned:\n" << output;
    EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
  }

  jclass FindTestClass() {
    jclass local = env->FindClass("gamebox/test/TestActivity");
    EXPECT_NE(local, nullptr);
    return local;
  }

  std::unique_ptr<JniHost> NewHost() {
    jmethodID constructor = env->GetMethodID(activityClass, "<init>", "()V");
    jobject activity = env->NewObject(activityClass, constructor);
    auto made = std::make_unique<JniHost>(g_vm, activity);
    env->DeleteLocalRef(activity);
    return made;
  }

  void CallStatic(const char* name, const char* signature, ...) {
    jmethodID id = env->GetStaticMethodID(activityClass, name, signature);
    ASSERT_NE(id, nullptr) << name;
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(activityClass, id, args);
    va_end(args);
    ASSERT_FALSE(env->ExceptionCheck()) << name;
  }

  // The calls the activity received since the last look, one a line.
  std::string Record() {
    jmethodID id = env->GetStaticMethodID(activityClass, "takeRecord", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(activityClass, id));
    EXPECT_FALSE(env->ExceptionCheck());
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return out;
  }

  void AwaitAnswers() { CallStatic("awaitAnswers", "()V"); }

  JNIEnv* env = nullptr;
  jclass activityClass = nullptr;
  std::unique_ptr<JniHost> host;
};

TEST_F(JniHostTest, RegistersTheBridgeAndIsNamedJni) {
  EXPECT_EQ(host->name(), "jni");
  EXPECT_TRUE(host->bridgeRegistered());
}

// Each call shape reaches the Java method of exactly its signature, with its values. The test
// activity also has overloads of the same names with other signatures, which record "WRONG".
TEST_F(JniHostTest, EachCallShapeReachesJavaWithItsValues) {
  struct Case {
    const char* what;
    std::function<void(HostActivity&)> call;
    std::string record;
  };
  const std::vector<Case> cases = {
      {"()V", [](HostActivity& h) { h.Call("showSplashAd"); }, "showSplashAd()"},
      {"()V", [](HostActivity& h) { h.Call("UShowBanner"); }, "UShowBanner()"},
      {"(I)V", [](HostActivity& h) { h.CallInt("showWaterFallBannerAd", 1200); },
       "showWaterFallBannerAd(int) 1200"},
      {"(I)V negative", [](HostActivity& h) { h.CallInt("jump", -2147483647 - 1); },
       "jump(int) -2147483648"},
      {"(Ljava/lang/String;)V", [](HostActivity& h) { h.CallString("showToast", "暂无广告资源"); },
       "showToast(String) \"\\u{6682}\\u{65e0}\\u{5e7f}\\u{544a}\\u{8d44}\\u{6e90}\""},
      {"init", [](HostActivity& h) { h.CallInit("initWaterFallPatchAd", "Patch1", "", 10001, -1); },
       "initWaterFallPatchAd(String,String,int,int) \"Patch1\" \"\" 10001 -1"},
      {"init array",
       [](HostActivity& h) { h.CallInitArray("initWaterFallPatchAd", {"a", "广"}, "o", 7, 3); },
       "initWaterFallPatchAd(String[],String,int,int) [\"a\",\"\\u{5e7f}\"] \"o\" 7 3"},
      {"init empty array",
       [](HostActivity& h) { h.CallInitArray("initWaterFallPatchAd", {}, "o", 7, 3); },
       "initWaterFallPatchAd(String[],String,int,int) [] \"o\" 7 3"},
      {"event", [](HostActivity& h) { h.CallEvent("tdEvent", "level_1", "1:1"); },
       "tdEvent(String,String) \"level_1\" \"1:1\""},
      {"activity init",
       [](HostActivity& h) { h.CallActivityInit("UInitReward", "54156", "4149", 22222, 2); },
       "UInitReward(Activity,String,String,int,int) self \"54156\" \"4149\" 22222 2"},
      {"activity init array",
       [](HostActivity& h) {
         h.CallActivityInitArray("UInitInterstitialAd", {"54154", "54149"}, "4148", 10001, 2);
       },
       "UInitInterstitialAd(Activity,String[],String,int,int) self [\"54154\",\"54149\"] \"4148\" "
       "10001 2"},
      {"activity", [](HostActivity& h) { h.CallActivity("UQuitGame"); }, "UQuitGame(Activity) self"},
  };
  for (const auto& c : cases) {
    c.call(*host);
    EXPECT_EQ(Record(), c.record) << c.what;
  }
}

TEST_F(JniHostTest, ResultsComeBackFromJava) {
  EXPECT_EQ(host->CallStringResult("getChannel"), "小米渠道😀");
  EXPECT_EQ(host->CallIntIntString("getWaterFallSetting", 3, -4), "设置:3,-4");
  EXPECT_EQ(host->CallStringResult("getNothing"), "") << "a null string reads as empty";
  EXPECT_TRUE(host->CallActivityBool("UBackPressed")) << "true only when given the activity itself";
  EXPECT_EQ(Record(),
            "getChannel()\ngetWaterFallSetting(int,int) 3 -4\ngetNothing()\nUBackPressed(Activity) self");
}

// Text goes to Java as the same code points (one for an emoji, not two encoded surrogates) and
// comes back unchanged.
TEST_F(JniHostTest, UnicodeTextRoundTripsBothWays) {
  struct Case {
    std::string text;
    std::string javaSees;
  };
  const std::vector<Case> cases = {
      {"hello", "\"hello\""},
      {"你好，世界", "\"\\u{4f60}\\u{597d}\\u{ff0c}\\u{4e16}\\u{754c}\""},
      {"😀 and 🎮", "\"\\u{1f600} and \\u{1f3ae}\""},
      {std::string("nul\0inside", 10), "\"nul\\u{0}inside\""},
      {"", "\"\""},
      {"quote \" and \\", "\"quote \\u{22} and \\u{5c}\""},
  };
  for (const auto& c : cases) {
    host->CallString("remember", c.text);
    EXPECT_EQ(host->CallStringResult("recall"), c.text);
    EXPECT_EQ(Record(), "remember(String) " + c.javaSees + "\nrecall()");
  }
}

TEST_F(JniHostTest, InvalidUtf8ReachesJavaAsReplacementCharacters) {
  host->CallString("remember", "a\xFF" "b\xE4\xBD");
  EXPECT_EQ(Record(), "remember(String) \"a\\u{fffd}b\\u{fffd}\"");
  EXPECT_EQ(host->CallStringResult("recall"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST_F(JniHostTest, AJavaExceptionIsLoggedAndClearedAndTheNextCallWorks) {
  LogCapture log;
  host->CallInt("showInterstitialAd", 16);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(log.Contains("showInterstitialAd threw java.lang.IllegalStateException: 插屏失败 16"))
      << log.Text();

  EXPECT_EQ(host->CallStringResult("getBroken"), "");
  EXPECT_TRUE(log.Contains("getBroken threw java.lang.RuntimeException: no channel"));
  EXPECT_FALSE(host->CallActivityBool("UBackBroken"));
  EXPECT_TRUE(log.Contains("UBackBroken threw java.lang.UnsupportedOperationException: back"));
  for (const auto& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Error) << e.message;

  host->CallInt("jump", 3);
  EXPECT_EQ(Record(),
            "showInterstitialAd(int) 16\ngetBroken()\nUBackBroken(Activity)\njump(int) 3");
}

TEST_F(JniHostTest, AMissingMethodIsLoggedAndNothingIsCalled) {
  LogCapture log;
  host->Call("noSuchMethod");
  host->CallInt("showToast", 1);                // showToast takes a String
  host->CallString("jump", "3");                // and this an int
  EXPECT_EQ(host->CallStringResult("showSplashAd"), "");  // returns nothing
  host->Call("noSuchMethod");                   // the cached miss is still reported
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(log.Contains("no method noSuchMethod()V"));
  EXPECT_TRUE(log.Contains("no method showToast(I)V"));
  EXPECT_TRUE(log.Contains("no method jump(Ljava/lang/String;)V"));
  EXPECT_TRUE(log.Contains("no method showSplashAd()Ljava/lang/String;"));
  EXPECT_EQ(log.Count("no method noSuchMethod()V"), 2);
  EXPECT_EQ(Record(), "");
}

// The activity answers on a thread of its own; the messages wait in the queue for the main
// thread and come out in the order they were sent.
TEST_F(JniHostTest, AnswersFromAJavaThreadArriveInTheQueueInOrder) {
  host->CallInt("showWaterFallRewardAd", 101);
  AwaitAnswers();
  EXPECT_EQ(Record(), "showWaterFallRewardAd(int) 101\nanswering on sdk-callback-101");
  auto messages = host->messages().Drain();
  ASSERT_EQ(messages.size(), 3u);
  const char* methods[] = {"onAdShow", "onAdComplete", "onAdClose"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(messages[i].object, "SDKManager");
    EXPECT_EQ(messages[i].method, methods[i]);
    AdPayload p;
    std::string error;
    ASSERT_TRUE(ParseAdPayload(messages[i].payload, p, error)) << messages[i].payload << error;
    EXPECT_EQ(p.type, "140");
    EXPECT_EQ(p.param, 101);
  }
  AdPayload complete;
  std::string error;
  ASSERT_TRUE(ParseAdPayload(messages[1].payload, complete, error));
  EXPECT_EQ(complete.msg, "奖励 \"ok\"\n") << "escaped by the bridge, read back intact";
  EXPECT_TRUE(host->messages().empty());
}

TEST_F(JniHostTest, VolleyChannelAnswersArriveAsPlainText) {
  host->CallInt("UShowReward", 22222);
  AwaitAnswers();
  auto messages = host->messages().Drain();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], (HostMessage{"SDKManager", "onAdShow", "22222"}));
  EXPECT_EQ(messages[1], (HostMessage{"SDKManager", "onAdClick", "22222"}));
}

// Four Java threads send at once while the main thread drains: nothing lost, each thread's
// messages in order.
TEST_F(JniHostTest, ManyJavaThreadsWhileTheMainThreadDrains) {
  constexpr int kEach = 2000;
  host->CallInt("flood", kEach);
  std::vector<int> next(4, 0);
  int total = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (total < 4 * kEach && std::chrono::steady_clock::now() < deadline) {
    for (const auto& m : host->messages().Drain()) {
      ASSERT_EQ(m.object, "Flood");
      ASSERT_EQ(m.method, "onFlood");
      const auto colon = m.payload.find(':');
      const int thread = std::stoi(m.payload.substr(0, colon));
      ASSERT_EQ(std::stoi(m.payload.substr(colon + 1)), next[thread]) << "thread " << thread;
      ++next[thread];
      ++total;
    }
    std::this_thread::yield();
  }
  AwaitAnswers();
  EXPECT_EQ(total, 4 * kEach);
}

TEST_F(JniHostTest, MessagesWithoutObjectOrMethodAreDroppedAndReportedOnTheMainThread) {
  LogCapture log;
  host->CallInt("sendBroken", 3);
  auto messages = host->messages().Drain();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (HostMessage{"SDKManager", "onNull", ""})) << "a null payload reads as empty";
  EXPECT_FALSE(log.Contains("dropped")) << "nothing is logged from the sending thread";
  host->Tick(0.016);
  EXPECT_TRUE(log.Contains("6 message(s) from NativeBridge.sendMessage had no object or method"));
  host->Tick(0.016);
  EXPECT_EQ(log.Count("dropped"), 1) << "reported once";
}

// Answers sent while the game has no host wait for the next one, before its own.
TEST_F(JniHostTest, MessagesSentWithoutAHostGoToTheNextHost) {
  host.reset();
  jstring object = env->NewStringUTF("SDKManager");
  jstring method = env->NewStringUTF("onAdReady");
  jstring payload = env->NewStringUTF("early");
  CallStatic("sendNow", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", object,
             method, payload);
  env->DeleteLocalRef(object);
  env->DeleteLocalRef(method);
  env->DeleteLocalRef(payload);

  host = NewHost();
  host->CallInt("UShowReward", 1);
  AwaitAnswers();
  auto messages = host->messages().Drain();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], (HostMessage{"SDKManager", "onAdReady", "early"}));
  EXPECT_EQ(messages[1].method, "onAdShow");
}

// The main thread never returns to Java, so a local reference that a call does not release stays
// until the thread ends. The JVM runs with a small heap: were the large strings of these calls
// kept alive by leaked references, the heap would run out and the calls would throw.
TEST_F(JniHostTest, LocalReferencesAreReleased) {
  LogCapture log;
  const std::string big(64 * 1024, 'x');
  for (int i = 0; i < 300; ++i) {
    host->CallString("absorb", big);
    ASSERT_EQ(host->CallIntIntString("produce", 64 * 1024, 0).size(), big.size());
    host->CallInitArray("absorbAll", {big, big}, "o", i, 2);
    host->Call("noSuchMethod");
  }
  EXPECT_FALSE(log.Contains("OutOfMemoryError"));
  EXPECT_EQ(log.Count("no method noSuchMethod"), 300) << "nothing but the missing method";
  EXPECT_EQ(Record(), "");
}

TEST(JniHostWithoutActivity, DoesNothingAndSaysSo) {
  LogCapture log;
  JniHost host(g_vm, nullptr);
  EXPECT_FALSE(host.available());
  host.CallInt("showWaterFallRewardAd", 101);
  EXPECT_EQ(host.CallStringResult("getChannel"), "");
  EXPECT_TRUE(log.Contains("no Java VM or no activity"));
}

}  // namespace
}  // namespace engine
