// The host service: which host the settings choose, the desktop host's settings, the delivery of
// the host's answers each frame, and the simulated SDK ending the application.
#include <gtest/gtest.h>

#include "engine/host/NoHost.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

struct ChoiceCase {
  const char* setting;  // "" leaves the setting unset
  const char* host;     // name() of the host made
  bool error;           // an error is logged
};
class HostChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(HostChoice, TheSettingNamesTheHost) {
  const ChoiceCase& c = GetParam();
  // The capture is opened before the engine is made and before a host is chosen, so an error
  // logged by either one is seen.
  engine::LogCapture log;
  engine::Engine e;
  if (*c.setting) e.settings.Set("host", c.setting);
  // The setting must be in place before this call, because the host is chosen from it.
  EXPECT_EQ(ads::CurrentHost().name(), c.host);
  bool error = false;
  // One error or several give the same answer; the row says only whether the choice was reported
  // as wrong.
  for (auto& en : log.entries()) error |= en.level == engine::LogLevel::Error;
  EXPECT_EQ(error, c.error) << log.Text();
}

// A name that cannot be made still gives a working host: "phone" falls back to "desktop" and logs
// an error. "none" is a valid choice and logs nothing, unlike the fallback.
INSTANTIATE_TEST_SUITE_P(Table, HostChoice,
                         ::testing::Values(ChoiceCase{"", "desktop", false}, ChoiceCase{"desktop", "desktop", false},
                                           ChoiceCase{"none", "none", false},
                                           // The JNI host comes from the platform's entry point.
                                           ChoiceCase{"jni", "desktop", true}, ChoiceCase{"phone", "desktop", true}));

TEST(HostService, DesktopSettingsComeFromTheEngineSettings) {
  engine::EngineConfig cfg;
  cfg.seed = 42;
  engine::Engine e(cfg);
  auto d = ads::DesktopHostSettingsFrom(e);
  EXPECT_EQ(d.seed, 42u) << "the engine's seed by default";
  EXPECT_EQ(d.channel, "desktop");
  EXPECT_DOUBLE_EQ(d.fillRate, 1.0);

  std::string error;
  for (const char* kv : {"desktopHost.fillRate=0.25", "desktopHost.interstitialSeconds=4", "desktopHost.videoSeconds=6",
                         "desktopHost.answerDelay=0.5", "desktopHost.toastSeconds=1.5", "desktopHost.channel=xiaomi",
                         "desktopHost.seed=9"})
    ASSERT_TRUE(e.settings.Override(kv, error)) << error;
  // The struct filled earlier is a snapshot and does not follow the overrides, so it is built
  // again.
  d = ads::DesktopHostSettingsFrom(e);
  EXPECT_DOUBLE_EQ(d.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(d.interstitialSeconds, 4);
  EXPECT_DOUBLE_EQ(d.videoSeconds, 6);
  EXPECT_DOUBLE_EQ(d.answerDelay, 0.5);
  EXPECT_DOUBLE_EQ(d.toastSeconds, 1.5);
  EXPECT_EQ(d.channel, "xiaomi");
  EXPECT_EQ(d.seed, 9u);

  // This replaces the 9 set above. The result is 42, from EngineConfig, so the fallback goes to
  // the engine and not to the last good value.
  e.settings.Set("desktopHost.seed", -3);
  EXPECT_EQ(ads::DesktopHostSettingsFrom(e).seed, 42u) << "a seed out of range falls back to the engine's";
}

// Calls a method with the payload it gets, in order.
class Listener : public engine::Component {
 public:
  std::vector<std::string> heard;
  void Hear(const std::string& s) { heard.push_back(s); }
  // Messages find the method by this string. Without the entry "Hear" would end like "Nope" below,
  // logged and not called.
  static void Reflect(engine::Reflector<Listener>& r) { r.Method("Hear", &Listener::Hear); }
};
GB_REGISTER(Listener, "AdsTest.Listener");

TEST(HostService, AnswersAreDeliveredInOrderAtTheStartOfTheNextFrame) {
  engine::LogCapture log;
  engine::Engine e;
  auto host = std::make_unique<RecordingHost>();
  // Ownership moves into InstallHost, so the test keeps a plain pointer to push messages with. It
  // must not be used after the host is replaced or the engine is gone.
  RecordingHost* raw = host.get();
  ads::InstallHost(e, std::move(host));
  engine::GameObject* go = engine::GameObject::Create("SDKManager");
  auto* l = static_cast<Listener*>(go->AddComponent("AdsTest.Listener"));
  ASSERT_NE(l, nullptr);
  e.RunFrames(1);
  // Two good messages surround one to a missing object and one to a missing method, so "c"
  // arriving shows that a failed delivery does not stop the queue.
  raw->messages().Push("SDKManager", "Hear", "a");
  raw->messages().Push("Elsewhere", "Hear", "lost");
  raw->messages().Push("SDKManager", "Nope", "b");
  raw->messages().Push("SDKManager", "Hear", "c");
  EXPECT_TRUE(l->heard.empty()) << "nothing between frames";
  e.RunFrames(1);
  EXPECT_EQ(l->heard, (std::vector<std::string>{"a", "c"}));
  // The two messages that could not be delivered are used up as well; they are not kept for a
  // later frame.
  EXPECT_TRUE(raw->messages().empty());
  EXPECT_TRUE(log.Contains("no object named \"Elsewhere\""));
  EXPECT_TRUE(log.Contains("has no method \"Nope\""));
}

TEST(HostService, TheDesktopSdkEndingTheGameQuits) {
  engine::Engine e;
  e.settings.Set("host", "desktop");
  ads::CurrentHost().Call("onQuitGame");
  // The call alone does not quit. The request shows up once the next frame has run.
  EXPECT_FALSE(e.quitRequested());
  e.RunFrames(1);
  EXPECT_TRUE(e.quitRequested());
}

// A null host is replaced by one named "none", so CurrentHost still returns a usable reference and
// callers ask available() instead of testing a pointer. An unset setting differs: it gives
// "desktop".
TEST(HostService, InstallingNothingLeavesNoHost) {
  engine::Engine e;
  ads::InstallHost(e, nullptr);
  EXPECT_EQ(ads::CurrentHost().name(), "none");
  EXPECT_FALSE(ads::CurrentHost().available());
}

}  // namespace
}  // namespace adstest
