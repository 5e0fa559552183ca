// The growing stroke: the pointer lands on the drawing plane through the main camera; a press
// starts a stroke from its template, held points closer than the spacing are skipped, the
// renderer and collider take each new point, the 2D world feels the stroke grow, and a release
// removes it.
#include <gtest/gtest.h>

#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/kits/stroke/GrowingStroke.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Feeds pointer 0 at the start of the next frame, as the window and script feeders do.
struct Pointer : EngineService {
  explicit Pointer(Engine& e) : e(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::TestInput; }
  void BeginFrame() override {
    if (down) e.input.PointerDown(0, at);
    else if (up) e.input.PointerUp(0, at);
    else e.input.PointerMove(at);
    down = up = false;
  }
  Engine& e;
  Vector2 at;
  bool down = false, up = false;
};

// Draws with pointer 0 and keeps the stroke in fields of its own names, as the line games do.
struct Pen : Component {
  Prefab linePrefab;
  Ref<GameObject> line;
  Ref<LineRenderer> renderer;
  Ref<EdgeCollider2D> collider;
  std::vector<Vector2> points;
  int began = 0, grew = 0, ended = 0;
  void Update() override {
    auto s = GrowingStroke(line, renderer, collider, points).FollowPointer(linePrefab);
    began += s.began;
    grew += s.grew;
    ended += s.ended;
  }
};

Prefab LineTemplate() {
  return Prefab{"Test/Line", "line.json", std::make_shared<json>(json::parse(R"({"name": "Line", "tag": "line", "components": [
      {"type": "LineRenderer"}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "EdgeCollider2D", "points": []}]})"))};
}

class Stroke : public ::testing::Test {
 protected:
  Stroke() {
    // 100 virtual pixels a world unit: the 1080 x 1920 screen shows x in [-5.4, 5.4], y in [-9.6, 9.6].
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    pen = GameObject::Create("Pen")->AddComponent<Pen>();
    pen->linePrefab = LineTemplate();
    e.RunFrames(1);
  }
  void Down(Vector2 px) { Feed(px, true, false); }
  void Move(Vector2 px) { Feed(px, false, false); }
  void Up(Vector2 px) { Feed(px, false, true); }
  void Feed(Vector2 px, bool down, bool up) {
    auto& p = e.Service<Pointer>();
    p.at = px;
    p.down = down;
    p.up = up;
    e.Frame(e.time.fixedDeltaTime);
  }
  static Vector2 Px(Vector2 world) { return {540 + world.x * 100, 960 + world.y * 100}; }
  Engine e;
  Pen* pen = nullptr;
};

TEST_F(Stroke, ThePointerLandsOnTheDrawingPlane) {
  struct Case {
    Vector2 px;
    Vector2 world;
  } cases[] = {{{540, 960}, {0, 0}}, {{0, 0}, {-5.4f, -9.6f}}, {{1080, 1920}, {5.4f, 9.6f}}, {{640, 760}, {1, -2}}};
  for (auto& c : cases) {
    Move(c.px);
    auto w = PointerOnPlane();
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->x, c.world.x, 1e-3f);
    EXPECT_NEAR(w->y, c.world.y, 1e-3f);
  }
  Object::DestroyImmediate(Camera::main()->gameObject());
  EXPECT_FALSE(PointerOnPlane()) << "no camera, no point";
}

TEST_F(Stroke, GrowsByPointsBeyondTheSpacingAndGoesOnRelease) {
  Down(Px({0, 0}));
  ASSERT_TRUE(pen->line);
  EXPECT_EQ(pen->began, 1);
  EXPECT_EQ(pen->line->tag, "line");
  EXPECT_EQ(pen->points.size(), 2u) << "a press is a dot: two points at the pointer";
  // Steps of 0.05, 0.11, 0.02, 0.5 world units: the ones within 0.1 of the last point are skipped.
  struct Step {
    Vector2 world;
    bool taken;
  } steps[] = {{{0.05f, 0}, false}, {{0.11f, 0}, true}, {{0.13f, 0}, false}, {{0.63f, 0}, true}, {{0.63f, 0.5f}, true}};
  size_t n = 2;
  for (auto& s : steps) {
    Move(Px(s.world));
    n += s.taken;
    ASSERT_EQ(pen->points.size(), n);
    EXPECT_NEAR(pen->points.back().x, s.taken ? s.world.x : pen->points.back().x, 1e-3f);
  }
  EXPECT_EQ(pen->grew, 3);
  // The renderer and the collider hold the same points as the stroke.
  ASSERT_EQ(pen->renderer->positionCount(), (int)n);
  ASSERT_EQ(pen->collider->pointCount(), (int)n);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(Vector2(pen->renderer->GetPosition((int)i)), pen->points[i]);
    EXPECT_EQ(pen->collider->points[i], pen->points[i]);
  }
  // The world feels the stroke where it was drawn, its last segment included.
  e.Frame(e.time.fixedDeltaTime);
  RaycastHit2D newest = Physics2D::Raycast({0, 0.25f}, {1, 0});
  ASSERT_TRUE(newest) << "the newest segment is in the world";
  EXPECT_EQ(newest.collider, pen->collider.get());
  EXPECT_NEAR(newest.point.x, 0.63f, 1e-3f);
  EXPECT_FALSE(Physics2D::Raycast({2, 2}, {1, 0})) << "nothing where nothing was drawn";

  Ref<GameObject> drawn = pen->line;
  Up(Px({0.63f, 0.5f}));
  EXPECT_EQ(pen->ended, 1);
  EXPECT_FALSE(pen->line);
  EXPECT_FALSE(drawn) << "destroyed at the end of the release's frame";
}

// A checkpoint that only the last segment reaches, with the release in the next frame. Frames
// of 1/60 s against steps of 1/50 s leave one frame in six without a step; whatever the phase
// of the step clock, the checkpoint has counted before the release's frame judges the stroke.
TEST_F(Stroke, TheLastSegmentCountsBeforeTheRelease) {
  struct Checkpoint : Component {
    int entered = 0;
    void OnTriggerEnter2D(Collider2D* other) override { entered += other->CompareTag("line"); }
  };
  // Reads the count in the release's frame, before the stroke's own update (as the games' judges do).
  struct Judge : Component {
    Checkpoint* cp = nullptr;
    int atRelease = -1;
    int executionOrder() const override { return -100; }
    void Update() override {
      if (Input::GetMouseButtonUp(0)) atRelease = cp->entered;
    }
  };
  GameObject* go = GameObject::Create("CP");
  go->transform()->localPosition = {2, 0, 0};
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->isTrigger = true;
  circle->radius = 0.3f;
  auto* cp = go->AddComponent<Checkpoint>();
  auto* judge = GameObject::Create("Judge")->AddComponent<Judge>();
  judge->cp = cp;
  for (int phase = 0; phase < 6; ++phase) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    cp->entered = 0;
    judge->atRelease = -1;
    for (int i = 0; i < phase; ++i) e.Frame(1.f / 60);  // shifts the step clock against the frames
    Down(Px({0, 0}));
    Move(Px({1, 0}));
    ASSERT_EQ(cp->entered, 0);
    auto& p = e.Service<Pointer>();
    p.at = Px({1.9f, 0});
    e.Frame(1.f / 60);  // the last move reaches the checkpoint
    p.at = Px({1.9f, 0});
    p.up = true;
    e.Frame(1.f / 60);  // released at once
    EXPECT_EQ(judge->atRelease, 1);
    EXPECT_EQ(cp->entered, 1) << "entered once";
  }
}

TEST_F(Stroke, ANewPressReplacesAStrokeWhoseReleaseWasLost) {
  Down(Px({0, 0}));
  Ref<GameObject> first = pen->line;
  // The release never arrives (focus lost); the next press starts afresh.
  e.input.PointerUp(0, Px({0, 0}));
  e.input.mouseUp[0] = false;
  Down(Px({1, 1}));
  EXPECT_FALSE(first);
  ASSERT_TRUE(pen->line);
  ASSERT_EQ(pen->points.size(), 2u);
  for (Vector2 p : pen->points) EXPECT_LT(Vector2::Distance(p, {1, 1}), 1e-4f);
  EXPECT_EQ(pen->began, 2);
}

TEST_F(Stroke, WithoutATemplateNothingIsDrawnAndTheReleaseStillCounts) {
  LogCapture log;
  pen->linePrefab = Prefab{};
  Down(Px({0, 0}));
  Move(Px({1, 0}));
  EXPECT_FALSE(pen->line);
  EXPECT_EQ(pen->began, 0);
  EXPECT_EQ(pen->grew, 0);
  EXPECT_TRUE(log.Contains("DrawLine: no stroke template"));
  Up(Px({1, 0}));
  EXPECT_EQ(pen->ended, 1);
}

TEST_F(Stroke, SpacingIsTheOwnersChoice) {
  Ref<GameObject> line;
  Ref<LineRenderer> r;
  Ref<EdgeCollider2D> c;
  std::vector<Vector2> pts;
  GrowingStroke coarse(line, r, c, pts, 1.0f);
  ASSERT_TRUE(coarse.Begin(LineTemplate(), {0, 0}));
  EXPECT_FALSE(coarse.Extend({0.9f, 0}));
  EXPECT_TRUE(coarse.Extend({1.2f, 0}));
  EXPECT_EQ(pts.size(), 3u);
  coarse.End();
  EXPECT_FALSE(line);
  EXPECT_FALSE(coarse.Extend({5, 0})) << "no stroke, nothing to grow";
}

}  // namespace
