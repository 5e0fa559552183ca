// The frame's draw list, built headless by the null renderer: its order (opaque meshes, sorting
// layers, orders, distance, a camera's canvas after its world, overlay canvases by sorting order,
// overlay commands last), what a mask, a text run and a sprite carry, and what draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/DrawListFixture.h"

using namespace engine;

namespace {

const DrawItem* Find(const DrawList& list, const std::string& name) {
  for (const DrawItem& d : list)
    if (d.source && d.source->gameObject()->name == name) return &d;
  return nullptr;
}

class DrawListScene : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(drawfixture::Build(e, error)) << error;
  }
  const DrawList& Frame() {
    e.Frame(1.f / 60);
    return e.Service<Renderer>().drawList();
  }
  Engine e;
};

TEST_F(DrawListScene, ItemsComeInTheOrderTheyAreDrawn) {
  const std::vector<std::string> want = {
      "Camera Main Camera",
      "Mesh Box",                         // opaque meshes before everything the camera sorts
      "Sprite Back",                      // the first sorting layer, whatever its order
      "Sprite Far", "Sprite Near",        // one order: farther first
      "Sprite Mid", "Sprite Front", "Line Line",  // then by order
      "Canvas Hud", "Image HudImage",     // the camera's canvas after its world
      "Canvas Overlay", "Image Inside", "Text Title",  // overlay canvases by sorting order
      "Canvas Top", "Image TopImage",
      "Rect",                             // the overlay commands last
  };
  EXPECT_EQ(drawfixture::Trace(Frame()), want);
  // The same scene gives the same list frame after frame.
  EXPECT_EQ(drawfixture::Trace(Frame()), want);
  EXPECT_EQ(e.Service<Renderer>().overlayCommands().size(), 1u);
}

TEST_F(DrawListScene, ItemsCarryWhatTheyShow) {
  const DrawList& list = Frame();
  const DrawItem* cam = Find(list, "Main Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->rect.width, 1080);
  EXPECT_EQ(cam->rect.height, 1920);
  EXPECT_EQ(cam->clearFlags, Camera::SolidColor);

  // The mask hides its own graphic and clips its child to its rectangle on the screen.
  EXPECT_EQ(Find(list, "Panel"), nullptr);
  const DrawItem* inside = Find(list, "Inside");
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(inside->clipped);
  EXPECT_FLOAT_EQ(inside->clip.x, 200);
  EXPECT_FLOAT_EQ(inside->clip.y, 350);
  EXPECT_FLOAT_EQ(inside->clip.width, 200);
  EXPECT_FLOAT_EQ(inside->clip.height, 100);
  EXPECT_FLOAT_EQ(inside->rect.width, 400);  // drawn wider than the mask, cut by the clip
  EXPECT_FLOAT_EQ(inside->color.r, 1);
  EXPECT_FLOAT_EQ(inside->color.g, 0);
  EXPECT_FALSE(Find(list, "TopImage")->clipped);

  // The text run: its string, size, alignment and colour.
  const DrawItem* title = Find(list, "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "关卡 7");
  EXPECT_FLOAT_EQ(title->fontSize, 50);
  EXPECT_EQ(title->align, TextAnchor::MiddleCenter);
  EXPECT_NEAR(title->color.r, 0x20 / 255.f, 1e-4f);
  EXPECT_FLOAT_EQ(title->rect.height, 120);

  // A focused field's caret is drawn after the text, not written into it.
  GameObject::Find("Title")->GetComponent<Text>()->SetCaret(true);
  EXPECT_EQ(Find(Frame(), "Title")->text, "关卡 7|");
  EXPECT_EQ(GameObject::Find("Title")->GetComponent<Text>()->text, "关卡 7");

  const DrawItem& rect = *(list.end() - 1);
  EXPECT_EQ(rect.kind, DrawKind::Rect);
  EXPECT_EQ(rect.source, nullptr);
  EXPECT_FLOAT_EQ(rect.rect.width, 40);
  EXPECT_FLOAT_EQ(rect.radius, 8);
}

TEST_F(DrawListScene, WhatDrawsNothingIsNotListed) {
  const DrawList& list = Frame();
  for (const char* name : {"Disabled", "Inactive", "Culled", "Clear", "NoSprite", "Faded", "Gone"})
    EXPECT_EQ(Find(list, name), nullptr) << name;
  // Changes that make a listed item draw nothing, each undone after it is checked.
  struct Case {
    const char* what;
    const char* name;
    std::function<void(GameObject*)> change, undo;
  };
  const Case cases[] = {
      {"renderer disabled", "Mid", [](GameObject* g) { g->GetComponent<SpriteRenderer>()->SetEnabled(false); },
       [](GameObject* g) { g->GetComponent<SpriteRenderer>()->SetEnabled(true); }},
      {"object inactive", "Front", [](GameObject* g) { g->SetActive(false); }, [](GameObject* g) { g->SetActive(true); }},
      {"culled layer", "Near", [](GameObject* g) { g->layer = 8; }, [](GameObject* g) { g->layer = 0; }},
      {"sprite transparent", "Far", [](GameObject* g) { g->GetComponent<SpriteRenderer>()->color.a = 0; },
       [](GameObject* g) { g->GetComponent<SpriteRenderer>()->color.a = 1; }},
      {"line of one point", "Line", [](GameObject* g) { g->GetComponent<LineRenderer>()->SetPositionCount(1); },
       [](GameObject* g) { g->GetComponent<LineRenderer>()->SetPositionCount(2); }},
      {"canvas group faded out", "TopImage", [](GameObject* g) { g->AddComponent<CanvasGroup>()->alpha = 0; },
       [](GameObject* g) { g->GetComponent<CanvasGroup>()->alpha = 1; }},
      {"graphic disabled", "HudImage", [](GameObject* g) { g->GetComponent<Graphic>()->SetEnabled(false); },
       [](GameObject* g) { g->GetComponent<Graphic>()->SetEnabled(true); }},
      {"empty text", "Title", [](GameObject* g) { g->GetComponent<Text>()->text.clear(); },
       [](GameObject* g) { g->GetComponent<Text>()->text = "关卡 7"; }},
  };
  const size_t full = Frame().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Find(c.name);
    ASSERT_NE(go, nullptr);
    c.change(go);
    EXPECT_EQ(Find(Frame(), c.name), nullptr);
    EXPECT_EQ(Frame().size(), full - 1) << "only that item goes";
    c.undo(go);
    EXPECT_NE(Find(Frame(), c.name), nullptr);
  }
  // A camera that culls everything still clears its viewport; its world items go.
  GameObject::Find("Main Camera")->GetComponent<Camera>()->cullingMask = 0;
  auto trace = drawfixture::Trace(Frame());
  EXPECT_EQ(trace.front(), "Camera Main Camera");
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& s) { return s.rfind("Sprite", 0) == 0; }), 0);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Image HudImage"), trace.end()) << "its canvas still draws";
}

// The renderers are found in the hierarchy once and kept until it or its components change: each
// kind of change shows in the next frame's list.
TEST_F(DrawListScene, TheListFollowsRenderersAddedRemovedMovedAndReordered) {
  auto sprites = [&] {
    std::vector<std::string> out;
    for (const std::string& s : drawfixture::Trace(Frame()))
      if (s.rfind("Sprite", 0) == 0) out.push_back(s);
    return out;
  };
  using Names = std::vector<std::string>;
  const Names before = {"Sprite Back", "Sprite Far", "Sprite Near", "Sprite Mid", "Sprite Front"};
  ASSERT_EQ(sprites(), before);
  // Two new sprites tied with Near (same layer, order and distance) follow it in hierarchy order.
  GameObject* a = GameObject::Create("TieA");
  GameObject* b = GameObject::Create("TieB");
  a->AddComponent<SpriteRenderer>()->sprite = Sprite::Shape(ShapeType::Rect, {50, 50}, Color::white());
  EXPECT_EQ(sprites(), (Names{"Sprite Back", "Sprite Far", "Sprite Near", "Sprite TieA", "Sprite Mid", "Sprite Front"}));
  // A renderer added to an object that had none.
  b->AddComponent<SpriteRenderer>()->sprite = Sprite::Shape(ShapeType::Rect, {50, 50}, Color::white());
  EXPECT_EQ(sprites(), (Names{"Sprite Back", "Sprite Far", "Sprite Near", "Sprite TieA", "Sprite TieB", "Sprite Mid", "Sprite Front"}));
  // Reordered among the roots: TieB first of all, so before Near too.
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(sprites(), (Names{"Sprite Back", "Sprite Far", "Sprite TieB", "Sprite Near", "Sprite TieA", "Sprite Mid", "Sprite Front"}));
  // Moved under an inactive parent.
  GameObject* inactive = nullptr;
  for (GameObject* r : e.activeScene().rootObjects())
    if (r->name == "Inactive") inactive = r;
  ASSERT_NE(inactive, nullptr);
  b->transform()->SetParent(inactive->transform());
  EXPECT_EQ(sprites(), (Names{"Sprite Back", "Sprite Far", "Sprite Near", "Sprite TieA", "Sprite Mid", "Sprite Front"}));
  // The parent switched on: both drawn, in hierarchy order among the ties.
  inactive->SetActive(true);
  EXPECT_EQ(sprites(), (Names{"Sprite Back", "Sprite Far", "Sprite Near", "Sprite Inactive", "Sprite TieB", "Sprite TieA", "Sprite Mid",
                              "Sprite Front"}));
  inactive->SetActive(false);
  // A renderer destroyed alone, its object kept; then the object itself.
  Object::DestroyImmediate(a->GetComponent<SpriteRenderer>());
  EXPECT_EQ(sprites(), before);
  Object::DestroyImmediate(GameObject::Find("Mid"));
  EXPECT_EQ(sprites(), (Names{"Sprite Back", "Sprite Far", "Sprite Near", "Sprite Front"}));
}

TEST_F(DrawListScene, ACameraWithoutAViewportDrawsNothingOfItsOwn) {
  GameObject::Find("Main Camera")->GetComponent<Camera>()->rect = {0, 0, 0, 1};
  auto trace = drawfixture::Trace(Frame());
  // Its world and its canvas go; the overlays stay.
  const std::vector<std::string> want = {"Canvas Overlay", "Image Inside", "Text Title", "Canvas Top", "Image TopImage", "Rect"};
  EXPECT_EQ(trace, want);
}

}  // namespace
