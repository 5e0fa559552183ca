// The shell's click: a scripted press on a hub button plays "ui/click" in the mixer's record;
// a game's own button does not; with the global sound switch off the click is played muted.
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "shell/hub/GameBoxManager.h"

using namespace engine;

namespace {

struct Clicks : ::testing::Test {
  Engine e;
  LogCapture log;
  void Boot(bool soundOn) {
    e.settings.Set("host", "none");
    ASSERT_TRUE(e.Boot());
    PlayerPrefs::SetInt("IsAgree", 1);
    PlayerPrefs::SetInt("GameAudioController", soundOn ? 1 : 0);
    e.RunSeconds(2.3);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "GameBox");
  }
  void Tap(const std::string& path) {
    std::string err;
    ASSERT_TRUE(e.Service<ScriptedInput>().Parse("{\"t\": " + std::to_string(e.time.unscaledTime + 0.1) + ", \"tap\": \"" + path + "\"}", err))
        << err;
    e.RunSeconds(0.3);
  }
  std::vector<AudioService::Played> ClicksPlayed() {
    std::vector<AudioService::Played> v;
    for (auto& p : e.Service<AudioService>().history())
      if (p.clip == "ui/click") v.push_back(p);
    return v;
  }
};

TEST_F(Clicks, AHubButtonClicksAndAGameButtonDoesNot) {
  Boot(true);
  GameObject* sketch = GameObject::Find("GameBoxScreen/ScreenCanvas/Layout/Sketch");
  ASSERT_NE(sketch, nullptr);
  EXPECT_EQ(sketch->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text, "补画大师");
  Tap("GameBoxScreen/ScreenCanvas/Layout/Sketch");
  ASSERT_EQ(SceneManager::GetActiveScene().name, "SketchMainMenu");
  auto played = ClicksPlayed();
  ASSERT_EQ(played.size(), 1u) << log.Text();
  EXPECT_EQ(played[0].object, "GameBoxManager");
  EXPECT_EQ(played[0].listenerVolume, 1);
  Tap("Canvas/SettingButton");  // the game's own button: its own sounds, no shell click
  EXPECT_EQ(ClicksPlayed().size(), 1u);
  Tap("Canvas/ExitToMain");  // the shell's exit button placed in the game's scene
  EXPECT_EQ(ClicksPlayed().size(), 2u);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GameBox");
}

TEST_F(Clicks, TheSoundSwitchMutesTheClick) {
  Boot(false);
  Tap("GameBoxScreen/ScreenCanvas/ButtonPrivate");
  auto played = ClicksPlayed();
  ASSERT_EQ(played.size(), 1u) << log.Text();
  EXPECT_EQ(played[0].listenerVolume, 0) << "played into the muted output";
}

}  // namespace
