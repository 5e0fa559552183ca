// The hub spine on the real content: start scene, hub manager, exit overlay, toasts, the exit
// button, consent and the sound switch.
#include <gtest/gtest.h>


#include "engine/core/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/hub/EventCenter.h"
#include "shell/hub/GameAudioController.h"
#include "shell/hub/GameBoxManager.h"

using namespace engine;

namespace {

// Boots the engine on the real content and drives the hub by stepping frames, loading scenes,
// invoking buttons and broadcasting events. A requested scene load shows after the next frame, so
// the tests step the engine before they look. The overlay, toast list and exit button are reached
// through GameBoxManager::Ins, which means ToHub has to run first in those tests. The sound cases
// use a bare Engine instead, with the stored value written before the controller is first asked
// for.
struct Hub : ::testing::Test {
  Engine e;
  LogCapture log;
  void SetUp() override {
    e.settings.Set("host", "none");
    ASSERT_TRUE(e.Boot());
  }
  // 2.1 seconds is just past the two-second wait of the start scene.
  void ToHub() {
    e.RunSeconds(2.1);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "GameBox");
    e.Frame(1.f / 60);  // the hub manager starts
  }
  // One frame is enough for the scene to become active. Tests that depend on its components having
  // started step one more.
  void Load(const std::string& scene) {
    SceneManager::LoadScene(scene);
    e.Frame(1.f / 60);
  }
  // Reads the canvas object's own active flag and needs a live manager.
  bool OverlayShown() { return GameBoxManager::Ins->gameBoxCanvas->gameObject()->activeSelf(); }
  int Managers() { return (int)FindObjectsOfType<GameBoxManager>(true).size(); }
};

TEST_F(Hub, StartSceneOpensTheHubAfterTwoSeconds) {
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  e.RunSeconds(1.9);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  e.RunSeconds(0.2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GameBox");
  EXPECT_TRUE(log.Contains("scene loaded: GameBox #2"));
}

// Each load of "GameBox" brings the scene's own manager with it. The copy must be gone within the
// frame of the load, and the survivor must be the first one, not the newcomer.
TEST_F(Hub, OneManagerOverRepeatedLoadsAndTheCopyGoesInTheSameFrame) {
  ToHub();
  Ref<GameBoxManager> first = GameBoxManager::Ins;
  ASSERT_TRUE(first);
  for (int i = 0; i < 3; ++i) {
    Load("GameBox");
    EXPECT_EQ(Managers(), 1);  // checked right after the load, in the same frame
    EXPECT_EQ(GameBoxManager::Ins.get(), first.get());
  }
  EXPECT_EQ(first->gameObject()->name, "GameBoxManager");
}

struct OverlayCase {
  const char* scene;
  bool shown;
  // Kept apart from shown because only VolleyMainMenu both shows the overlay and writes the log
  // line.
  bool logsShowExit;
};

class Overlay : public Hub, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(Overlay, ShownOnlyInFourHomeScenes) {
  ToHub();
  Load(GetParam().scene);
  EXPECT_EQ(GameBoxManager::Ins->curSceneName, GetParam().scene);
  EXPECT_EQ(OverlayShown(), GetParam().shown);
  // The capture covers the whole test, so where false is expected the line must not have appeared
  // on the way to the scene either.
  EXPECT_EQ(log.Contains("显示退出键"), GetParam().logsShowExit);
  Load("GameBox");
  EXPECT_FALSE(OverlayShown());
}

// The "Start" case is checked one frame after the load, long before that scene would move on to
// the hub.
INSTANTIATE_TEST_SUITE_P(Scenes, Overlay,
                         ::testing::Values(OverlayCase{"RiddleMainMenu", true, false}, OverlayCase{"DashMainMenu", true, false},
                                           OverlayCase{"KnotMainMenu", true, false}, OverlayCase{"VolleyMainMenu", true, true},
                                           OverlayCase{"PivotMainMenu", false, false}, OverlayCase{"TurnMainMenu", false, false},
                                           OverlayCase{"Start", false, false}),
                         [](const auto& i) { return std::string(i.param.scene); });

// With "one" at 0 s and "two" at 0.5 s, the check at 1.7 s finds the first gone after its 1.5 s
// and the second only 1.2 s old. At 2.2 s both are hidden, so "three" takes entry 0 and the list
// stays at two.
TEST_F(Hub, ToastsArePooled) {
  ToHub();
  auto& m = *GameBoxManager::Ins;
  m.OnShowToast("one");
  e.RunSeconds(0.5);
  m.OnShowToast("two");
  ASSERT_EQ(m.toastList.size(), 2u);  // the first is still showing
  EXPECT_NE(m.toastList[0].get(), m.toastList[1].get());
  EXPECT_EQ(m.toastList[1]->GetComponentInChildren<Text>(true)->text, "two");
  e.RunSeconds(1.2);
  EXPECT_FALSE(m.toastList[0]->gameObject()->activeSelf());  // hidden after 1.5 s
  EXPECT_TRUE(m.toastList[1]->gameObject()->activeSelf());
  e.RunSeconds(0.5);
  m.OnShowToast("three");
  ASSERT_EQ(m.toastList.size(), 2u);  // reuses the first hidden one
  EXPECT_TRUE(m.toastList[0]->gameObject()->activeSelf());
  EXPECT_EQ(m.toastList[0]->GetComponentInChildren<Text>(true)->text, "three");
  EXPECT_EQ(m.toastList[0]->transform()->GetSiblingIndex(), 0);
  // Through the event centre, as a game would send it.
  EventCenter::BroadCast<std::string>(EventInfo::ShowToast, std::string("four"));
  // Entry 0 is still busy with "three", so the hidden entry 1 is the one reused.
  EXPECT_EQ(m.toastList[1]->GetComponentInChildren<Text>(true)->text, "four");
}

// Plays a game's persistent object: it listens while enabled, and on the home broadcast it notes
// the active scene and destroys itself.
struct HomeWatcher : Component {
  // Set after AddComponent returns, when OnEnable may already have run, so only OnHome may use it.
  std::vector<std::string>* seen;
  void OnEnable() override { EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &HomeWatcher::OnHome)); }
  void OnDisable() override { EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &HomeWatcher::OnHome)); }
  void OnHome() {
    seen->push_back("home-broadcast in " + SceneManager::GetActiveScene().name);
    Object::Destroy(gameObject());
  }
};

// The broadcast runs inside the button's Invoke, so the watcher's entry is there before any
// further frame and names the old scene. The hub becomes active only with the next frame.
TEST_F(Hub, ExitButtonBroadcastsHomeBeforeTheHubLoads) {
  ToHub();
  Load("SketchMainMenu");  // a home scene with its own exit button
  e.Frame(1.f / 60);
  std::vector<std::string> seen;
  GameObject* keeper = GameObject::Create("GameMusic");
  // Without this the scene load itself would remove the object, and the later check would not show
  // that the broadcast did it.
  Object::DontDestroyOnLoad(keeper);
  keeper->AddComponent<HomeWatcher>()->seen = &seen;
  // Turns false once the object is destroyed, which the raw pointer cannot show.
  Ref<GameObject> rk(keeper);
  // The in-scene exit button of the home scene.
  GameObject* exit = GameObject::Find("Canvas/ExitToMain");
  ASSERT_NE(exit, nullptr);
  exit->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(seen, std::vector<std::string>{"home-broadcast in SketchMainMenu"});
  e.Frame(1.f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GameBox");
  EXPECT_FALSE(rk);  // the game's persistent object went before the hub showed
  // The overlay's own button does the same.
  Load("VolleyMainMenu");
  e.Frame(1.f / 60);
  GameBoxManager::Ins->exitToMain->onClick.Invoke();
  e.Frame(1.f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GameBox");
}

TEST_F(Hub, ConsentAgreeHidesForGood) {
  ToHub();
  GameObject* dialog = GameObject::Find("UserPrivacy");
  ASSERT_NE(dialog, nullptr);
  e.Frame(1.f / 60);
  ASSERT_TRUE(dialog->activeInHierarchy());
  dialog->transform()->Find("Agree")->gameObject()->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("IsAgree", 0), 1);
  Load("GameBox");
  e.Frame(1.f / 60);
  EXPECT_EQ(GameObject::Find("UserPrivacy"), nullptr);  // hidden at its start
}

TEST_F(Hub, ConsentRefuseQuitsAndStoresNothing) {
  ToHub();
  GameObject* dialog = GameObject::Find("UserPrivacy");
  ASSERT_NE(dialog, nullptr);
  e.Frame(1.f / 60);
  dialog->transform()->Find("DisAgree")->gameObject()->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(e.quitRequested());
  // Checks for the key and not its value, since even a stored 0 would count as something written.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsAgree"));
}

TEST_F(Hub, ConsentStoredNonZeroHidesTheDialog) {
  // Written after boot but before the hub scene loads, in time for the dialog's start. The value 7
  // shows that consent is not tied to exactly 1.
  PlayerPrefs::SetInt("IsAgree", 7);
  ToHub();
  e.Frame(1.f / 60);
  EXPECT_EQ(GameObject::Find("UserPrivacy"), nullptr);
}

struct SoundCase {
  const char* name;
  int stored;  // -1: no key
  bool onBefore;
  int storedAfterToggle;
};
class SoundSwitch : public ::testing::TestWithParam<SoundCase> {};

// A missing key counts as on, and of the stored values only 1 does. The value 2 therefore starts
// paused at volume 0, and the toggle stores 1 and turns the sound on. Init must apply the state to
// the listener before any toggle.
TEST_P(SoundSwitch, DefaultsAndOddValues) {
  Engine e;
  if (GetParam().stored >= 0) PlayerPrefs::SetInt("GameAudioController", GetParam().stored);
  auto* g = GameAudioController::Ins();
  EXPECT_EQ(g->isAudioOn(), GetParam().onBefore);
  g->Init();
  EXPECT_EQ(AudioListener::pause(), !GetParam().onBefore);
  EXPECT_EQ(AudioListener::volume(), GetParam().onBefore ? 1.f : 0.f);
  g->SetSound();
  // The default of -5 matches no expected value, so a toggle that stored nothing would fail here.
  EXPECT_EQ(PlayerPrefs::GetInt("GameAudioController", -5), GetParam().storedAfterToggle);
  EXPECT_EQ(AudioListener::pause(), GetParam().storedAfterToggle != 1);
  EXPECT_EQ(AudioListener::volume(), GetParam().storedAfterToggle == 1 ? 1.f : 0.f);
  EXPECT_EQ(GameAudioController::Ins(), g);  // one instance
}

INSTANTIATE_TEST_SUITE_P(Table, SoundSwitch,
                         ::testing::Values(SoundCase{"first_launch", -1, true, 0}, SoundCase{"on", 1, true, 0},
                                           SoundCase{"off", 0, false, 1}, SoundCase{"odd_value_counts_as_off", 2, false, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
