// 2D physics seen the way a player sees it: small scenes built in code, run through real frames.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

using namespace engine;

namespace {

// pos is the centre and size the full extent. With no Rigidbody2D the collider is static.
GameObject* Wall(Vector2 pos, Vector2 size, const std::string& name = "Wall") {
  auto* go = GameObject::Create(name);
  go->transform()->localPosition = Vector3(pos);
  go->AddComponent<BoxCollider2D>()->size = size;
  return go;
}

// Also without a body. Two static colliders report nothing to each other, so whatever is meant to
// be noticed here needs a Rigidbody2D.
GameObject* Trigger(Vector2 pos, Vector2 size, const std::string& name) {
  auto* go = GameObject::Create(name);
  go->transform()->localPosition = Vector3(pos);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = size;
  box->isTrigger = true;
  return go;
}

// Counts what reaches one object.
struct Recorder : Component {
  int enters = 0, exits = 0, stays = 0, collisions = 0, collisionExits = 0;
  // Names are copied as strings, so they can still be read when the object that entered is gone.
  std::vector<std::string> enteredBy;
  std::vector<Collision2D> hits;
  void OnTriggerEnter2D(Collider2D* other) override {
    ++enters;
    enteredBy.push_back(other->gameObject()->name);
  }
  void OnTriggerStay2D(Collider2D*) override { ++stays; }
  void OnTriggerExit2D(Collider2D*) override { ++exits; }
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collisions;
    hits.push_back(c);
  }
  void OnCollisionExit2D(const Collision2D&) override { ++collisionExits; }
};

// A bullet that keeps its speed: on every contact it takes the new direction at the old speed.
struct Ricochet : Component {
  float speed = 8;
  bool renormalise = true;
  int bounces = 0;
  void OnCollisionEnter2D(const Collision2D&) override {
    ++bounces;
    auto* rb = GetComponent<Rigidbody2D>();
    // By the time this runs, velocity() already holds the direction after the bounce, so scaling
    // it to speed puts back only what the bounce took.
    if (renormalise) rb->SetVelocity(rb->velocity().normalized() * speed);
  }
};

// With no gravity, friction or angular drag, contacts are what change the ball's speed. Continuous
// detection keeps a fast ball from skipping through a wall between two steps.
GameObject* Ball(Vector2 pos, Vector2 velocity, float bounciness) {
  auto* go = GameObject::Create("Ball");
  go->transform()->localPosition = Vector3(pos);
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->angularDrag = 0;
  rb->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
  auto* c = go->AddComponent<CircleCollider2D>();
  c->radius = 0.25f;
  c->sharedMaterial = {0, bounciness};
  rb->SetVelocity(velocity);
  return go;
}

// The walls are centred on the edge lines and 0.5 thick, so for half = 4 the inner faces lie at
// 3.75 and a ball of radius 0.25 turns back with its centre at 3.5. The walls overlap at the
// corners, leaving no gap.
void Box(float half) {
  Wall({-half, 0}, {0.5f, 2 * half});
  Wall({half, 0}, {0.5f, 2 * half});
  Wall({0, -half}, {2 * half, 0.5f});
  Wall({0, half}, {2 * half, 0.5f});
}

}  // namespace

TEST(Physics2D, RenormalisedBallRicochetsBetweenWallsKeepingItsSpeed) {
  struct Case {
    bool renormalise;
    bool keepsSpeed;
  };
  // The second case is the control: without the script, a bounciness of 0.6 lets the ball slow
  // down, so the steady speed in the first case is the callback's doing.
  for (Case k : {Case{true, true}, Case{false, false}}) {
    EngineConfig cfg;
    Engine e(cfg);
    Box(4);
    auto* ball = Ball({0, 0}, Vector2(6, 5.3f).normalized() * 8, 0.6f);
    auto* r = ball->AddComponent<Ricochet>();
    r->renormalise = k.renormalise;
    auto* rb = ball->GetComponent<Rigidbody2D>();
    float minSpeed = 1e9f, maxSpeed = 0;
    for (int i = 0; i < 300; ++i) {
      e.Frame(1.f / 60);
      // Read after the whole frame, when the callback has already corrected the bounce, so the
      // brief loss inside a step does not show in minSpeed.
      float s = rb->velocity().magnitude();
      minSpeed = std::min(minSpeed, s);
      maxSpeed = std::max(maxSpeed, s);
      Vector3 p = ball->transform()->position();
      ASSERT_LT(std::fabs(p.x), 4.f) << "left the box at frame " << i;
      ASSERT_LT(std::fabs(p.y), 4.f) << "left the box at frame " << i;
    }
    if (k.keepsSpeed) {
      // In 5 s the ball covers about 30 units across and 26.5 up and down. It meets a wall after
      // 3.5 units and then every 7, which makes about four hits each way; six leaves a margin.
      EXPECT_GE(r->bounces, 6);
      EXPECT_NEAR(minSpeed, 8, 0.05f);
      EXPECT_NEAR(maxSpeed, 8, 0.05f);
    } else {
      EXPECT_LT(rb->velocity().magnitude(), 4.f) << "without the script the bounces lose speed";
    }
  }
}

TEST(Physics2D, TriggerReportsEnterOnceAndExitOnce) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* gate = Trigger({0, 0}, {1, 1}, "Gate");
  auto* gateRec = gate->AddComponent<Recorder>();
  // The ball overlaps the gate while its centre is between -0.75 and 0.75, the gate's half width
  // plus the radius. At 4 units a second that lasts about 0.375 s, long enough for stays, and 2 s
  // carry it to about x = 5.
  auto* mover = Ball({-3, 0}, {4, 0}, 0);
  mover->name = "Mover";
  auto* moverRec = mover->AddComponent<Recorder>();
  e.RunSeconds(2);
  EXPECT_EQ(gateRec->enters, 1);
  EXPECT_EQ(gateRec->exits, 1);
  EXPECT_GT(gateRec->stays, 0);
  EXPECT_EQ(moverRec->enters, 1);
  EXPECT_EQ(moverRec->exits, 1);
  ASSERT_EQ(gateRec->enteredBy.size(), 1u);
  EXPECT_EQ(gateRec->enteredBy[0], "Mover");
  EXPECT_EQ(moverRec->enteredBy[0], "Gate");
  EXPECT_EQ(gateRec->collisions, 0) << "a trigger never reports solid contact";
  EXPECT_GT(mover->transform()->position().x, 3.f) << "a trigger does not block";
}

// A stroke drawn over checkpoints: the edge collider grows every frame, the way a finger drags.
struct Stroke : Component {
  std::vector<Vector2> path;
  size_t next = 0;
  // Adds one point per frame until the path is used up, after which the stroke lies still. The
  // points are copied, extended and set as a whole, so SetPoints() sees each new length.
  void Update() override {
    auto* edge = GetComponent<EdgeCollider2D>();
    if (next >= path.size()) return;
    auto pts = edge->points;
    pts.push_back(path[next++]);
    edge->SetPoints(pts);
  }
};

struct Checkpoint : Component {
  int count = 0;
  void OnTriggerEnter2D(Collider2D* other) override {
    // Only the stroke carries this tag, so other colliders that touch the checkpoint leave the
    // count alone.
    if (other->CompareTag("Line")) ++count;
  }
};

TEST(Physics2D, GrowingStrokeEntersTheCheckpointsOnItsPathAndOnlyThose) {
  struct Case {
    const char* what;
    bool kinematicBody;
    std::vector<int> expected;  // per checkpoint: on the path at x = 0, 2, 4; off it at (2, 3)
  };
  // The two cases differ only in the body on the stroke. A pair needs at least one side with a
  // Rigidbody2D to be tested, and a kinematic one is enough for a static trigger.
  for (const Case& k : {Case{"stroke on a kinematic body", true, {1, 1, 1, 0}},
                        Case{"static stroke against static checkpoints reports nothing", false, {0, 0, 0, 0}}}) {
    SCOPED_TRACE(k.what);
    EngineConfig cfg;
    Engine e(cfg);
    std::vector<Checkpoint*> cps;
    for (Vector2 p : {Vector2{0, 0}, Vector2{2, 0}, Vector2{4, 0}, Vector2{2, 3}})
      cps.push_back(Trigger(p, {0.4f, 0.4f}, "cp")->AddComponent<Checkpoint>());
    auto* line = GameObject::Create("Line");
    line->tag = "Line";
    if (k.kinematicBody) line->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* edge = line->AddComponent<EdgeCollider2D>();
    // The first press adds the same point twice.
    edge->SetPoints({{-1, 0}, {-1, 0}});
    auto* s = line->AddComponent<Stroke>();
    // About 40 points reach x = 4.95, and the 60 frames below are enough to play them all. The
    // wobble of 0.05 stays inside the checkpoints' half height of 0.2, so the three on the path
    // cannot be missed.
    for (float x = -0.9f; x <= 5.f; x += 0.15f) s->path.push_back({x, 0.05f * std::sin(x)});
    e.RunFrames(60);
    for (size_t i = 0; i < cps.size(); ++i) EXPECT_EQ(cps[i]->count, k.expected[i]) << "checkpoint " << i;
  }
}

// Between steps, SenseNow tests only the stroke's new segments: a checkpoint its newest segment
// reaches is entered at once (no step has run), one it does not reach is not, a checkpoint
// already entered is not entered again, and the next step neither repeats the enter nor reports
// an exit while the stroke still lies across it.
TEST(Physics2D, SenseNowEntersWhatTheNewSegmentReachesWithoutAStep) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* near = Trigger({2, 0}, {0.4f, 0.4f}, "near")->AddComponent<Checkpoint>();
  auto* far = Trigger({2, 3}, {0.4f, 0.4f}, "far")->AddComponent<Checkpoint>();
  auto* line = GameObject::Create("Line");
  line->tag = "Line";
  line->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  auto* edge = line->AddComponent<EdgeCollider2D>();
  edge->SetPoints({{0, 0}, {0, 0}, {1, 0}});
  e.RunFrames(3);  // the stroke is in the world, short of both checkpoints
  ASSERT_EQ(near->count, 0);
  auto* world = Physics2DWorld::Find();
  ASSERT_NE(world, nullptr);

  // The stroke ended at x = 1 and the near checkpoint covers 1.8 to 2.2, so this segment crosses
  // it. The point goes straight into the field, without SetPoints(), and SenseNow() has to notice
  // it.
  edge->points.push_back({2.5f, 0});
  world->SenseNow(edge);
  EXPECT_EQ(near->count, 1) << "the newest segment reaches the checkpoint before any step";
  EXPECT_EQ(far->count, 0);
  edge->points.push_back({3, 0});
  world->SenseNow(edge);
  EXPECT_EQ(near->count, 1) << "entered once per stroke";
  e.RunFrames(5);
  EXPECT_EQ(near->count, 1) << "the step does not enter it again";
  EXPECT_EQ(far->count, 0);
  world->SenseNow(nullptr);  // nothing to test: no effect
}

TEST(Physics2D, KinematicBodyMovedByMovePositionPushesDynamicOnes) {
  EngineConfig cfg;
  Engine e(cfg);
  // The ground's top is at y = -0.5, so the crate first drops from 0.5 to 0. The kinematic pusher
  // does not fall, but it still meets the upper half of the crate.
  Wall({0, -1}, {40, 1});
  auto* pusher = GameObject::Create("Pusher");
  pusher->transform()->localPosition = {-3, 0.5f, 0};
  auto* prb = pusher->AddComponent<Rigidbody2D>();
  prb->bodyType = RigidbodyType2D::Kinematic;
  pusher->AddComponent<BoxCollider2D>();
  auto* crate = GameObject::Create("Crate");
  crate->transform()->localPosition = {0, 0.5f, 0};
  crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<BoxCollider2D>()->sharedMaterial.friction = 0.2f;
  struct Drive : Component {
    void FixedUpdate() override {
      auto* rb = GetComponent<Rigidbody2D>();
      // Runs once per fixed step of 0.02 s, so 0.06 units a step make 3 units a second. After 3 s
      // the pusher has gone from x = -3 to about 6.
      rb->MovePosition(rb->position() + Vector2{3 * 0.02f, 0});
    }
  };
  pusher->AddComponent<Drive>();
  e.RunSeconds(3);
  float px = pusher->transform()->position().x;
  float cx = crate->transform()->position().x;
  EXPECT_NEAR(px, -3 + 3 * 3, 0.2f) << "the kinematic body goes where it is moved";
  // Both boxes are one unit wide, so touching puts their centres 1 apart; 0.9 allows for slight
  // overlap in the solver.
  EXPECT_GT(cx, px + 0.9f) << "the crate is shoved ahead, never passed through";
  EXPECT_GT(cx, 5.f);
  EXPECT_NEAR(prb->velocity().x, 0, 1e-4f) << "MovePosition leaves no velocity behind";
}

TEST(Physics2D, DestroyedObjectStopsGettingContactEvents) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* zone = Trigger({0, 0}, {3, 3}, "Zone");
  auto* zoneRec = zone->AddComponent<Recorder>();
  auto* a = Ball({0, 0}, {0, 0}, 0);
  auto* aRec = a->AddComponent<Recorder>();
  e.RunFrames(10);
  ASSERT_EQ(zoneRec->enters, 1);
  Object::Destroy(zone);
  e.RunFrames(1);  // a destroyed object lasts until the end of the frame
  // The baseline is taken after the frame that removes the zone, because stays may still arrive
  // during that frame.
  int staysBefore = aRec->stays;
  ASSERT_GT(staysBefore, 0);
  e.RunFrames(10);
  EXPECT_EQ(aRec->stays, staysBefore) << "no stays from a destroyed trigger";
  EXPECT_EQ(aRec->exits, 0) << "the other collider is gone: nothing to report it with";

  // Destroying the other object from inside a callback is safe and ends its events too.
  struct Killer : Component {
    int n = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
      ++n;
      // The object goes at once, while the world is still handing out trigger events, so the
      // delivery must cope with a collider that vanishes halfway through. Destroy() would put this
      // off to the end of the frame.
      Object::DestroyImmediate(other->gameObject());
    }
  };
  auto* pit = Trigger({5, 0}, {1, 1}, "Pit");
  auto* killer = pit->AddComponent<Killer>();
  auto* b1 = Ball({3, 0}, {5, 0}, 0);
  auto* b2 = Ball({3, 0.2f}, {5, 0}, 0);
  // The raw pointers dangle once the callback has destroyed the balls. A Ref turns false instead,
  // so it can be tested afterwards.
  Ref<GameObject> r1 = b1, r2 = b2;
  e.RunFrames(60);
  EXPECT_FALSE(r1);
  EXPECT_FALSE(r2);
  EXPECT_EQ(killer->n, 2);
}

TEST(Physics2D, DisabledObjectLeavesTheWorldAndComesBack) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* floor = Wall({0, -0.5f}, {10, 1}, "Floor");
  auto* box = GameObject::Create("Box");
  box->transform()->localPosition = {0, 2, 0};
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>();
  e.RunSeconds(1.5);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f) << "rests on the floor";
  floor->SetActive(false);
  e.RunSeconds(0.5);
  EXPECT_LT(box->transform()->position().y, 0.f) << "falls once the floor is switched off";
  // Put it back above the floor by code (a teleport), and switch the floor on again.
  box->transform()->localPosition = {0, 2, 0};
  // Moving the transform does not stop the fall, so the speed gathered below the floor has to be
  // cleared as well. Both this and the move come before the next frame, so the floor does not
  // return around the box.
  box->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  floor->SetActive(true);
  e.RunSeconds(1.5);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
}

TEST(Physics2D, LayerMatrixFromSettingsAndQueryMasks) {
  EngineConfig cfg;
  Engine e(cfg);
  // The setting is a list of layer pairs. It names only 8 and 9, so layer 8 still collides with
  // layer 0.
  e.settings.Set("physics2d.ignore", nlohmann::json::array({nlohmann::json::array({8, 9})}));
  auto* shelf9 = Wall({0, 0}, {2, 0.2f}, "Shelf9");
  shelf9->layer = 9;
  auto* shelf0 = Wall({5, 0}, {2, 0.2f}, "Shelf0");
  auto make = [](float x) {
    auto* go = GameObject::Create("Drop");
    go->layer = 8;
    go->transform()->localPosition = {x, 1, 0};
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    return go;
  };
  auto* through = make(0);
  // The two drops are alike except for the shelf below them, so the shelf's layer alone decides
  // which one falls through.
  auto* rests = make(5);
  e.RunSeconds(1);
  EXPECT_LT(through->transform()->position().y, -1.f) << "layers 8 and 9 never collide";
  EXPECT_GT(rests->transform()->position().y, 0.f) << "layers 8 and 0 do";

  // A ray through both shelves' lines: the mask decides which it sees.
  auto hit = Physics2D::Raycast({-3, 0}, {1, 0}, Physics2D::Infinity, 1 << 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), shelf0);
  // With both layers in the mask, the nearer shelf wins. Its left face is at x = -1, so the
  // distance from -3 is 2, and the limit of 1.5 in the last query stops short of it.
  hit = Physics2D::Raycast({-3, 0}, {1, 0}, Physics2D::Infinity, (1 << 9) | 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), shelf9);
  EXPECT_NEAR(hit.distance, 2, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, 1.5f, Physics2D::AllLayers)) << "distance limits the ray";
}

TEST(Physics2D, PointQueriesAndRaysFromInside) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* back = Wall({0, 0}, {4, 4}, "Back");
  back->transform()->localPosition.z = 5;
  auto* front = GameObject::Create("Front");
  front->transform()->localPosition = {0.5f, 0, -1};
  front->AddComponent<CircleCollider2D>()->radius = 1;
  auto* ignored = Wall({0, 0}, {1, 1}, "Ignored");
  ignored->layer = 2;
  Trigger({0, 0}, {0.5f, 0.5f}, "Sensor");

  // No frame is run in this test, so queries have to see colliders made or moved since the last
  // step. The order follows z: -1 for Front, 0 for Sensor, 5 for Back.
  auto all = Physics2D::OverlapPointAll({0, 0});
  ASSERT_EQ(all.size(), 3u) << "layer 2 is left out of the default mask";
  EXPECT_EQ(all[0]->gameObject(), front) << "nearest z first";
  EXPECT_EQ(all[1]->gameObject()->name, "Sensor");
  EXPECT_EQ(all[2]->gameObject(), back);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers).size(), 4u);
  EXPECT_TRUE(Physics2D::OverlapPointAll({3, 3}).empty());

  // A zero direction tests the point.
  auto h = Physics2D::Raycast({0, 0}, {0, 0}, Physics2D::Infinity, -5);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->gameObject(), front);
  EXPECT_EQ(h.distance, 0);

  // From inside: every collider around the origin first, at distance 0, then what lies ahead.
  Wall({6, 0}, {1, 1}, "Ahead");
  auto ray = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(ray.size(), 4u);
  EXPECT_EQ(ray[0].distance, 0);
  // A ray that starts inside a collider meets no surface there, so the normal reported is the
  // ray's direction reversed.
  EXPECT_NEAR(ray[0].normal.x, -1, 1e-5f);
  EXPECT_EQ(ray[3].collider->gameObject()->name, "Ahead");
  // Ahead is centred at 6 and one unit wide, so its near face is at 5.5.
  EXPECT_NEAR(ray[3].distance, 5.5f, 1e-3f);

  // The box's top edge is at y = 0.5, a gap of 0.6 below the circle's centre: a radius of 0.7
  // reaches it and 0.5 does not.
  auto circle = Physics2D::OverlapCircleAll({6, 1.1f}, 0.7f, Physics2D::AllLayers);
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_EQ(circle[0]->gameObject()->name, "Ahead");
  EXPECT_TRUE(Physics2D::OverlapCircleAll({6, 1.1f}, 0.5f, Physics2D::AllLayers).empty());
}

TEST(Physics2D, CollisionCarriesTheOtherColliderRelativeVelocityAndContacts) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* floor = Wall({0, -0.5f}, {10, 1}, "Floor");
  auto* floorRec = floor->AddComponent<Recorder>();
  auto* ball = Ball({0, 3}, {0, -6}, 0);
  auto* rec = ball->AddComponent<Recorder>();
  e.RunSeconds(1);
  // The ball has neither bounce nor gravity, so after the hit it stays put and there is no second
  // contact to count.
  ASSERT_EQ(rec->collisions, 1);
  const Collision2D& c = rec->hits[0];
  EXPECT_EQ(c.gameObject(), floor);
  // In a Collision2D, gameObject() is the object that was hit, while otherCollider is the
  // receiver's own collider. The floor's record below is the mirror image, with normal and
  // velocity reversed.
  EXPECT_EQ(c.otherCollider->gameObject(), ball);
  EXPECT_EQ(c.rigidbody, nullptr) << "the floor has no body";
  // The value is the other object's velocity minus the receiver's, taken before the impact: 0 -
  // (-6) = 6, though the ball has stopped by the time it is read.
  EXPECT_NEAR(c.relativeVelocity.y, 6.f, 1e-3f) << "the floor meets the falling ball from below";
  ASSERT_GE(c.contacts.size(), 1u);
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-4f) << "the normal pushes the ball away from the floor";
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
  ASSERT_EQ(floorRec->collisions, 1);
  EXPECT_EQ(floorRec->hits[0].gameObject(), ball);
  EXPECT_NEAR(floorRec->hits[0].contacts[0].normal.y, -1, 1e-4f);
  EXPECT_NEAR(floorRec->hits[0].relativeVelocity.y, -6.f, 1e-3f);
}

TEST(Physics2D, HingeLimitsSwitchAtRunTime) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* arm = GameObject::Create("Arm");
  arm->transform()->localPosition = {1, 0, 0};
  arm->AddComponent<Rigidbody2D>();
  arm->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->anchor = {-1, 0};  // the arm's left end, pinned to the world at the origin
  hinge->useLimits = true;
  // The angles are in degrees. Gravity turns the arm towards negative ones, so the lower limit is
  // the one that holds it, and the check below grants the solver one degree of slack.
  hinge->limits = {-10, 10};
  float lowest = 0;
  for (int i = 0; i < 120; ++i) {
    e.Frame(1.f / 60);
    lowest = std::min(lowest, hinge->jointAngle());
  }
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_GT(lowest, -11.f) << "held by the limit";
  EXPECT_NEAR(arm->transform()->position().x, 1, 0.05f) << "pinned at its end";
  // The joint has been running for two seconds by now, so the switch has to reach the live joint,
  // not just the settings it was made from.
  hinge->SetUseLimits(false);
  e.RunSeconds(1);
  EXPECT_LT(hinge->jointAngle(), -60.f) << "swings down once the limit is off";
  // The anchor end must still be at the origin: the arm may swing freely, but changing the limits
  // must not loosen the pin.
  Vector3 end = arm->transform()->TransformPoint({-1, 0, 0});
  EXPECT_NEAR(end.x, 0, 0.05f);
  EXPECT_NEAR(end.y, 0, 0.05f);
}

TEST(Physics2D, ChildCollidersMoveWithTheirParentsBody) {
  EngineConfig cfg;
  Engine e(cfg);
  Wall({0, -0.5f}, {20, 1}, "Floor");
  auto* body = GameObject::Create("Body");
  body->transform()->localPosition = {0, 3, 0};
  body->AddComponent<Rigidbody2D>();
  auto* foot = GameObject::Create("Foot");
  foot->transform()->SetParent(body->transform(), false);
  foot->transform()->localPosition = {0, -1, 0};
  // The body has no collider of its own. This one belongs to the nearest Rigidbody2D above it, so
  // the foot rests with its centre at 0.5 and holds the body one unit higher, at 1.5.
  auto* fc = foot->AddComponent<BoxCollider2D>();
  e.RunSeconds(2);
  EXPECT_EQ(fc->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(foot->transform()->position().y, 0.5f, 0.05f) << "the child's collider holds the body up";
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.05f);
  // Re-parented to the world, the foot becomes a static collider where it stands, and the body,
  // left without a collider, falls through the floor.
  float footY = foot->transform()->position().y;
  // The second argument keeps the world position, so the foot should not jump when its parent
  // goes.
  foot->transform()->SetParent(nullptr, true);
  e.RunFrames(2);
  EXPECT_EQ(fc->attachedRigidbody(), nullptr);
  e.RunSeconds(1);
  EXPECT_LT(body->transform()->position().y, 0.f);
  EXPECT_NEAR(foot->transform()->position().y, footY, 1e-5f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, footY}), fc);
}

TEST(Physics2D, BadShapesAndSettingsAreHandled) {
  EngineConfig cfg;
  Engine e(cfg);
  LogCapture log;
  // A string where a list of pairs is expected: the value is logged and the engine keeps running.
  e.settings.Set("physics2d.ignore", "8,9");
  auto* go = GameObject::Create("Odd");
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {1, 0}, {2, 0}};  // collinear: no area
  auto* edge = go->AddComponent<EdgeCollider2D>();
  // Without the repeated point and the one that is not a number, a single point is left, which
  // makes no segment. Each of the three colliders on this object thus has no usable shape, and the
  // query on the polygon's own line finds nothing.
  edge->points = {{0, 0}, {0, 0}, {NAN, 1}};
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = {0, 1};
  e.RunFrames(3);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0}, Physics2D::AllLayers).empty());
  EXPECT_TRUE(log.Contains("physics2d.ignore")) << log.Text();
  // An L-shaped (concave) outline is split; its notch stays empty.
  poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  // This point lies within the outline's bounding box but in the corner the L leaves open, so
  // treating the shape as a plain box would fail here.
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
}

#include "engine/content/Resources.h"

TEST(Physics2D, CopiesOfATemplateKeepTheirBodiesAndShapes) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* proto = GameObject::Create("Stroke");
  proto->tag = "Line";
  auto* rb = proto->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  auto* edge = proto->AddComponent<EdgeCollider2D>();
  edge->points = {{0, 0}, {3, 0}};
  edge->isTrigger = true;
  edge->sharedMaterial = {0.1f, 0.9f};
  GameObject* copy = Instantiate(proto);
  ASSERT_NE(copy, nullptr);
  auto* crb = copy->GetComponent<Rigidbody2D>();
  auto* cedge = copy->GetComponent<EdgeCollider2D>();
  ASSERT_TRUE(crb && cedge);
  EXPECT_EQ(crb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_EQ(cedge->points, edge->points);
  EXPECT_TRUE(cedge->isTrigger);
  EXPECT_EQ(cedge->sharedMaterial, edge->sharedMaterial);
  // The copied collider must belong to the copied body; a link back to the original would move it
  // with the wrong object.
  EXPECT_EQ(cedge->attachedRigidbody(), crb);
  // The copy is in the world on its own: moved away, it reaches a checkpoint the original does not.
  auto* cp = Trigger({10, 0}, {0.5f, 0.5f}, "cp")->AddComponent<Checkpoint>();
  // The shifted stroke spans x = 8.5 to 11.5 and crosses the checkpoint at 10, while the original
  // ends at 3. Checkpoint counts only objects tagged "Line", so the count also shows that the tag
  // was copied.
  copy->transform()->localPosition = {8.5f, 0, 0};
  e.RunFrames(3);
  EXPECT_EQ(cp->count, 1);
}

TEST(Physics2D, HingeToADestroyedBodyStaysBrokenAndRopeLinksCanBeJoinedLater) {
  EngineConfig cfg;
  Engine e(cfg);
  // A chain made the way a rope kit makes it: links first, their connections set afterwards.
  std::vector<GameObject*> links;
  for (int i = 0; i < 3; ++i) {
    auto* l = GameObject::Create("Link");
    // The links are one unit tall and centred at -0.5, -1.5 and -2.5, so each top anchor starts
    // exactly on the bottom end of the link above and the joints need no initial correction.
    l->transform()->localPosition = {0, -0.5f - i * 1.f, 0};
    l->AddComponent<Rigidbody2D>();
    l->AddComponent<BoxCollider2D>()->size = {0.2f, 1};
    l->AddComponent<HingeJoint2D>()->anchor = {0, 0.5f};
    links.push_back(l);
  }
  // The first link gets no connected body and so hangs from the world at the origin. The others
  // are joined before the first frame runs.
  for (int i = 1; i < 3; ++i) links[i]->GetComponent<HingeJoint2D>()->connectedBody = links[i - 1]->GetComponent<Rigidbody2D>();
  // The sideways push makes the chain swing, so the gaps are measured on joints that have been
  // under load.
  links[2]->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
  e.RunSeconds(2);
  for (int i = 1; i < 3; ++i) {
    Vector3 top = links[i]->transform()->TransformPoint({0, 0.5f, 0});
    Vector3 above = links[i - 1]->transform()->TransformPoint({0, -0.5f, 0});
    EXPECT_LT(Vector3::Distance(top, above), 0.05f) << "link " << i;
  }
  // The middle link goes: the bottom one falls away instead of hanging from the world.
  Object::Destroy(links[1]);
  e.RunSeconds(1);
  // A hinge that never had a connected body is pinned to the world, as the first link is. One
  // whose body was destroyed must be told apart from that, or the last link would stay hanging in
  // the air.
  auto* last = links[2]->GetComponent<HingeJoint2D>();
  EXPECT_FALSE(last->isConnected());
  EXPECT_LT(links[2]->transform()->position().y, -5.f);
}
