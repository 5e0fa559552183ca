// The back key on the real content: a scripted run walks level -> home -> hub -> the quit
// dialog; the dialog's buttons and back again; placed BackKey pieces and shell panels close
// before the scene is left; the ad manager's own back key holds where it is switched on.
#include <gtest/gtest.h>

#include "ads/AdsMgr.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "shell/back/BackKey.h"
#include "shell/back/QuitDialog.h"
#include "shell/hub/GameBoxManager.h"
#include "shell/hub/PanelClose.h"

using namespace engine;

namespace {

// A back press enters through the scripted input and is answered by the topmost thing that can
// take it: an active placed piece, a shell panel, the quit dialog, or else the scene, which leads
// a level to its home, a home to the hub, and the hub to the dialog. SetUp brings a headless
// engine past the start scene, so each test begins in the hub with nothing open. The presses need
// frames to be read, so the results are checked only after some have run.
struct Back : ::testing::Test {
  Engine e;
  LogCapture log;
  void SetUp() override {
    e.settings.Set("host", "none");
    ASSERT_TRUE(e.Boot());
    PlayerPrefs::SetInt("IsAgree", 1);  // past the consent dialog
    // Long enough for the start scene to hand over to the hub; the check below stops a test that
    // would begin elsewhere.
    e.RunSeconds(2.2);
    ASSERT_EQ(Scene(), "GameBox");
  }
  std::string Scene() { return SceneManager::GetActiveScene().name; }
  // Back pressed (and released) as the input script says it, then a few frames.
  void PressBack() {
    // Stamped with the current engine time, so the press is due at once.
    e.Service<ScriptedInput>().Add({e.time.unscaledTime, 0, nlohmann::json{{"key", "back"}}});
    for (int i = 0; i < 3; ++i) e.Frame(1.f / 60);
  }
  // A button with a BackKey under the hub screen; counts its clicks.
  Button* Placed(const std::string& name, int order, int* clicks) {
    GameObject* go = GameObject::Create(name, nullptr, true);
    auto* b = go->AddComponent<Button>();
    // The order is set after the component is added, so it must be read when back is pressed, not
    // when the piece is made.
    go->AddComponent<BackKey>()->order = order;
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(Back, ScriptedRunWalksLevelHomeHubAndAsksBeforeQuitting) {
  SceneManager::LoadScene("SketchLevel3");
  e.Frame(1.f / 60);
  ASSERT_EQ(Scene(), "SketchLevel3");
  // Script times count on the engine's clock, which has already run, so they are offset by t0. The
  // presses come at 0.5, 1.5, 2.5 and 3.5 s and the scene is noted at 1, 2, 3 and 4 s, half a
  // second after each.
  double t0 = e.time.unscaledTime;
  std::string script, err;
  for (int i = 0; i < 4; ++i) script += "{\"t\": " + std::to_string(t0 + 0.5 + i) + ", \"key\": \"back\"}\n";
  ASSERT_TRUE(e.Service<ScriptedInput>().Parse(script, err)) << err;
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    e.RunSeconds(1);
    seen.push_back(Scene() + (QuitDialog::Shown() ? " +dialog" : ""));
  }
  // The fourth back closes the dialog again.
  EXPECT_EQ(seen, (std::vector<std::string>{"SketchMainMenu", "GameBox", "GameBox +dialog", "GameBox"})) << log.Text();
  EXPECT_TRUE(log.Contains("确定要退出游戏吗？"));
  EXPECT_FALSE(Application::isQuitting());
}

// Cancel hides the dialog without destroying it, so the pointer kept in q stays valid and the
// second press shows the same object.
TEST_F(Back, QuitDialogQuitsOnlyOnQuit) {
  PressBack();
  QuitDialog* q = QuitDialog::Shown();
  ASSERT_NE(q, nullptr);
  Transform* cancel = q->transform()->Find("Card/Cancel");
  ASSERT_NE(cancel, nullptr);
  cancel->gameObject()->GetComponent<Button>()->Press();
  e.Frame(1.f / 60);
  EXPECT_EQ(QuitDialog::Shown(), nullptr);
  EXPECT_FALSE(Application::isQuitting());
  PressBack();
  ASSERT_NE(QuitDialog::Shown(), nullptr);
  EXPECT_EQ(QuitDialog::Shown(), q) << "one dialog, reused";
  q->transform()->Find("Card/Quit")->gameObject()->GetComponent<Button>()->Press();
  // Quitting is flagged by the press itself; no frame has run since.
  EXPECT_TRUE(Application::isQuitting());
}

// An inactive piece is passed over whatever its order: 20 is hidden, so 10 wins over 0. On the
// next press two pieces share order 10 and only the later one is clicked, so the panel's count
// stays at 1.
TEST_F(Back, ThePlacedPieceWithTheHighestOrderGoesFirstAndTheSceneStays) {
  int screen = 0, panel = 0, later = 0, hidden = 0;
  Placed("ScreenHome", 0, &screen);
  Placed("PanelClose", 10, &panel);
  Button* off = Placed("HiddenPanel", 20, &hidden);
  off->gameObject()->SetActive(false);
  PressBack();
  EXPECT_EQ(std::make_tuple(screen, panel, hidden), std::make_tuple(0, 1, 0));
  Placed("LaterPanel", 10, &later);
  PressBack();
  EXPECT_EQ(std::make_tuple(panel, later), std::make_tuple(1, 1)) << "a tie goes to the one made last";
  EXPECT_EQ(Scene(), "GameBox");
  EXPECT_EQ(QuitDialog::Shown(), nullptr);
}

// The close button has no BackKey of its own; PanelClose is enough for back to find it. The first
// press deactivates the panel, and only the second reaches the hub's question.
TEST_F(Back, AShellPanelClosesBeforeTheHubAsks) {
  GameObject* panel = GameObject::Create("SomePanel", nullptr, true);
  GameObject* close = GameObject::Create("Close", nullptr, true);
  // The button hangs under the panel because it is its parent that gets closed.
  close->transform()->SetParent(panel->transform());
  close->AddComponent<Button>();
  close->AddComponent<PanelClose>();
  e.Frame(1.f / 60);
  PressBack();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(QuitDialog::Shown(), nullptr);
  PressBack();
  EXPECT_NE(QuitDialog::Shown(), nullptr);
}

// With isUpdateToQuit set, Route declines the key and the home scene stays, where it would
// otherwise go to the hub.
TEST_F(Back, TheAdManagersOwnBackKeyHolds) {
  ASSERT_TRUE(AdsMgr::ins);
  AdsMgr::ins->isUpdateToQuit = true;
  SceneManager::LoadScene("SketchMainMenu");
  e.Frame(1.f / 60);
  EXPECT_FALSE(BackKey::Route());
  EXPECT_EQ(Scene(), "SketchMainMenu");
}

// Only a level has a home, named by its game: "SketchLevel3" gives "SketchMainMenu". A home scene,
// the hub, the start scene and an unknown name give an empty string.
TEST_F(Back, HomeOfAScene) {
  struct Case {
    const char* scene;
    const char* home;
  };
  for (const Case& c : {Case{"SketchLevel3", "SketchMainMenu"}, Case{"InkLevel1", "InkMainMenu"}, Case{"SketchMainMenu", ""},
                        Case{"GameBox", ""}, Case{"Start", ""}, Case{"NoSuchScene", ""}}) {
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(BackKey::HomeOf(c.scene), c.home);
  }
}

}  // namespace
