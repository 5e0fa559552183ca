// RectTransform layout against anchors, pivots and offsets, and the canvas scaler.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace uitest;

namespace {

// Builds a Rect from corner 0 (bottom left) and corner 2 (top right), with y pointing up. Two
// corners describe the element only while it is not rotated. The cast is unchecked, so go must
// have been created with a RectTransform.
Rect ScreenRect(GameObject* go) {
  Vector3 c[4];
  static_cast<RectTransform*>(go->transform())->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// The anchors give a point or span on the canvas, anchoredPosition moves the pivot from there, and
// sizeDelta adds to the span. In the top-left row the pivot lands at (20, 1890), so the 100 high
// rect has its bottom edge at 1790. In the stretched row -40 and -80 shrink the full span to 1040
// x 1840, leaving margins of 20 and 40.
TEST(RectLayout, AnchorsPivotAndOffsetsPlaceTheRect) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected, on the 1080 x 1920 screen at scale 1
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1920 - 30 - 100, 200, 100}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1080 - 10 - 100, 10, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40, 1040, 1840}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}, {0, 1620, 1080, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeElement(canvas, "E", {}, {});
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    // No frame is run first, so the corners have to follow the fields just written.
    ExpectRect(ScreenRect(go), c.screen);
  }
}

TEST(RectLayout, OffsetsAreTheSameRectAsSizeAndPosition) {
  Engine e;
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeElement(canvas, "E", {}, {});
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0.5f};
  rt->pivot = {0.25f, 0.75f};
  rt->SetOffsetMin({30, 40});
  // With the pivot off centre, moving the top-right edges also moves the pivot point, so this call
  // must adjust position as well as size to keep the offsetMin set before it.
  rt->SetOffsetMax({-50, -60});
  EXPECT_NEAR(rt->offsetMin().x, 30, 1e-4f);
  EXPECT_NEAR(rt->offsetMin().y, 40, 1e-4f);
  EXPECT_NEAR(rt->offsetMax().x, -50, 1e-4f);
  EXPECT_NEAR(rt->offsetMax().y, -60, 1e-4f);
  // The anchors span x 0 to 1080 and y 0 to 960, so the corners are (30, 40) and (1030, 900).
  ExpectRect(ScreenRect(go), {30, 40, 1080 - 80, 960 - 100});
}

TEST(RectLayout, NestedElementsFollowTheirParent) {
  Engine e;
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeElement(canvas, "Panel", {100, 200}, {600, 400});
  GameObject* child = MakeElement(panel, "Child", {}, {});
  auto* rt = static_cast<RectTransform*>(child->transform());
  rt->anchorMin = {1, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {1, 1};
  // Anchor and pivot are both the top-right corner, so with a zero anchoredPosition the child's
  // corner coincides with the panel's.
  rt->sizeDelta = {50, 50};
  // Panel: centre (640, 1160), so its top-right corner is (940, 1360).
  ExpectRect(ScreenRect(child), {890, 1310, 50, 50});
  // Moving the element through its Transform moves its anchored position.
  child->transform()->SetPosition(child->transform()->position() + Vector3{-100, 0, 0});
  // Carries the shift made through the Transform back into anchoredPosition, which goes from 0 to
  // -100.
  rt->SyncLayout();
  EXPECT_NEAR(rt->anchoredPosition.x, -100, 1e-3f);
  ExpectRect(ScreenRect(child), {790, 1310, 50, 50});
}

TEST(RectLayout, ScalerMatchesWidthOrHeight) {
  struct Case {
    int w, h;
    // 0 follows the width ratio and 1 the height ratio, against a 1080 x 1920 reference. At 1080 x
    // 960 the ratios are 1 and 0.5: Expand takes the smaller, Shrink the larger.
    float match;
    ScreenMatchMode mode;
    float scale;
  };
  const Case cases[] = {
      {1080, 1920, 0, ScreenMatchMode::MatchWidthOrHeight, 1},
      {720, 1280, 0, ScreenMatchMode::MatchWidthOrHeight, 720.f / 1080},
      {720, 1280, 1, ScreenMatchMode::MatchWidthOrHeight, 1280.f / 1920},
      // A screen of another shape never cuts the reference area: the blend (0.71 here) is held
      // to the smaller ratio, so the whole 1080 x 1920 layout stays on screen.
      {1080, 960, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 0.5f},
      // The phone shapes: 9:16, 9:19.5, 9:20 keep the full width; 3:4 keeps the full height.
      {1080, 1920, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1},
      {1080, 2340, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1},
      {1080, 2400, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1},
      {1440, 1920, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1},
      {1080, 1440, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 0.75f},
      {1080, 960, 0, ScreenMatchMode::Expand, 0.5f},
      {1080, 960, 0, ScreenMatchMode::Shrink, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EngineConfig cfg;
    cfg.screenWidth = c.w;
    cfg.screenHeight = c.h;
    Engine e(cfg);
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    scaler->screenMatchMode = c.mode;
    // A full-width bar of the reference layout stays full width; its height scales.
    GameObject* bar = MakeElement(canvas, "Bar", {}, {});
    auto* rt = static_cast<RectTransform*>(bar->transform());
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 200};
    // The scaler fields were changed after MakeCanvas had called Awake, so a frame runs to let
    // them reach scaleFactor.
    e.RunFrames(1);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f);
    Rect r = ScreenRect(bar);
    // Width comes from the stretched anchors and height from sizeDelta, so only the height shows
    // the scale: at 1080 x 1440 the bar is 1080 wide and 150 high.
    EXPECT_NEAR(r.width, c.w, 1e-2f);
    EXPECT_NEAR(r.height, 200 * c.scale, 1e-2f);
    EXPECT_NEAR(r.y + r.height, c.h, 1e-2f);
  }
}

TEST(RectLayout, GridPlacesCellsInRows) {
  Engine e;
  GameObject* canvas = MakeCanvas();
  GameObject* grid = MakeElement(canvas, "Grid", {0, 0}, {900, 900});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {250, 250};
  g->spacing = {50, 50};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  g->childAlignment = TextAnchor::MiddleCenter;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 9; ++i) cells.push_back(MakeElement(grid, "C" + std::to_string(i), {}, {10, 10}));
  cells[4]->SetActive(false);  // inactive children take no cell
  e.RunFrames(1);
  // Grid: 900 x 900 centred at (540, 960): top-left (90, 1410); the block of 3 x 250 + 2 x 50 =
  // 850 wide is centred, so it starts 25 in.
  ExpectRect(ScreenRect(cells[0]), {115, 1410 - 25 - 250, 250, 250});
  ExpectRect(ScreenRect(cells[2]), {115 + 600, 1410 - 25 - 250, 250, 250});
  // Eight active cells still need three rows, so the block stays 850 high. The second row starts
  // 300 lower, which puts its bottom edge at 835.
  ExpectRect(ScreenRect(cells[3]), {115, 1410 - 25 - 550, 250, 250});
  // This cell moves up into the slot of the inactive cells[4], the middle column, 300 from the
  // left of the block.
  ExpectRect(ScreenRect(cells[5]), {115 + 300, 1410 - 25 - 550, 250, 250});
}

}  // namespace
