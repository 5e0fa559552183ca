// Pointer presses on 2D colliders: what is drawn on top gets OnMouseDown, the pressed object gets
// OnMouseDrag while held and OnMouseUp on release, and UI in front keeps the press to itself.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/pointer/MouseEvents2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/InputFeed.h"

using namespace engine;

namespace {

void Down(Engine& e, Vector2 p) { testsupport::PointerDown(e, p); }
void Up(Engine& e, Vector2 p) { testsupport::PointerUp(e, p); }

struct Clicks : Component {
  int downs = 0, ups = 0, drags = 0;
  void OnMouseDown() override { ++downs; }
  void OnMouseUp() override { ++ups; }
  void OnMouseDrag() override { ++drags; }
};

// An orthographic main camera showing 10 units of height around the origin: the screen centre
// (540, 960) is the world origin, and 192 pixels make a unit.
void MainCamera() {
  auto* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->localPosition = {0, 0, -10};
  go->AddComponent<Camera>();
}

Clicks* Card(const std::string& name, Vector2 pos, const std::string& layer, int order, float z = 0) {
  auto* go = GameObject::Create(name);
  go->transform()->localPosition = {pos.x, pos.y, z};
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  go->AddComponent<BoxCollider2D>()->size = {2, 2};
  return go->AddComponent<Clicks>();
}

}  // namespace

TEST(MouseEvents2D, TheSpriteDrawnOnTopIsPicked) {
  struct Case {
    const char* what;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool bWins;
  };
  for (const Case& k : {Case{"higher order in the same layer", "Default", 3, 0, "Default", 7, 0, true},
                        Case{"higher sorting layer beats order", "Front", -5, 0, "Default", 7, 0, false},
                        Case{"lower sorting layer loses", "Default", 0, 0, "Back", 9, 0, false},
                        Case{"equal order: nearer the camera", "Default", 2, 1, "Default", 2, -1, true}}) {
    SCOPED_TRACE(k.what);
    EngineConfig cfg;
    Engine e(cfg);
    e.Service<RenderWorld>().SetSortingLayers({"Back", "Default", "Front"});
    MainCamera();
    Clicks* a = Card("A", {0, 0}, k.layerA, k.orderA, k.zA);
    Clicks* b = Card("B", {0.5f, 0}, k.layerB, k.orderB, k.zB);
    e.RunFrames(1);
    Down(e, {540 + 48, 960});  // a quarter unit right of the origin: over both cards
    EXPECT_EQ(b->downs, k.bWins ? 1 : 0);
    EXPECT_EQ(a->downs, k.bWins ? 0 : 1);
    Up(e, {540 + 48, 960});
    EXPECT_EQ(a->ups + b->ups, 1);
    EXPECT_EQ(k.bWins ? b->ups : a->ups, 1) << "the release goes to the pressed object";
  }
}

TEST(MouseEvents2D, DragAndReleaseGoToThePressedObjectWhereverThePointerIs) {
  EngineConfig cfg;
  Engine e(cfg);
  MainCamera();
  Clicks* c = Card("Plug", {0, 0}, "Default", 0);
  Clicks* other = Card("Socket", {3, 0}, "Default", 0);
  e.RunFrames(1);
  Down(e, {540, 960});
  e.RunFrames(3);
  testsupport::FeedFrame(e, [](InputState& in) { in.PointerMove({540 + 576, 960}); });  // over the socket
  Up(e, {540 + 576, 960});
  EXPECT_EQ(c->downs, 1);
  EXPECT_GE(c->drags, 4);
  EXPECT_EQ(c->ups, 1);
  EXPECT_EQ(other->downs + other->ups, 0);
  // A press on empty space reaches nobody; one on the Ignore Raycast layer neither.
  Down(e, {100, 100});
  Up(e, {100, 100});
  other->gameObject()->layer = 2;
  Down(e, {540 + 576, 960});
  Up(e, {540 + 576, 960});
  EXPECT_EQ(c->downs + other->downs, 1);
}

TEST(MouseEvents2D, UiInFrontKeepsThePress) {
  EngineConfig cfg;
  Engine e(cfg);
  MainCamera();
  Clicks* c = Card("Under", {0, 0}, "Default", 0);
  auto* canvas = GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<Canvas>();
  auto* panel = GameObject::Create("Panel", nullptr, true);
  panel->transform()->SetParent(canvas->transform(), false);
  static_cast<RectTransform*>(panel->transform())->sizeDelta = {400, 400};
  panel->AddComponent<Image>();
  e.RunFrames(2);
  Down(e, {540, 960});
  Up(e, {540, 960});
  EXPECT_EQ(c->downs, 0) << "the panel is over the card";
  panel->SetActive(false);
  Down(e, {540, 960});
  Up(e, {540, 960});
  EXPECT_EQ(c->downs, 1);
}
