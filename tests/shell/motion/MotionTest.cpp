// The shell's motion: the veil over scene changes (opaque when the new scene is there, gone
// 0.2 s later, the scene loaded in the same frame as without it), dialogs popping in, buttons
// squashing while pressed and titles breathing; none of it with the setting "reduceMotion".
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "shell/hub/GameBoxManager.h"
#include "shell/hub/SceneFade.h"
#include "shell/motion/Motion.h"

using namespace engine;

namespace {

class Motions : public ::testing::TestWithParam<bool> {  // the setting "reduceMotion"
 protected:
  Engine e;
  LogCapture log;
  void SetUp() override {
    e.settings.Set("host", "none");
    e.settings.Set("reduceMotion", GetParam());
    ASSERT_TRUE(e.Boot());
    PlayerPrefs::SetInt("IsAgree", 1);
    e.RunSeconds(2.2);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "GameBox");
  }
  bool reduced() const { return GetParam(); }
  GameObject* Ui(const std::string& name) { return GameObject::Create(name, nullptr, true); }
  // A UI element on the scene's "Canvas", tied to `anchor`.
  GameObject* OnCanvas(const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = Ui(name);
    go->transform()->SetParent(GameObject::Find("Canvas")->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
};

TEST_P(Motions, AVeilHidesTheCutOfASceneChange) {
  GameObject* fadeGo = GameObject::Find("GameBoxManager/SceneFade");
  ASSERT_NE(fadeGo, nullptr);
  SceneFade* fade = fadeGo->GetComponent<SceneFade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->alpha(), 0);
  SceneManager::LoadScene("SketchMainMenu");
  e.Frame(1.f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "SketchMainMenu") << "the load is not delayed";
  float first = fade->alpha();
  e.RunSeconds(0.1);
  float mid = fade->alpha();
  e.RunSeconds(0.15);
  if (reduced()) {
    EXPECT_EQ(first, 0);
    EXPECT_EQ(mid, 0);
  } else {
    EXPECT_GT(first, 0.9f);
    EXPECT_GT(mid, 0.05f);
    EXPECT_LT(mid, first);
  }
  EXPECT_EQ(fade->alpha(), 0);
  EXPECT_FALSE(fade->veil->gameObject()->activeSelf()) << "nothing left over the scene";
}

TEST_P(Motions, DialogsPopInAndTitlesBreathe) {
  GameObject* dialog = Ui("Dialog");
  dialog->SetActive(false);
  dialog->AddComponent<PopIn>();
  GameObject* title = Ui("Title");
  title->AddComponent<IdleMotion>();
  e.Frame(1.f / 60);
  dialog->SetActive(true);
  e.Frame(1.f / 60);
  float popped = dialog->transform()->localScale.x;
  std::vector<float> breath;
  for (int i = 0; i < 6; ++i) {
    e.RunSeconds(0.2);
    breath.push_back(title->transform()->localScale.x);
  }
  EXPECT_FLOAT_EQ(dialog->transform()->localScale.x, 1) << "at its size once popped in";
  float lo = *std::min_element(breath.begin(), breath.end()), hi = *std::max_element(breath.begin(), breath.end());
  if (reduced()) {
    EXPECT_FLOAT_EQ(popped, 1);
    EXPECT_FLOAT_EQ(lo, 1);
    EXPECT_FLOAT_EQ(hi, 1);
  } else {
    EXPECT_LT(popped, 0.95f);
    EXPECT_GT(hi, 1.02f);
    EXPECT_LE(hi, 1.0401f);
    EXPECT_GE(lo, 1);
  }
  title->SetActive(false);
  EXPECT_FLOAT_EQ(title->transform()->localScale.x, 1) << "a hidden title is back at rest";
}

TEST_P(Motions, AButtonSquashesWhilePressed) {
  GameObject* b = GameObject::Find("GameBoxScreen/ScreenCanvas/btnSound");
  ASSERT_NE(b, nullptr);
  if (!b->GetComponent<ButtonSquash>()) b->AddComponent<ButtonSquash>();
  auto at = UiService::Locate(b);
  ASSERT_TRUE(at);
  auto pointer = [&](const char* phase) {
    e.Service<ScriptedInput>().Add({e.time.unscaledTime, 0, nlohmann::json{{"pointer", phase}, {"x", at->x}, {"y", at->y}}});
  };
  pointer("down");
  e.RunSeconds(0.1);
  float pressed = b->transform()->localScale.x;
  pointer("up");
  e.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(b->transform()->localScale.x, 1);
  if (reduced()) EXPECT_FLOAT_EQ(pressed, 1);
  else EXPECT_LT(pressed, 0.97f);
}

// A result panel with ViewAbove: while it shows, the main camera draws into the band between the
// panel's top edge and the top bar's bottom edge, shrunk evenly (eased in, or at once with
// reduceMotion); when it hides the camera has its whole view back.
TEST_P(Motions, AResultPanelMakesRoomForThePictureAboveIt) {
  SceneManager::LoadScene("SketchLevel1");
  e.RunSeconds(0.1);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  GameObject* bar = OnCanvas("Bar", {0.5f, 1}, {0, -100}, {1080, 200});  // 1720 to 1920
  GameObject* panel = OnCanvas("Result", {0.5f, 0}, {0, 400}, {1000, 600});  // 100 to 700
  panel->SetActive(false);
  auto* view = panel->AddComponent<ViewAbove>();
  view->topBar = static_cast<RectTransform*>(bar->transform());
  e.Frame(1.f / 60);
  panel->SetActive(true);
  e.Frame(1.f / 60);
  const float s = (1720 - 720) / 1920.f;  // above the panel and its 20 px gap, below the bar
  if (reduced()) EXPECT_NEAR(cam->rect.height, s, 1e-4f) << "at once";
  else EXPECT_GT(cam->rect.height, s + 0.05f) << "easing in";
  e.RunSeconds(0.4);
  EXPECT_NEAR(cam->rect.height, s, 1e-4f);
  EXPECT_NEAR(cam->rect.width, s, 1e-4f);
  EXPECT_NEAR(cam->rect.y * 1920, 720, 0.5f);
  EXPECT_NEAR(cam->rect.x, (1 - s) / 2, 1e-4f);
  panel->SetActive(false);
  EXPECT_FLOAT_EQ(cam->rect.height, 1);
  EXPECT_FLOAT_EQ(cam->rect.y, 0);
}

// Beside and below the shrunk view the screen is shaded with the camera's clear colour, darkened,
// and the view is framed; the top bar stays clear. The shade lies over the level's other controls
// and takes their presses; with the panel hidden it is gone and they work again.
TEST_P(Motions, TheShrunkViewStandsFramedOnAShadedBackdrop) {
  SceneManager::LoadScene("SketchLevel1");
  e.RunSeconds(0.1);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  GameObject* bar = OnCanvas("Bar", {0.5f, 1}, {0, -100}, {1080, 200});  // 1720 to 1920
  GameObject* under = OnCanvas("Under", {0, 0}, {110, 800}, {160, 120});  // left of the view
  under->AddComponent<Image>();
  int clicks = 0;
  under->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  GameObject* panel = OnCanvas("Result", {0.5f, 0}, {0, 400}, {1000, 600});  // 100 to 700
  panel->SetActive(false);
  auto* view = panel->AddComponent<ViewAbove>();
  view->topBar = static_cast<RectTransform*>(bar->transform());
  e.Frame(1.f / 60);
  auto tap = [&] {
    e.Service<ScriptedInput>().Add({e.time.unscaledTime, 0, nlohmann::json{{"tap", "Canvas/Under"}}});
    e.RunSeconds(0.2);
  };
  tap();
  ASSERT_EQ(clicks, 1) << "the control works while no panel shows";
  panel->SetActive(true);
  e.RunSeconds(0.5);
  GameObject* backdrop = view->backdrop();
  ASSERT_NE(backdrop, nullptr);
  ASSERT_TRUE(backdrop->activeInHierarchy());
  EXPECT_LT(backdrop->transform()->GetSiblingIndex(), panel->transform()->GetSiblingIndex()) << "the panel stays on top";
  const Rect v = cam->pixelRect();
  auto rectOf = [&](const std::string& name) {
    Transform* t = backdrop->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<Graphic>()->screenRect() : Rect{};
  };
  struct Want {
    const char* name;
    Rect at;
  };
  for (const Want& w : {Want{"ShadeLeft", {0, 0, v.x, v.yMax()}}, Want{"ShadeRight", {v.xMax(), 0, 1080 - v.xMax(), v.yMax()}},
                        Want{"ShadeBelow", {v.x, 0, v.width, v.y}}}) {
    SCOPED_TRACE(w.name);
    Rect r = rectOf(w.name);
    EXPECT_NEAR(r.x, w.at.x, 1);
    EXPECT_NEAR(r.y, w.at.y, 1);
    EXPECT_NEAR(r.width, w.at.width, 1);
    EXPECT_NEAR(r.height, w.at.height, 1);
    Color c = backdrop->transform()->Find(w.name)->gameObject()->GetComponent<Graphic>()->color;
    EXPECT_LT(c.r + c.g + c.b, cam->backgroundColor.r + cam->backgroundColor.g + cam->backgroundColor.b) << "darker than the view";
  }
  EXPECT_NEAR(v.yMax(), 1720, 1) << "the top bar above the view is not shaded";
  Rect frame = rectOf("FrameBelow");
  EXPECT_NEAR(frame.yMax(), v.y, 1);
  EXPECT_GT(frame.height, 0);
  EXPECT_LT(frame.x, v.x);
  EXPECT_GT(frame.xMax(), v.xMax());
  tap();
  EXPECT_EQ(clicks, 1) << "the shade takes the press";
  panel->SetActive(false);
  EXPECT_FALSE(backdrop->activeInHierarchy());
  tap();
  EXPECT_EQ(clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(ReduceMotion, Motions, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reduced" : "moving"; });

}  // namespace
