// Ropes of the rope kit in small scenes built in code, run through real frames: how they are
// made, hang, follow and reel on their anchors, bend, touch each other and are drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/kits/rope/Rope.h"
#include "engine/kits/rope/RopeRenderer.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60;

// A rope between two world points, made by activating its object.
Rope* MakeRope(Vector3 from, Vector3 to, int segments = 12, const std::string& name = "Rope",
               const std::function<void(Rope*)>& setup = nullptr) {
  auto* go = GameObject::Create(name);
  go->SetActive(false);
  auto* rope = go->AddComponent<Rope>();
  rope->startOffset = from;
  rope->endOffset = to;
  rope->segmentCount = segments;
  if (setup) setup(rope);
  go->SetActive(true);
  return rope;
}

// The largest gap between the two pivots of any joint of the rope, as a fraction of a link.
float WorstJointGap(const Rope* rope) {
  float h = rope->linkLength() * 0.5f, worst = 0;
  const auto& segs = rope->segments();
  for (size_t k = 1; k < segs.size(); ++k) {
    Vector3 a = segs[k - 1]->transform()->TransformPoint({0, -h, 0});
    Vector3 b = segs[k]->transform()->TransformPoint({0, h, 0});
    worst = std::max(worst, Vector3::Distance(a, b) / rope->linkLength());
  }
  return worst;
}

// The lowest point of the rope's centre line.
float Lowest(const Rope* rope) {
  float y = 1e9f;
  for (auto p : rope->Points()) y = std::min(y, p.y);
  return y;
}

struct Counter : Component {
  int enters = 0, exits = 0;
  void OnCollisionEnter(const Collision& c) override { enters += c.gameObject()->CompareTag("strand"); }
  void OnCollisionExit(const Collision& c) override { exits += c.gameObject()->CompareTag("strand"); }
};

}  // namespace

TEST(Rope, IsMadeOfLinkedSegmentBodiesUnderItsObject) {
  Engine e(EngineConfig{});
  Rope* rope = MakeRope({-2, 0, 0}, {2, 0, 0}, 8, "Rope", [](Rope* r) {
    r->segmentTag = "strand";
    r->radius = 0.1f;
    r->gameObject()->layer = 2;
  });
  ASSERT_EQ(rope->segments().size(), 8u);
  EXPECT_EQ(rope->transform()->childCount(), 8);
  for (size_t k = 0; k < 8; ++k) {
    GameObject* seg = rope->segments()[k]->gameObject();
    EXPECT_EQ(seg->transform()->parent(), rope->transform());
    EXPECT_EQ(seg->tag, "strand");
    EXPECT_EQ(seg->layer, 2) << "segments take the rope's layer";
    auto* cap = seg->GetComponent<CapsuleCollider>();
    ASSERT_NE(cap, nullptr);
    EXPECT_FLOAT_EQ(cap->radius, 0.1f);
    EXPECT_FALSE(cap->isTrigger);
    EXPECT_EQ(seg->GetComponents<ChainJoint>().size(), k == 7 ? 2u : 1u) << "the last segment also holds the end";
    EXPECT_NEAR(seg->transform()->position().x, -2 + 0.5f * (k + 0.5f), 1e-4f) << "evenly along the straight course";
  }
  EXPECT_NEAR(rope->length(), 4 * 1.f, 1e-4f) << "a reeling rope starts as long as its course";
  e.RunFrames(2, kDt);
  for (auto& rb : rope->segments())
    for (auto* j : rb->gameObject()->GetComponents<ChainJoint>()) EXPECT_TRUE(j->isConnected());
}

TEST(Rope, HangsBetweenItsEndsWithoutComingApart) {
  Engine e(EngineConfig{});
  Rope* rope = MakeRope({-2, 3, 0}, {2, 3, 0}, 16, "Rope", [](Rope* r) {
    r->segmentLength = 0.3f;  // 4.8 long over a 4 wide gap: it sags
  });
  e.RunSeconds(3, kDt);
  auto pts = rope->Points();
  EXPECT_NEAR(Vector3::Distance(pts.front(), Vector3(-2, 3, 0)), 0, 1e-4f);
  Vector3 firstLink = rope->segments().front()->transform()->TransformPoint({0, rope->linkLength() * 0.5f, 0});
  EXPECT_LT(Vector3::Distance(firstLink, {-2, 3, 0}), 0.1f) << "the first segment stays on its anchor";
  Vector3 lastLink = rope->segments().back()->transform()->TransformPoint({0, -rope->linkLength() * 0.5f, 0});
  EXPECT_LT(Vector3::Distance(lastLink, {2, 3, 0}), 0.1f) << "and the last on its";
  EXPECT_LT(Lowest(rope), 2.2f) << "the rope sags under its weight";
  EXPECT_GT(Lowest(rope), 1.0f) << "but no lower than its length allows";
  EXPECT_LT(WorstJointGap(rope), 0.2f);
  float mid = (rope->segments()[7]->transform()->position().x + rope->segments()[8]->transform()->position().x) / 2;
  EXPECT_NEAR(mid, 0, 0.05f) << "a symmetric rope hangs symmetrically";
}

TEST(Rope, FollowsAMovingAnchorAndReelsToItsDistance) {
  Engine e(EngineConfig{});
  auto* plug = GameObject::Create("Plug");
  plug->transform()->localPosition = {0, 4, 0};
  auto* body = plug->AddComponent<Rigidbody>();
  body->isKinematic = true;
  plug->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
  Rope* rope = MakeRope({}, {0, 0, 0}, 12, "Rope", [&](Rope* r) {
    r->startAnchor = plug->transform();
    r->startOffset = {0, -0.3f, 0};
    r->slack = 0.05f;
    r->reelSpeed = 2;
  });
  e.RunSeconds(2, kDt);
  EXPECT_NEAR(rope->length(), 3.7f * 1.05f, 0.01f) << "a rope that reels takes up its slack";
  // The plug moves 3 units sideways over one second; the rope pays out at most 2 per second.
  float before = rope->length();
  for (int i = 0; i < 60; ++i) {
    plug->transform()->localPosition = {3.f * (i + 1) / 60, 4, 0};
    e.Frame(kDt);
    EXPECT_LE(rope->length() - before, 2.f * kDt * (i + 2) + 1e-3f);
  }
  e.RunSeconds(2, kDt);
  float want = Vector3::Distance({3, 3.7f, 0}, {0, 0, 0}) * 1.05f;
  EXPECT_NEAR(rope->length(), want, 0.01f);
  Vector3 first = rope->segments().front()->transform()->TransformPoint({0, rope->linkLength() * 0.5f, 0});
  EXPECT_LT(Vector3::Distance(first, {3, 3.7f, 0}), 0.1f) << "the rope's end went with the plug";
  EXPECT_LT(WorstJointGap(rope), 0.15f);
}

// A reel that pays out less than the gap pulls the rope straight; one that pays out more lets it
// sag.
TEST(Rope, ANegativeSlackPullsTheRopeStraight) {
  auto sag = [](float slack) {
    Engine e(EngineConfig{});
    Rope* rope = MakeRope({-2, 3, 0}, {2, 3, 0}, 12, "Rope", [&](Rope* r) {
      r->slack = slack;
      r->stiffness = 0.8f;
    });
    e.RunSeconds(3, kDt);
    EXPECT_NEAR(rope->length(), 4 * (1 + slack), 0.01f);
    return 3 - Lowest(rope);
  };
  float taut = sag(-0.04f), loose = sag(0.05f);
  EXPECT_LT(taut, 0.25f);
  EXPECT_GT(loose, taut * 2);
}

TEST(Rope, AFixedLengthRopeDoesNotReel) {
  Engine e(EngineConfig{});
  Rope* rope = MakeRope({-1, 2, 0}, {1, 2, 0}, 10, "Rope", [](Rope* r) { r->segmentLength = 0.25f; });
  e.RunSeconds(1, kDt);
  EXPECT_FLOAT_EQ(rope->length(), 2.5f);
  EXPECT_FLOAT_EQ(rope->linkLength(), 0.25f);
}

TEST(Rope, AnAsleepRopeWakesWhenItsAnchorMoves) {
  Engine e(EngineConfig{});
  auto* hook = GameObject::Create("Hook");
  hook->transform()->localPosition = {0, 3, 0};
  Rope* rope = MakeRope({}, {0, 0, 0}, 8, "Rope", [&](Rope* r) {
    r->startAnchor = hook->transform();  // no body: the end hangs on a world point that follows it
    r->segmentLength = 0.4f;
  });
  for (int i = 0; i < 600 && !rope->segments()[4]->IsSleeping(); ++i) e.Frame(kDt);
  ASSERT_TRUE(rope->segments()[4]->IsSleeping()) << "a rope at rest goes to sleep";
  hook->transform()->localPosition = {1.5f, 3, 0};
  e.RunSeconds(2, kDt);
  Vector3 first = rope->segments().front()->transform()->TransformPoint({0, 0.2f, 0});
  EXPECT_LT(Vector3::Distance(first, {1.5f, 3, 0}), 0.1f);
}

// A sagging rope's joints give a little under its weight: stiffer joints and more solver
// iterations each hold the links closer together.
TEST(Rope, StifferJointsAndMoreIterationsStretchLess) {
  auto gap = [](float stiffness, int iterations) {
    Engine e(EngineConfig{});
    Rope* rope = MakeRope({-2, 3, 0}, {2, 3, 0}, 16, "Rope", [&](Rope* r) {
      r->segmentLength = 0.3f;
      r->stiffness = stiffness;
      r->solverIterations = iterations;
    });
    e.RunSeconds(3, kDt);
    EXPECT_GT(Lowest(rope), 1.2f) << "stiffness " << stiffness << ", " << iterations << " iterations";
    return WorstJointGap(rope);
  };
  struct Case {
    float looseStiffness;
    int looseIterations;
    float tightStiffness;
    int tightIterations;
  };
  for (const Case& c : {Case{0.1f, 10, 0.9f, 10}, Case{0.3f, 10, 0.3f, 40}, Case{0.5f, 10, 0.5f, 30}}) {
    float loose = gap(c.looseStiffness, c.looseIterations), tight = gap(c.tightStiffness, c.tightIterations);
    EXPECT_LT(tight, loose * 0.7f) << c.looseStiffness << "/" << c.looseIterations << " against " << c.tightStiffness << "/" << c.tightIterations;
  }
}

TEST(Rope, SolverIterationsAreRaisedWhileARopeAsksAndRestoredAfter) {
  EngineConfig cfg;
  Engine e(cfg);
  e.settings.Set("physics.solverIterations", 12);
  auto& w = e.Service<PhysicsWorld>();
  EXPECT_EQ(w.solverIterations(), 12);
  Rope* a = MakeRope({-1, 2, 0}, {1, 2, 0}, 4, "A", [](Rope* r) { r->solverIterations = 30; });
  Rope* b = MakeRope({-1, 3, 0}, {1, 3, 0}, 4, "B", [](Rope* r) { r->solverIterations = 20; });
  EXPECT_EQ(w.solverIterations(), 30);
  a->gameObject()->SetActive(false);
  EXPECT_EQ(w.solverIterations(), 20);
  Object::DestroyImmediate(b->gameObject());
  EXPECT_EQ(w.solverIterations(), 12) << "no rope left asking: the setting again";
  Physics::SetDefaultSolverIterations(15);
  EXPECT_EQ(Physics::defaultSolverIterations(), 15);
  LogCapture log;
  Physics::SetDefaultSolverIterations(0);
  EXPECT_EQ(Physics::defaultSolverIterations(), 15);
  EXPECT_TRUE(log.Contains("at least 1 iteration"));
}

TEST(Rope, ABadSolverIterationSettingIsLoggedAndTheDefaultKept) {
  Engine e(EngineConfig{});
  e.settings.Set("physics.solverIterations", "many");
  LogCapture log;
  EXPECT_EQ(e.Service<PhysicsWorld>().solverIterations(), 10);
  EXPECT_TRUE(log.Contains("physics.solverIterations"));
}

// Ropes on a board leaning back, the way a tangle lies on a table: two laid across each other
// (one a little above) come to rest touching, the upper lying on the lower, and their segments
// hear of it as collisions with the other rope; two side by side never touch.
TEST(Rope, CrossingRopesTouchAndSideBySideOnesDoNot) {
  struct Case {
    const char* name;
    Vector2 a0, a1, b0, b1;  // on the board: across, up the slope
    bool touch;
  };
  const Quaternion lean = Quaternion::Euler(30, 0, 0);  // the top leans away from the viewer
  const Vector3 centre{0, 1.5f, 1}, front = lean * Vector3(0, 0, -1), up = lean * Vector3::up();
  auto onBoard = [&](Vector2 p, float height) { return centre + front * (0.1f + height) + Vector3::right() * p.x + up * p.y; };
  for (const Case& c : {Case{"crossing", {-1.5f, 1.5f}, {1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, -1.5f}, true},
                        Case{"side by side", {-1, 1.5f}, {-1, -1.5f}, {1, 1.5f}, {1, -1.5f}, false}}) {
    SCOPED_TRACE(c.name);
    Engine e(EngineConfig{});
    auto* board = GameObject::Create("Board");
    board->transform()->localPosition = centre;
    board->transform()->localRotation = lean;
    board->AddComponent<BoxCollider>()->size = {6, 6, 0.2f};
    auto setup = [&](Rope* r) {
      r->segmentTag = "strand";
      r->slack = 0.02f;
    };
    Rope* a = MakeRope(onBoard(c.a0, 0.09f), onBoard(c.a1, 0.09f), 12, "A", setup);
    Rope* b = MakeRope(onBoard(c.b0, 0.3f), onBoard(c.b1, 0.3f), 12, "B", setup);
    std::vector<Counter*> counters;
    for (auto& rb : a->segments()) counters.push_back(rb->gameObject()->AddComponent<Counter>());
    int worst = 0;  // the longest run of frames with no contact after the first second
    int run = 0;
    for (int f = 0; f < 240; ++f) {
      e.Frame(kDt);
      int touching = 0;
      for (auto* k : counters) touching += k->enters - k->exits;
      run = touching > 0 ? 0 : run + 1;
      if (f > 60) worst = std::max(worst, run);
    }
    int enters = 0;
    for (auto* k : counters) enters += k->enters;
    if (c.touch) {
      EXPECT_GT(enters, 0);
      EXPECT_LT(worst, 3) << "the upper rope rests on the lower for good";
    } else {
      EXPECT_EQ(enters, 0);
    }
    EXPECT_LT(WorstJointGap(a), 0.2f);
    EXPECT_LT(WorstJointGap(b), 0.2f);
  }
}

TEST(RopeRenderer, BuildsATubeRoundTheSmoothedRope) {
  Engine e(EngineConfig{});
  Rope* rope = MakeRope({-2, 1, 0}, {2, 1, 0}, 6, "Rope", [](Rope* r) {
    r->radius = 0.1f;
    r->gameObject()->AddComponent<MeshRenderer>();
    r->gameObject()->AddComponent<RopeRenderer>()->sides = 6;
  });
  auto* rr = rope->GetComponent<RopeRenderer>();
  rr->smoothing = 4;
  e.Frame(kDt);
  ASSERT_EQ(rr->mesh()->indices.size(), 0u) << "headless, nothing draws it, so nothing is built";
  unsigned v0 = rr->mesh()->version;
  rr->Rebuild();
  const MeshData* m = rr->mesh();
  ASSERT_EQ(rr->curve().size(), 6u * 4 + 1);
  EXPECT_EQ(m->vertices.size(), rr->curve().size() * 7);
  EXPECT_EQ(m->indices.size(), (rr->curve().size() - 1) * 6 * 6);
  EXPECT_GT(m->version, v0);
  auto* filter = rope->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->mesh.custom.get(), m);
  EXPECT_TRUE((bool)filter->mesh);
  // Every vertex is a radius away from the curve point of its ring, with a unit normal pointing out.
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    Vector3 centre = rr->curve()[i / 7];
    Vector3 out = rope->transform()->TransformPoint(m->vertices[i]) - centre;
    EXPECT_NEAR(out.magnitude(), 0.1f, 1e-4f);
    EXPECT_NEAR(m->normals[i].magnitude(), 1, 1e-4f);
    EXPECT_GT(Vector3::Dot(out.normalized(), m->normals[i]), 0.999f);
  }
  Bounds b = rope->GetComponent<MeshRenderer>()->bounds();
  EXPECT_NEAR(b.min().x, -2, 1e-3f) << "the tube ends square at the rope's ends";
  EXPECT_NEAR(b.max().x, 2, 1e-3f);
  EXPECT_NEAR(b.max().y, 1.1f, 0.02f);
}

TEST(RopeRenderer, CatmullRomPassesThroughItsPoints) {
  std::vector<Vector3> pts{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 1}};
  auto c = CatmullRom(pts, 5);
  ASSERT_EQ(c.size(), 16u);
  for (size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(Vector3::Distance(c[i * 5], pts[i]), 0, 1e-5f);
  EXPECT_EQ(CatmullRom({{0, 0, 0}, {1, 0, 0}}, 4).size(), 2u) << "two points stay a straight piece";
}
