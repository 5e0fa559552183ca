// Pointer routing: the topmost raycast target wins, raycastTarget off and inactive objects let
// the pointer through, non-interactable buttons swallow clicks without reacting, drags go to
// the drag handler and cancel the pending click, canvases stack by sorting order.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using namespace engine;
using namespace uitest;

namespace {

// Notes each pointer callback by name in call order, so a test can check both who was hit and the
// sequence. It implements the drag interfaces too, so an object carrying it is also a drag target.
// lastPress is written only by a click and lastDelta only by a drag.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
  std::vector<std::string> events;
  Vector2 lastDelta;
  Ref<GameObject> lastPress;
  void OnPointerDown(PointerEventData& e) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData& e) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData& e) override {
    events.push_back("click");
    lastPress = e.pointerPress;
  }
  void OnBeginDrag(PointerEventData& e) override { events.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    events.push_back("drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData& e) override { events.push_back("end"); }
};

class UiEvents : public ::testing::Test {
 protected:
  // Declared before e because members are initialised in declaration order and e is built from
  // cfg. The engine sits in a unique_ptr so a test that loops over cases can replace it.
  EngineConfig cfg;
  std::unique_ptr<Engine> e = std::make_unique<Engine>(cfg);
  void Frames(int n = 1) { e->RunFrames(n); }
};

TEST_F(UiEvents, TopmostSiblingReceivesTheClick) {
  GameObject* canvas = MakeCanvas();
  GameObject* back = MakeElement(canvas, "Back", {0, 0}, {400, 400});
  AddImage(back);
  auto* rb = back->AddComponent<Recorder>();
  GameObject* front = MakeElement(canvas, "Front", {0, 0}, {200, 200});
  AddImage(front);
  auto* rf = front->AddComponent<Recorder>();
  Frames();
  // Both elements cover (540, 960), and the later sibling lies on top. The front one ends at x =
  // 640 and the back one at 740, so the second tap at 690 reaches only the back.
  Tap(*e, {540, 960});
  EXPECT_EQ(rf->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_TRUE(rb->events.empty());
  EXPECT_EQ(rf->lastPress.get(), front);
  // Outside the front element but inside the back one.
  Tap(*e, {540 + 150, 960});
  EXPECT_EQ(rb->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UiEvents, ClickGoesThroughWhatCannotBeHit) {
  struct Case {
    const char* name;
    void (*blockFront)(GameObject* front);
  };
  const Case cases[] = {
      {"raycastTarget off", [](GameObject* f) { f->GetComponent<Image>()->raycastTarget = false; }},
      {"inactive", [](GameObject* f) { f->SetActive(false); }},
      {"graphic disabled", [](GameObject* f) { f->GetComponent<Image>()->SetEnabled(false); }},
      {"group does not block", [](GameObject* f) { f->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e.reset();  // one engine at a time: the old one restores its predecessor as current
    e = std::make_unique<Engine>(cfg);
    GameObject* canvas = MakeCanvas();
    GameObject* back = MakeElement(canvas, "Back", {0, 0}, {400, 400});
    AddImage(back);
    auto* rb = back->AddComponent<Recorder>();
    GameObject* front = MakeElement(canvas, "Front", {0, 0}, {200, 200});
    AddImage(front);
    auto* rf = front->AddComponent<Recorder>();
    // Applied after the Recorder is added, so front still carries a handler and its empty list
    // shows that the pointer passed it by.
    c.blockFront(front);
    Frames();
    Tap(*e, {540, 960});
    EXPECT_TRUE(rf->events.empty());
    EXPECT_EQ(rb->events, (std::vector<std::string>{"down", "up", "click"}));
  }
}

TEST_F(UiEvents, ButtonClickRunsListenersAndBindings) {
  GameObject* canvas = MakeCanvas();
  GameObject* b = MakeElement(canvas, "Btn", {0, 0}, {300, 120});
  AddImage(b);
  auto* btn = b->AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  Frames();
  Tap(*e, {540, 960});
  EXPECT_EQ(clicks, 1);
  // Released outside: no click.
  Down(*e, {540, 960});
  // The button spans y 900 to 1020, so y = 400 is well outside. A click needs press and release on
  // the same target, so the count stays at 1.
  Move(*e, {540, 400});
  Up(*e, {540, 400});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, NonInteractableButtonSwallowsTheClickWithoutReacting) {
  GameObject* canvas = MakeCanvas();
  GameObject* back = MakeElement(canvas, "Back", {0, 0}, {600, 600});
  AddImage(back);
  auto* rb = back->AddComponent<Recorder>();
  GameObject* b = MakeElement(canvas, "Btn", {0, 0}, {300, 120});
  AddImage(b);
  auto* btn = b->AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  // The flag turns off the reaction but not the raycast: the button's image is still hit, so back,
  // which also covers this point, gets nothing.
  btn->interactable = false;
  Frames();
  Tap(*e, {540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(rb->events.empty());
  EXPECT_EQ(btn->currentSelectionState(), Selectable::SelectionState::Disabled);
  // A group above that is not interactable does the same.
  btn->interactable = true;
  // The button's own flag is on again, so the group alone has to block this click.
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  Tap(*e, {540, 960});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEvents, PressedButtonIsTintedWhileHeld) {
  GameObject* canvas = MakeCanvas();
  GameObject* b = MakeElement(canvas, "Btn", {0, 0}, {300, 120});
  // drawColor is the image colour multiplied by the tint of the button's state. With red at 1 the
  // tint shows through unchanged, so the checks can read it directly.
  auto* img = AddImage(b, Color{1, 0.5f, 0});
  auto* btn = b->AddComponent<Button>();
  btn->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  Frames();
  Down(*e, {540, 960});
  EXPECT_FLOAT_EQ(img->drawColor().r, 0.5f);
  EXPECT_FLOAT_EQ(img->color.r, 1.f);  // the authored colour is untouched
  Up(*e, {540, 960});
  EXPECT_FLOAT_EQ(img->drawColor().r, btn->colors.highlightedColor.r);  // still under the pointer
  Move(*e, {10, 10});
  EXPECT_EQ(btn->currentSelectionState(), Selectable::SelectionState::Selected);  // a click selects
  // The pointer has left, but the click's selection holds the Selected state. Clearing it lets the
  // button return to its normal tint, whose red is 1.
  EventSystem::current()->SetSelectedGameObject(nullptr);
  Frames();
  EXPECT_FLOAT_EQ(img->drawColor().r, 1.f);
}

TEST_F(UiEvents, DragGoesToTheDragHandlerAndCancelsTheClick) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeElement(canvas, "Panel", {0, 0}, {800, 800});
  AddImage(panel);
  // The button is hit first and takes the press, so this list holds no "down" or "up", only the
  // drag events that go to the parent.
  auto* drag = panel->AddComponent<Recorder>();
  GameObject* b = MakeElement(panel, "Btn", {0, 0}, {300, 120});
  AddImage(b);
  auto* btn = b->AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  Frames();
  Down(*e, {540, 960});
  Move(*e, {540, 965});  // below the threshold: still a click candidate
  // This is 40 pixels from the press and passes the threshold, so one move yields both "begin" and
  // the first "drag"; the next yields the second.
  Move(*e, {540, 1000});
  Move(*e, {540, 1010});
  // y = 1010 is still on the button, which ends at 1020, so it is the drag that cancels the click,
  // not a release outside.
  Up(*e, {540, 1010});
  EXPECT_EQ(clicks, 0);
  // The panel is the drag handler (the button is not one), so it gets the whole drag.
  EXPECT_EQ(drag->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
  // The delta is the step from 1000 to 1010, not the 50 pixels since the press.
  EXPECT_FLOAT_EQ(drag->lastDelta.y, 10.f);
}

TEST_F(UiEvents, HigherSortingOrderCanvasIsOnTop) {
  GameObject* low = MakeCanvas("Low", 5);
  GameObject* high = MakeCanvas("High", 10);
  // Created first but sorted above.
  GameObject* a = MakeElement(high, "A", {0, 0}, {200, 200});
  AddImage(a);
  auto* ra = a->AddComponent<Recorder>();
  GameObject* b = MakeElement(low, "B", {0, 0}, {200, 200});
  AddImage(b);
  auto* rb = b->AddComponent<Recorder>();
  Frames();
  Tap(*e, {540, 960});
  EXPECT_EQ(ra->events.size(), 3u);
  EXPECT_TRUE(rb->events.empty());
  // RaycastAll also returns what lies underneath, topmost first, although the tap reached only the
  // first hit.
  auto hits = EventSystem::current()->RaycastAll({540, 960});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), a);
  EXPECT_EQ(hits[1].gameObject.get(), b);
}

TEST_F(UiEvents, NestedCanvasWithItsOwnSortingIsLaidOutInItsParent) {
  GameObject* base = MakeCanvas("Base", 0);
  GameObject* panel = MakeElement(base, "Panel", {100, 0}, {400, 400});
  GameObject* popup = MakeElement(panel, "Popup", {0, 0}, {200, 200});
  auto* pc = popup->AddComponent<Canvas>();
  pc->overrideSorting = true;
  pc->sortingOrder = 10;
  // Called by hand once the sorting fields are set, in the same order as in MakeCanvas.
  pc->Awake();
  AddImage(popup);
  auto* rp = popup->AddComponent<Recorder>();
  GameObject* middle = MakeCanvas("Middle", 5);
  GameObject* cover = MakeElement(middle, "Cover", {0, 0}, {1080, 1920});
  AddImage(cover);
  auto* rc = cover->AddComponent<Recorder>();
  Frames();
  // The popup keeps its place in the panel (centre at 540 + 100) and sorts above "Middle".
  auto pos = e->LocateOnScreen(popup);
  ASSERT_TRUE(pos.has_value());
  EXPECT_NEAR(pos->x, 640, 1e-3f);
  EXPECT_NEAR(pos->y, 960, 1e-3f);
  // The full-screen cover lies over this point too, so order 10 has to beat 5.
  Tap(*e, {640, 960});
  EXPECT_EQ(rp->events.size(), 3u);
  EXPECT_TRUE(rc->events.empty());
  Tap(*e, {300, 960});  // outside the popup: the middle canvas covers the base
  EXPECT_EQ(rc->events.size(), 3u);
}

TEST_F(UiEvents, CameraCanvasMapsLikeTheScreenAndLiesInFrontOfTheCamera) {
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    e.reset();
    e = std::make_unique<Engine>(cfg);
    GameObject* camGo = GameObject::Create("Cam");
    // Placing the camera off the origin shows that the mapping follows its position. It looks
    // along +z, so a plane 5 in front of z = -10 lies at z = -5.
    camGo->transform()->localPosition = {1, 2, -10};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = ortho;
    GameObject* canvas = MakeCanvas();
    auto* c = canvas->GetComponent<Canvas>();
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = cam;
    c->planeDistance = 5;
    GameObject* b = MakeElement(canvas, "B", {100, 200}, {200, 100});
    AddImage(b);
    auto* r = b->AddComponent<Recorder>();
    Frames();
    auto pos = e->LocateOnScreen(b);
    ASSERT_TRUE(pos.has_value());
    EXPECT_NEAR(pos->x, 640, 0.05f);
    EXPECT_NEAR(pos->y, 1160, 0.05f);
    Vector3 w = b->transform()->position();
    EXPECT_NEAR(w.z, -5, 1e-3f);  // on the canvas plane
    Vector3 s = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, 640, 0.05f);
    // The element spans x 540 to 740 and y 1110 to 1210. (730, 1200) is just inside, while (750,
    // 1160) is 10 pixels past the right edge, so the count stays at 3.
    Tap(*e, {640 + 90, 1160 + 40});
    EXPECT_EQ(r->events.size(), 3u);
    Tap(*e, {640 + 110, 1160});
    EXPECT_EQ(r->events.size(), 3u);
  }
}

TEST_F(UiEvents, PointerOverUi) {
  GameObject* canvas = MakeCanvas();
  GameObject* b = MakeElement(canvas, "Btn", {0, 0}, {300, 120});
  auto* img = AddImage(b);
  Frames();
  Move(*e, {540, 960});
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  Move(*e, {10, 10});
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
  img->raycastTarget = false;
  // Still inside the button and one pixel from the first hit, so only raycastTarget can explain
  // the miss.
  Move(*e, {540, 961});
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(UiEvents, MaskClipsHitsOutsideItsRect) {
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeElement(canvas, "View", {0, 0}, {200, 200});
  view->AddComponent<RectMask2D>();
  GameObject* big = MakeElement(view, "Big", {0, 0}, {1000, 1000});
  AddImage(big);
  auto* r = big->AddComponent<Recorder>();
  Frames();
  // View spans x 440 to 640 and Big 40 to 1040, so x = 840 is inside Big only and x = 590 is
  // inside both.
  Tap(*e, {540 + 300, 960});  // inside Big but clipped away
  EXPECT_TRUE(r->events.empty());
  Tap(*e, {540 + 50, 960});
  EXPECT_EQ(r->events.size(), 3u);
}

TEST_F(UiEvents, ScriptedTapOnANamedElementFromContent) {
  // A scene from JSON: the tap lands on the centre of the element's rect.
  json scene = json::parse(R"({"objects": [
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
     "children": [
       {"name": "Play", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                 "anchoredPosition": [-40, 60], "sizeDelta": [200, 100]},
        "components": [{"type": "Image", "color": "#33AA55"}, {"type": "Button"}]}
     ]}
  ]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSceneFromJson(*e, e->activeScene(), scene, "test.json", errors));
  // The message is evaluated only when the check fails, so errors[0] is not read from an empty
  // vector.
  ASSERT_TRUE(errors.empty()) << errors[0];
  e->ActivateTree(e->activeScene().rootObjects()[0]);
  auto* btn = GameObject::Find("Canvas/Play")->GetComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  auto pos = e->LocateOnScreen(GameObject::Find("Canvas/Play"));
  ASSERT_TRUE(pos.has_value());
  // The bottom-right pivot sits at (1040, 60), so the centre of the 200 x 100 rect is half its
  // size to the left and up, at (940, 110).
  EXPECT_FLOAT_EQ(pos->x, 1080 - 40 - 100);
  EXPECT_FLOAT_EQ(pos->y, 60 + 50);
  auto& script = e->Service<ScriptedInput>();
  std::string err;
  ASSERT_TRUE(script.Parse(R"({"t": 0.05, "tap": "Canvas/Play"})", err)) << err;
  // The tap is due at t = 0.05, so enough frames must run to pass that time and complete both
  // press and release.
  e->RunFrames(10);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
