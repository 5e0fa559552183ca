// The Android entry point against a real JVM: Java loads the game's library through the project's
// own class (gamebox.NativeEntry) and runs the game's main on its thread, as the app does. The
// library is linked into this test program (the engine's libraries are not built as position-
// independent code on the desktop, so they cannot go into a shared object here); the VM finds its
// load function in the program, the way it finds a statically linked JNI library.
//
// What the test proves: the JNI host is installed before the first frame (the ad manager's first
// calls at start reach Java), calls go from the game to Java with their arguments, and an answer
// sent from a Java thread through NativeBridge reaches the game, whose reaction (a toast) comes
// back to Java.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/host/JvmForTests.h"

namespace {

const auto* const g_jvmEnvironment = ::testing::AddGlobalTestEnvironment(new jvmtest::Environment(GAMEBOX_TEST_CLASS_PATH));

std::string Utf8(JNIEnv* env, jstring s) {
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out(chars);
  env->ReleaseStringUTFChars(s, chars);
  return out;
}

// Runs gamebox.test.EntryDriver.run(library, args) and returns its text.
std::string RunFromJava(const char* library, const std::vector<std::string>& args) {
  JNIEnv* env = jvmtest::env;
  jclass driver = env->FindClass("gamebox/test/EntryDriver");
  EXPECT_NE(driver, nullptr);
  if (!driver) return "";
  jmethodID run = env->GetStaticMethodID(driver, "run", "(Ljava/lang/String;[Ljava/lang/String;)Ljava/lang/String;");
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(args.size()), stringClass, nullptr);
  for (std::size_t i = 0; i < args.size(); ++i) {
    jstring item = env->NewStringUTF(args[i].c_str());
    env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
    env->DeleteLocalRef(item);
  }
  jstring name = env->NewStringUTF(library);
  auto text = static_cast<jstring>(env->CallStaticObjectMethod(driver, run, name, array));
  std::string out;
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "the driver threw";
  } else {
    out = Utf8(env, text);
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(array);
  env->DeleteLocalRef(stringClass);
  env->DeleteLocalRef(driver);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(NativeEntry, InstallsTheJniHostBeforeTheFirstFrameAndCarriesAnswersBothWays) {
  ASSERT_NE(jvmtest::env, nullptr) << "no JVM";
  const auto dir = std::filesystem::temp_directory_path() / ("gb-entry-" + std::to_string(::getpid()));
  const std::string out =
      RunFromJava("gamebox", {"--headless", "--seconds", "3.5", "--data-dir", dir.string()});
  std::filesystem::remove_all(dir);
  const std::vector<std::string> lines = Lines(out);
  ASSERT_FALSE(lines.empty()) << out;
  EXPECT_EQ(lines[0], "exit 0") << out;
  // The ad manager's start, in the first frame: the channel, then the "xiaomi" placements.
  const std::vector<std::string> start(lines.begin() + 1, lines.begin() + std::min<std::size_t>(lines.size(), 18));
  ASSERT_GE(start.size(), 17u) << out;
  EXPECT_EQ(start[0], "getChannel()");
  EXPECT_EQ(start[1], "initWaterFallBannerAd(Banner1,15735,1200,-1)");
  EXPECT_EQ(start[2], "initWaterFallPatchAd(Patch1,,10001,-1)");
  EXPECT_EQ(start[12], "initWaterFallPatchAd(Patch1,,100011,-1)");
  EXPECT_EQ(start[13], "initWaterFallRewardAd(RewardVideo1,,101,-1)");
  EXPECT_EQ(start[14], "initWaterFallFloatIconAd(Float,,1400,-1)");
  EXPECT_EQ(start[15], "initWaterFallInterstitialAd(Insert1,,16,-1)");
  EXPECT_EQ(start[16], "initWaterFallInterstitialAd(Insert2,,17,-1)");
  // The failure the SDK sent from its own thread reached the manager, which showed its toast; the
  // float icon and the banner followed 3 seconds after start.
  auto at = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  const auto toast = at("showToast(暂无广告资源)");
  ASSERT_LT(toast, static_cast<long>(lines.size())) << out;
  EXPECT_LT(at("showWaterFallFloatIconAd(1400)"), static_cast<long>(lines.size())) << out;
  EXPECT_LT(at("showWaterFallBannerAd(1200)"), static_cast<long>(lines.size())) << out;
  EXPECT_LT(toast, at("showWaterFallFloatIconAd(1400)"));
  const std::string jvm = jvmtest::TakeOutput();
  EXPECT_EQ(jvm.find("WARNING"), std::string::npos) << jvm;
}

}  // namespace
