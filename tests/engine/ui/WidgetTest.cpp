// Widgets driven through the pointer: a button bound in content, toggles and groups, a scroll
// view dragged and wheeled (clamped and elastic) with its scrollbar; a graphic's cross-fade.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/content/Loader.h"
#include "engine/content/Reflect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace uitest;

namespace {

// A component that a button's binding from content calls.
struct Counter : Component {
  int hits = 0;
  int last = 0;
  void Hit(int n) {
    ++hits;
    last = n;
  }
  static void Reflect(Reflector<Counter>& r) { r.Method("Hit", &Counter::Hit); }
};
GB_REGISTER(Counter, "WidgetTest.Counter");

TEST(Widgets, ButtonBindingFromContentRunsBeforeCodeListeners) {
  Engine e;
  json scene = json::parse(R"({"objects": [
    {"name": "Target", "components": [{"type": "WidgetTest.Counter"}]},
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
     "children": [
       {"name": "Go", "rect": {"sizeDelta": [300, 100]},
        "components": [{"type": "Image"}, {"type": "Button",
          "onClick": [{"target": "Target", "component": "WidgetTest.Counter", "method": "Hit", "arg": 7}]}]}
     ]}
  ]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSceneFromJson(e, e.activeScene(), scene, "w.json", errors));
  ASSERT_TRUE(errors.empty()) << errors[0];
  for (auto* r : e.activeScene().rootObjects()) e.ActivateTree(r);
  auto* counter = GameObject::Find("Target")->GetComponent<Counter>();
  auto* btn = GameObject::Find("Canvas/Go")->GetComponent<Button>();
  std::vector<int> order;
  btn->onClick.AddListener([&] { order.push_back(counter->hits); });
  e.RunFrames(1);
  Tap(e, {540, 960});
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(counter->last, 7);
  EXPECT_EQ(order, (std::vector<int>{1}));  // the listener saw the binding's effect
  // An inactive button receives nothing.
  btn->gameObject()->SetActive(false);
  Tap(e, {540, 960});
  EXPECT_EQ(counter->hits, 1);
}

TEST(Widgets, ToggleClicksDirectWritesAndGroups) {
  Engine e;
  GameObject* canvas = MakeCanvas();
  GameObject* groupGo = MakeElement(canvas, "Group", {0, 0}, {10, 10});
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::vector<bool>> changes(3);
  for (int i = 0; i < 3; ++i) {
    GameObject* go = MakeElement(canvas, "T" + std::to_string(i), {-300.f + 300 * i, 0}, {200, 200});
    AddImage(go);
    GameObject* check = MakeElement(go, "Check", {0, 0}, {100, 100});
    auto* mark = AddImage(check, Color::green());
    mark->raycastTarget = false;
    auto* t = go->AddComponent<Toggle>();
    t->graphic = mark;
    t->group = group;
    t->isOn = i == 0;
    t->onValueChanged.AddListener([&, i](bool on) { changes[i].push_back(on); });
    toggles.push_back(t);
  }
  e.RunFrames(1);
  EXPECT_EQ(toggles[1]->graphic->drawColor().a, 0.f);  // off: the mark is hidden
  Tap(e, {540, 960});  // the middle toggle
  EXPECT_TRUE(toggles[1]->isOn);
  EXPECT_FALSE(toggles[0]->isOn);  // the group keeps one on
  EXPECT_EQ(changes[1], (std::vector<bool>{true}));
  EXPECT_EQ(changes[0], (std::vector<bool>{false}));
  Tap(e, {540, 960});  // clicking the on toggle of a group leaves it on
  EXPECT_TRUE(toggles[1]->isOn);
  EXPECT_EQ(changes[1].size(), 1u);
  // A direct write is noticed once, in the next frame.
  toggles[2]->group = nullptr;
  toggles[2]->isOn = true;
  e.RunFrames(2);
  EXPECT_EQ(changes[2], (std::vector<bool>{true}));
  EXPECT_EQ(toggles[2]->graphic->drawColor().a, 1.f);
}

// A graphic without a fade leaves the engine's update calls; a fade brings it back for as long as
// the fade runs, in scaled or unscaled time as asked.
TEST(Widgets, CrossFadeRunsOverItsDurationAfterTheGraphicLeftTheUpdates) {
  struct Case {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    float alphaAfterHalf;  // after 0.25 s of unscaled time, fading 1 -> 0 over 0.5 s
  };
  const Case cases[] = {
      {"scaled time", false, 1.f, 0.5f},
      {"scaled time at half speed", false, 0.5f, 0.75f},
      {"unscaled time at half speed", true, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    e.time.timeScale = c.timeScale;
    Image* img = AddImage(MakeElement(MakeCanvas(), "Fading", {0, 0}, {100, 100}));
    e.RunFrames(2);
    EXPECT_FALSE(img->wantsUpdate());
    img->CrossFadeAlpha(0.f, 0.5f, c.ignoreTimeScale);
    EXPECT_TRUE(img->wantsUpdate());
    e.RunFrames(15);
    EXPECT_NEAR(img->drawColor().a, c.alphaAfterHalf, 0.02f);
    e.RunFrames(60);
    EXPECT_EQ(img->drawColor().a, 0.f);
    EXPECT_FALSE(img->wantsUpdate());
    // An instant fade needs no frames.
    img->CrossFadeAlpha(1.f, 0.f, false);
    EXPECT_EQ(img->drawColor().a, 1.f);
    EXPECT_FALSE(img->wantsUpdate());
  }
}

TEST(Widgets, SliderFollowsThePointerAndClampsItsValue) {
  Engine e;
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeElement(canvas, "Volume", {0, 0}, {400, 40});
  AddImage(go);
  GameObject* area = MakeElement(go, "Fill Area", {0, 0}, {0, 0});
  static_cast<RectTransform*>(area->transform())->Stretch();
  GameObject* fill = MakeElement(area, "Fill", {0, 0}, {0, 0});
  auto* s = go->AddComponent<Slider>();
  s->fillRect = static_cast<RectTransform*>(fill->transform());
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  e.RunFrames(1);
  Down(e, {540 - 200 + 120, 960});  // 30% along the bar
  EXPECT_FLOAT_EQ(s->value, 3);
  Move(e, {540 + 500, 960});  // past the end: the maximum
  Up(e, {540 + 500, 960});
  EXPECT_FLOAT_EQ(s->value, 10);
  EXPECT_EQ(seen, (std::vector<float>{3, 10}));
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1);
  s->value = 4.4f;  // a direct write: rounded, clamped, announced
  e.RunFrames(1);
  EXPECT_FLOAT_EQ(s->value, 4);
  EXPECT_EQ(seen.back(), 4);
  s->SetValue(NAN);
  EXPECT_FLOAT_EQ(s->value, 0);
}

class ScrollView : public ::testing::Test {
 protected:
  Engine e;
  ScrollRect* sr = nullptr;
  RectTransform* content = nullptr;
  Scrollbar* bar = nullptr;
  void SetUp() override {
    GameObject* canvas = MakeCanvas();
    // A 400 x 400 view at the screen's centre over a 400 x 1200 list anchored at its top.
    GameObject* view = MakeElement(canvas, "View", {0, 0}, {400, 400});
    AddImage(view);
    view->AddComponent<RectMask2D>();
    sr = view->AddComponent<ScrollRect>();
    GameObject* list = MakeElement(view, "Content", {0, 0}, {0, 1200});
    content = static_cast<RectTransform*>(list->transform());
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    sr->content = content;
    GameObject* barGo = MakeElement(canvas, "Bar", {230, 0}, {20, 400});
    AddImage(barGo);
    GameObject* handle = MakeElement(barGo, "Handle", {0, 0}, {0, 0});
    AddImage(handle);
    bar = barGo->AddComponent<Scrollbar>();
    bar->handleRect = static_cast<RectTransform*>(handle->transform());
    sr->verticalScrollbar = bar;
    e.RunFrames(2);
  }
  void Drag(Vector2 from, Vector2 to, int steps = 5) {
    Down(e, from);
    for (int i = 1; i <= steps; ++i) Move(e, from + (to - from) * ((float)i / steps));
    Up(e, to);
  }
};

TEST_F(ScrollView, StartsAtTheTopAndDragsTheContent) {
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4f);
  EXPECT_NEAR(bar->size, 400.f / 1200, 1e-4f);
  sr->inertia = false;
  Drag({540, 900}, {540, 1200});  // pull up by 300: shows what is below
  EXPECT_NEAR(content->anchoredPosition.y, 300, 0.5f);
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1 - 300.f / 800, 1e-3f);
  EXPECT_NEAR(bar->value, sr->verticalNormalizedPosition(), 1e-3f);
}

TEST_F(ScrollView, WheelScrollsBySensitivity) {
  sr->scrollSensitivity = 50;
  Do(e, [](InputState& in) {
    in.PointerMove({540, 960});
    in.Scroll(-2);  // rolled towards the user: further down the list
  });
  EXPECT_NEAR(content->anchoredPosition.y, 100, 0.5f);
  Do(e, [](InputState& in) { in.Scroll(1); });
  EXPECT_NEAR(content->anchoredPosition.y, 50, 0.5f);
}

TEST_F(ScrollView, ClampedStopsAtTheEnds) {
  sr->movementType = ScrollRect::MovementType::Clamped;
  sr->inertia = false;
  Drag({540, 800}, {540, 800 - 300});  // pulling down at the top: nothing to show
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
  Drag({540, 780}, {540, 1150});
  Drag({540, 780}, {540, 1150});
  Drag({540, 780}, {540, 1150});
  EXPECT_NEAR(content->anchoredPosition.y, 800, 0.5f);  // the bottom edge meets the view's
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ScrollView, ElasticOvershootSpringsBack) {
  sr->movementType = ScrollRect::MovementType::Elastic;
  sr->inertia = false;
  Down(e, {540, 900});
  Move(e, {540, 700});
  Move(e, {540, 600});
  float pulled = content->anchoredPosition.y;
  EXPECT_LT(pulled, 0);     // over the top edge
  EXPECT_GT(pulled, -300);  // but less than the pointer moved
  Up(e, {540, 600});
  e.RunSeconds(1.5);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1.f);
}

TEST_F(ScrollView, ScrollbarMovesTheContentAndSetPositionWorks) {
  bar->SetValue(0);  // the bottom
  EXPECT_NEAR(content->anchoredPosition.y, 800, 0.5f);
  sr->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition.y, 400, 0.5f);
  e.RunFrames(1);
  EXPECT_NEAR(bar->value, 0.5f, 1e-3f);
  // The handle sits in the middle third of the bar.
  auto* h = bar->handleRect.get();
  EXPECT_NEAR(h->anchorMin.y, 0.5f * (1 - 1.f / 3), 1e-3f);
  EXPECT_NEAR(h->anchorMax.y - h->anchorMin.y, 1.f / 3, 1e-3f);
}

}  // namespace
