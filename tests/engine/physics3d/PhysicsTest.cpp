// 3D physics in small scenes built in code, run through real frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Joints.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/Rigidbody.h"

using namespace engine;

namespace {

// A Block has a collider but no Rigidbody, so it is static scenery until the caller adds a body.
// GameObject::Create takes no engine argument, so every test constructs its Engine before it calls
// this.
GameObject* Block(Vector3 pos, Vector3 size, const std::string& name, bool trigger = false) {
  auto* go = GameObject::Create(name);
  go->transform()->localPosition = pos;
  auto* b = go->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return go;
}

// Unlike Block, a Ball always gets a Rigidbody, so it is dynamic unless a test changes it. The
// default name matters: the trigger test checks that the recorded name is "Ball".
GameObject* Ball(Vector3 pos, float radius, const std::string& name = "Ball") {
  auto* go = GameObject::Create(name);
  go->transform()->localPosition = pos;
  go->AddComponent<SphereCollider>()->radius = radius;
  go->AddComponent<Rigidbody>();
  return go;
}

// Attached to either side of a contact to count what it is told. Trigger callbacks feed enters,
// stays and exits, while solid contacts feed hits and hitExits, so a test can also prove that the
// wrong kind never arrived. Names and collisions are stored by value because the callback
// arguments are inspected only after the run.
struct Recorder : Component {
  int enters = 0, stays = 0, exits = 0, hits = 0, hitExits = 0;
  std::vector<std::string> names;
  std::vector<Collision> collisions;
  void OnTriggerEnter(Collider* c) override {
    ++enters;
    names.push_back(c->gameObject()->name);
  }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider*) override { ++exits; }
  void OnCollisionEnter(const Collision& c) override {
    ++hits;
    collisions.push_back(c);
  }
  void OnCollisionExit(const Collision&) override { ++hitExits; }
};

}  // namespace

TEST(Physics3D, RayWithALayerMaskIgnoresOtherLayers) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* nearWall = Block({0, 0, 5}, {4, 4, 1}, "Near");
  nearWall->layer = 8;
  auto* farWall = Block({0, 0, 10}, {4, 4, 1}, "Far");
  farWall->layer = 9;
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  // The mask has one bit per layer, so 1 << 9 admits layer 9 alone and the wall on layer 8 cannot
  // block the ray.
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, 1 << 9));
  EXPECT_EQ(hit.collider->gameObject(), farWall) << "the nearer wall is on another layer";
  // The far wall is centred at z = 10 and is 1 deep, so its front face lies at 10 - 0.5 = 9.5. The
  // normal points back towards the ray, hence z = -1.
  EXPECT_NEAR(hit.distance, 9.5f, 0.01f);
  EXPECT_NEAR(hit.point.z, 9.5f, 0.01f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->gameObject(), nearWall);
  // A reach of 9 stops half a unit short of the face at 9.5, so the right layer alone is not
  // enough.
  EXPECT_FALSE(Physics::Raycast(ray.origin, ray.direction, 9.f, 1 << 9)) << "beyond the maximum distance";
  EXPECT_FALSE(Physics::Raycast(ray.origin, ray.direction, Physics::Infinity, 1 << 3));
  auto all = Physics::RaycastAll(ray);
  // The hits are expected nearest first, so the indexes below carry meaning.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject(), nearWall);
  EXPECT_EQ(all[1].collider->gameObject(), farWall);
  // Ignore Raycast (layer 2) is left out by default; a ray starting inside a box misses it.
  nearWall->layer = 2;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->gameObject(), farWall);
  // The origin is the centre of the far wall, which spans 9.5 to 10.5. The mask names the wall's
  // own layer, so a miss can come only from starting inside it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, Physics::Infinity, 1 << 9));
  // Moved by code, found at once where it now is.
  farWall->transform()->localPosition = {20, 0, 10};
  // No frame has run since the move, so the query itself has to pick up the new transform. The
  // wall now spans x from 18 to 22, well away from the ray at x = 0.
  EXPECT_FALSE(Physics::Raycast(ray.origin, ray.direction, Physics::Infinity, 1 << 9));
}

// The gate spans y from -0.25 to 0.25 and the ball has radius 0.25, so they overlap while the
// ball's centre is between 0.5 and -0.5. Falling from 3, the ball crosses that band once, which
// should give each side one enter and one exit, with stays in between.
TEST(Physics3D, TriggerReportsEnterOnceAndExitOnce) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* gate = Block({0, 0, 0}, {2, 0.5f, 2}, "Gate", true);
  auto* gateRec = gate->AddComponent<Recorder>();
  auto* ball = Ball({0, 3, 0}, 0.25f);
  auto* ballRec = ball->AddComponent<Recorder>();
  e.RunSeconds(2);
  EXPECT_LT(ball->transform()->position().y, -3.f) << "falls through the trigger";
  EXPECT_EQ(gateRec->enters, 1);
  EXPECT_EQ(gateRec->exits, 1);
  EXPECT_GT(gateRec->stays, 0);
  EXPECT_EQ(ballRec->enters, 1);
  EXPECT_EQ(ballRec->exits, 1);
  ASSERT_EQ(gateRec->names.size(), 1u);
  EXPECT_EQ(gateRec->names[0], "Ball");
  // A trigger must not also raise solid contact events for the same pair.
  EXPECT_EQ(gateRec->hits, 0);
}

TEST(Physics3D, CollisionEnterAndExitWithTheOtherColliderAndItsSpeed) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* floor = Block({0, -0.5f, 0}, {10, 1, 10}, "Floor");
  auto* floorRec = floor->AddComponent<Recorder>();
  auto* ball = Ball({0, 2, 0}, 0.5f);
  auto* rec = ball->AddComponent<Recorder>();
  e.RunSeconds(1.5);
  // The floor is centred at -0.5 and is 1 thick, so its top is at 0 and a ball of radius 0.5 rests
  // with its centre at 0.5.
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << "rests on the floor";
  ASSERT_EQ(rec->hits, 1);
  const Collision& c = rec->collisions[0];
  EXPECT_EQ(c.gameObject(), floor);
  // The floor has no Rigidbody, so the collision reports a null one; code that reads this field
  // must allow for that.
  EXPECT_EQ(c.rigidbody, nullptr);
  // Relative velocity is the other side's minus the receiver's. After a drop of 1.5 the ball moves
  // down at about 5.4, so it sees 0 - (-5.4) = +5.4.
  EXPECT_GT(c.relativeVelocity.y, 3.f) << "the floor comes up at the falling ball";
  ASSERT_GE(c.contacts.size(), 1u);
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 0.01f);
  ASSERT_EQ(floorRec->hits, 1);
  EXPECT_EQ(floorRec->collisions[0].gameObject(), ball);
  // Each receiver gets the normal pointing towards itself: up for the ball, down for the floor.
  // The same contact is therefore mirrored between the two reports.
  EXPECT_NEAR(floorRec->collisions[0].contacts[0].normal.y, -1, 0.01f);
  // Lifted away by code: the contact ends.
  ball->transform()->localPosition = {0, 5, 0};
  // Writing the transform does not send the exit; the frames let the simulation step notice that
  // the pair has separated.
  e.RunFrames(3);
  EXPECT_EQ(rec->hitExits, 1);
  EXPECT_EQ(floorRec->hitExits, 1);
}

TEST(Physics3D, KinematicBodyMovedByMovePositionPushesDynamicOnes) {
  EngineConfig cfg;
  Engine e(cfg);
  Block({0, -0.5f, 0}, {40, 1, 4}, "Floor");
  auto* pusher = Block({-3, 0.5f, 0}, {1, 1, 1}, "Pusher");
  auto* prb = pusher->AddComponent<Rigidbody>();
  prb->isKinematic = true;
  auto* crate = Block({0, 0.5f, 0}, {1, 1, 1}, "Crate");
  crate->AddComponent<Rigidbody>();
  // Moves the body by 3 * 0.02 = 0.06 in each fixed step, which is 3 units per second at a step of
  // 0.02. It starts from the body's own position, so successive steps add up.
  struct Drive : Component {
    void FixedUpdate() override {
      auto* rb = GetComponent<Rigidbody>();
      rb->MovePosition(rb->position() + Vector3{3 * 0.02f, 0, 0});
    }
  };
  pusher->AddComponent<Drive>();
  e.RunSeconds(3);
  float px = pusher->transform()->position().x;
  float cx = crate->transform()->position().x;
  // Three seconds at 3 units per second carry the pusher from -3 to 6. The crate's resistance must
  // not slow it, because a kinematic body is not moved by contacts.
  EXPECT_NEAR(px, 6, 0.2f);
  // Two unit cubes that touch have centres 1 apart; 0.9 leaves room for slight overlap in the
  // solver.
  EXPECT_GT(cx, px + 0.9f) << "shoved ahead, never passed through";
}

// Moves one box through another for each pairing and checks what the target hears. A trigger pair
// needs a Rigidbody on at least one side, and a kinematic one is enough. Without a body nothing is
// reported, and a kinematic solid against a static solid raises no event either.
TEST(Physics3D, ContactRulesForStaticAndKinematicColliders) {
  struct Case {
    const char* what;
    bool moverHasBody;
    bool kinematic;
    bool moverTrigger;
    bool targetTrigger;
    int triggerEnters;
  };
  for (const Case& k : {Case{"kinematic trigger against a static collider", true, true, true, false, 1},
                        Case{"kinematic body against a static trigger", true, true, false, true, 1},
                        Case{"static trigger moved onto a static collider", false, false, true, false, 0},
                        Case{"kinematic solid against a static solid", true, true, false, false, 0}}) {
    SCOPED_TRACE(k.what);
    EngineConfig cfg;
    Engine e(cfg);
    auto* target = Block({3, 0, 0}, {1, 1, 1}, "Target", k.targetTrigger);
    auto* rec = target->AddComponent<Recorder>();
    auto* mover = Block({0, 0, 0}, {1, 1, 1}, "Mover", k.moverTrigger);
    if (k.moverHasBody) {
      auto* rb = mover->AddComponent<Rigidbody>();
      rb->isKinematic = k.kinematic;
    }
    // Sixty moves of 0.1 take the mover from x = 0 to 6. Unit boxes overlap while it is between 2
    // and 4, so it ends clear of the target and an enter must be matched by an exit.
    for (int i = 0; i < 60; ++i) {
      mover->transform()->localPosition.x += 0.1f;
      e.Frame(1.f / 60);
    }
    EXPECT_EQ(rec->enters, k.triggerEnters);
    EXPECT_EQ(rec->exits, k.triggerEnters) << "it passed through and out again";
    EXPECT_EQ(rec->hits, 0);
  }
}

TEST(Physics3D, CompoundBodyReportsWhichChildTouched) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* floor = Block({0, -0.5f, 0}, {10, 1, 10}, "Floor");
  auto* rec = floor->AddComponent<Recorder>();
  auto* body = GameObject::Create("Figure");
  body->transform()->localPosition = {0, 3, 0};
  body->AddComponent<Rigidbody>();
  auto* foot = Block({0, -1, 0}, {0.4f, 0.4f, 0.4f}, "Foot");
  // Passing false keeps the local position, so {0, -1, 0} becomes an offset from the body: the
  // foot starts at y = 3 - 1 = 2. Children without a Rigidbody of their own become shapes of the
  // body above them.
  foot->transform()->SetParent(body->transform(), false);
  auto* head = Block({0, 1, 0}, {0.4f, 0.4f, 0.4f}, "Head");
  head->transform()->SetParent(body->transform(), false);
  auto* sensor = GameObject::Create("Sensor");
  sensor->transform()->SetParent(body->transform(), false);
  auto* sc = sensor->AddComponent<SphereCollider>();
  sc->isTrigger = true;
  sc->radius = 2;
  e.RunSeconds(2);
  EXPECT_EQ(foot->GetComponent<Collider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
  // The foot is 0.4 high, so it rests with its centre at 0.2 and the body's origin near 1.2.
  EXPECT_NEAR(foot->transform()->position().y, 0.2f, 0.05f) << "lands on its foot";
  ASSERT_GE(rec->hits, 1);
  // The collision names the child whose collider touched, while its rigidbody field names the
  // parent's body. Only the first hit is checked, since later ones may follow as the figure
  // settles.
  EXPECT_EQ(rec->collisions[0].gameObject(), foot);
  EXPECT_EQ(rec->collisions[0].rigidbody, body->GetComponent<Rigidbody>());
  // The sensor's radius of 2 reaches the floor once the body sinks to y = 2, before the foot lands
  // at about 1.2. It stays in contact from then on, so there is one enter.
  EXPECT_EQ(rec->enters, 1) << "the body's own trigger meets the floor";
  EXPECT_EQ(rec->names[0], "Sensor");
}

TEST(Physics3D, DestroyedObjectStopsGettingContactEvents) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* zone = Block({0, 0, 0}, {4, 4, 4}, "Zone", true);
  auto* ball = Ball({0, 0, 0}, 0.3f);
  // Without gravity the ball stays inside the zone, so an exit could come only from the zone being
  // destroyed.
  ball->GetComponent<Rigidbody>()->useGravity = false;
  auto* rec = ball->AddComponent<Recorder>();
  e.RunFrames(10);
  ASSERT_EQ(rec->enters, 1);
  Object::Destroy(zone);
  e.RunFrames(1);
  // Sampled after the frame that handles the destruction, so a last stay delivered in that frame
  // is not counted against the test.
  int stays = rec->stays;
  e.RunFrames(10);
  EXPECT_EQ(rec->stays, stays);
  // Destroying a trigger ends the contact silently: the ball gets no exit, so game code cannot
  // rely on enters and exits always pairing up.
  EXPECT_EQ(rec->exits, 0);

  // Destroys the other object from inside the contact callback, so event delivery must cope with
  // colliders that vanish while it is still running.
  struct Killer : Component {
    int n = 0;
    void OnTriggerEnter(Collider* other) override {
      ++n;
      Object::DestroyImmediate(other->gameObject());
    }
  };
  auto* pit = Block({0, -3, 0}, {4, 1, 4}, "Pit", true);
  auto* killer = pit->AddComponent<Killer>();
  // Ref is used instead of a raw pointer because it tests false once its object is destroyed,
  // which makes the checks below legal.
  Ref<GameObject> a = Ball({0, 0, 0}, 0.3f, "A"), b = Ball({0.5f, 0, 0}, 0.3f, "B");
  e.RunSeconds(2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(killer->n, 2);
}

TEST(Physics3D, HingeLimitsSwitchAtRunTimeAndChainsHang) {
  EngineConfig cfg;
  Engine e(cfg);
  // A bar pinned at its left end, turning about z, held within 10 degrees.
  auto* bar = Block({1, 0, 0}, {2, 0.2f, 0.2f}, "Bar");
  bar->AddComponent<Rigidbody>();
  auto* hinge = bar->AddComponent<HingeJoint>();
  // The anchor is in the bar's local space. Half of its length of 2 to the left of the centre at x
  // = 1 puts the pin at the world origin, and with no connected body the bar hangs from the world.
  hinge->anchor = {-1, 0, 0};
  hinge->axis = {0, 0, 1};
  hinge->useLimits = true;
  hinge->limits = {-10, 10};
  e.RunSeconds(1);
  ASSERT_TRUE(hinge->isConnected());
  // The centre is 1 from the pin, so a turn of 10 degrees lowers it by sin 10° = 0.17, inside the
  // allowed 0.25.
  EXPECT_GT(bar->transform()->position().y, -0.25f) << "held near level by the limit";
  // The joint is already live, so the limit is switched through the setter; the plain fields above
  // were filled in before any frame ran.
  hinge->SetUseLimits(false);
  e.RunSeconds(2);
  EXPECT_LT(bar->transform()->position().y, -0.7f) << "hangs down once free";
  // The pinned end must stay at the origin however the bar swings, which shows that lifting the
  // limit did not loosen the hinge itself.
  Vector3 end = bar->transform()->TransformPoint({-1, 0, 0});
  EXPECT_NEAR(end.x, 0, 0.05f);
  EXPECT_NEAR(end.y, 0, 0.05f);

  // A chain of three links, each joined to the one before by a ball joint.
  Rigidbody* prev = nullptr;
  std::vector<GameObject*> links;
  for (int i = 0; i < 3; ++i) {
    // Centres are 1 apart but links are only 0.9 long, leaving a gap of 0.1 so neighbours do not
    // rub. At x = 5 the chain is out of reach of the bar, which extends 2 from the origin.
    auto* link = Block({5, -0.5f - i * 1.f, 0}, {0.2f, 0.9f, 0.2f}, "Link");
    link->AddComponent<Rigidbody>();
    auto* j = link->AddComponent<CharacterJoint>();
    j->anchor = {0, 0.5f, 0};
    j->axis = {0, 1, 0};
    j->useLimits = false;
    // For the first link prev is still null, which ties it to the world; each later link hangs
    // from the one before it.
    j->connectedBody = prev;
    prev = link->GetComponent<Rigidbody>();
    links.push_back(link);
  }
  links[2]->GetComponent<Rigidbody>()->AddForce({20, 0, 0}, ForceMode::Impulse);
  e.RunSeconds(4);
  EXPECT_NEAR(links[0]->transform()->TransformPoint({0, 0.5f, 0}).y, 0, 0.05f) << "the top link stays pinned";
  for (int i = 1; i < 3; ++i) {
    // The joint anchor at +0.5 on one link coincides with -0.5 on the link above, so the distance
    // between these two points measures how far the joint has stretched.
    Vector3 top = links[i]->transform()->TransformPoint({0, 0.5f, 0});
    Vector3 bottomOfPrev = links[i - 1]->transform()->TransformPoint({0, -0.5f, 0});
    EXPECT_LT(Vector3::Distance(top, bottomOfPrev), 0.05f) << "link " << i << " still hangs from the one above";
  }
}

TEST(Physics3D, BodySettingsSwitchAtRunTime) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* a = Ball({0, 5, 0}, 0.5f, "Floating");
  auto* rb = a->GetComponent<Rigidbody>();
  rb->useGravity = false;
  auto* b = Ball({3, 5, 0}, 0.5f, "Held");
  auto* held = b->GetComponent<Rigidbody>();
  held->isKinematic = true;
  auto* c = Ball({6, 5, 0}, 0.5f, "Frozen");
  auto* fr = c->GetComponent<Rigidbody>();
  fr->constraints = RigidbodyConstraints::FreezePositionY;
  fr->SetVelocity({1, 0, 0});
  e.RunSeconds(1);
  EXPECT_NEAR(a->transform()->position().y, 5, 1e-4f);
  EXPECT_NEAR(b->transform()->position().y, 5, 1e-4f);
  EXPECT_NEAR(c->transform()->position().y, 5, 1e-4f);
  // A speed of 1 for one second would take it from 6 to about 7. Freezing y has to cancel gravity
  // without stopping movement along x.
  EXPECT_GT(c->transform()->position().x, 6.5f);
  // The held one falls once dynamic, and is held again once kinematic.
  held->SetKinematic(false);
  e.RunSeconds(0.5);
  float y = b->transform()->position().y;
  // Half a second of free fall is about 1.2 units, from 5 to roughly 3.8.
  EXPECT_LT(y, 4.f);
  held->SetKinematic(true);
  e.RunSeconds(0.5);
  EXPECT_NEAR(b->transform()->position().y, y, 1e-3f);
  // Becoming kinematic must drop the falling speed, not just hide it.
  EXPECT_EQ(held->velocity(), Vector3{});
}

TEST(Physics3D, OverlapSphereAndBadShapes) {
  EngineConfig cfg;
  Engine e(cfg);
  LogCapture log;
  Block({0, 0, 0}, {1, 1, 1}, "Near");
  Block({5, 0, 0}, {1, 1, 1}, "Far");
  auto* odd = GameObject::Create("Odd");
  // Zero width gives the box no volume. The component still exists, but it must stay out of the
  // physics world without raising an error, as checked at the end.
  odd->AddComponent<BoxCollider>()->size = {0, 1, 1};
  auto* flat = odd->AddComponent<MeshCollider>();
  flat->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};  // no volume
  auto* capsule = Block({0, 3, 0}, {0.1f, 0.1f, 0.1f}, "Capsule");
  auto* cc = capsule->AddComponent<CapsuleCollider>();
  // Height is the full length including the round ends: 3 / 2 = 1.5 above the centre at y = 3
  // gives a top of 4.5. The small box from Block reaches only 3.05, so the query at 4.4 can find
  // just the capsule.
  cc->height = 3;
  cc->radius = 0.25f;
  auto* hull = GameObject::Create("Hull");
  hull->transform()->localPosition = {0, -3, 0};
  // Four points form a solid with its base at y = -3 and its tip at -2 in the world, so the query
  // at -2.5 is wholly within its height.
  hull->AddComponent<MeshCollider>()->vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1, 0}};
  // No frame has run yet, so queries must see freshly added colliders. The sphere reaches back to
  // x = 0.4 and meets Near, whose face is at 0.5. It also covers part of the flat mesh, which must
  // not be counted.
  auto near = Physics::OverlapSphere({0.9f, 0, 0}, 0.5f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->gameObject()->name, "Near");
  EXPECT_EQ(Physics::OverlapSphere({0, 4.4f, 0}, 0.1f).size(), 1u) << "the capsule reaches 1.5 up";
  EXPECT_EQ(Physics::OverlapSphere({0, -2.5f, 0}, 0.1f).size(), 1u) << "inside the hull";
  EXPECT_TRUE(Physics::OverlapSphere({2.5f, 0, 0}, 0.5f).empty());
  e.RunFrames(5);
  EXPECT_FALSE(odd->GetComponent<BoxCollider>()->isInWorld());
  EXPECT_FALSE(flat->isInWorld());
  EXPECT_EQ(e.unhandledErrors, 0);
}

#include "engine/pointer/MouseEvents3D.h"
#include "engine/render/Camera.h"
#include "tests/support/InputFeed.h"

namespace {
struct Clicks3D : Component {
  int downs = 0, ups = 0;
  void OnMouseDown() override { ++downs; }
  void OnMouseUp() override { ++ups; }
};
void Press(Engine& e, Vector2 p, bool down) { down ? testsupport::PointerDown(e, p) : testsupport::PointerUp(e, p); }
}  // namespace

TEST(Physics3D, MouseDownGoesToTheNearestColliderUnderThePointer) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->localPosition = {0, 0, -10};
  auto* c = cam->AddComponent<Camera>();
  c->orthographic = false;
  // Both boxes lie on the camera's forward axis: the front of Near is 9.5 away and the front of
  // Behind is 12.5, so one pointer position covers both and only distance decides.
  auto* nearer = Block({0, 0, 0}, {1, 1, 1}, "Near")->AddComponent<Clicks3D>();
  auto* behind = Block({0, 0, 3}, {3, 3, 1}, "Behind")->AddComponent<Clicks3D>();
  e.RunFrames(1);
  Press(e, {540, 960}, true);
  Press(e, {540, 960}, false);
  EXPECT_EQ(nearer->downs, 1);
  EXPECT_EQ(nearer->ups, 1);
  EXPECT_EQ(behind->downs, 0);
  nearer->gameObject()->layer = 2;  // Ignore Raycast: the press goes through it
  Press(e, {540, 960}, true);
  Press(e, {540, 960}, false);
  EXPECT_EQ(nearer->downs, 1);
  EXPECT_EQ(behind->downs, 1);
  Press(e, {5, 5}, true);  // off to the side: nothing there
  Press(e, {5, 5}, false);
  EXPECT_EQ(behind->downs, 1);
}

TEST(Physics3D, FixedJointHoldsTwoBodiesAsOne) {
  EngineConfig cfg;
  Engine e(cfg);
  Block({0, -0.5f, 0}, {20, 1, 20}, "Floor");
  auto* a = Block({0, 3, 0}, {1, 1, 1}, "A");
  a->AddComponent<Rigidbody>();
  auto* b = Block({1.5f, 3.5f, 0}, {1, 1, 1}, "B");
  b->AddComponent<Rigidbody>();
  auto* fixed = b->AddComponent<FixedJoint>();
  fixed->connectedBody = a->GetComponent<Rigidbody>();
  // The offset is taken in A's local space, (1.5, 0.5, 0), so it stays constant while the pair
  // tumbles together. The boxes start 0.5 apart, which leaves the joint as the only thing holding
  // them.
  Vector3 offset = a->transform()->InverseTransformPoint(b->transform()->position());
  a->GetComponent<Rigidbody>()->AddTorque({0, 0, 5}, ForceMode::Impulse);
  e.RunSeconds(3);
  ASSERT_TRUE(fixed->isConnected());
  EXPECT_LT(b->transform()->position().y, 2.f) << "they fell";
  Vector3 now = a->transform()->InverseTransformPoint(b->transform()->position());
  EXPECT_LT(Vector3::Distance(now, offset), 0.05f) << "B keeps its place on A";
  // Destroying the connected body breaks the joint for good: B is not pinned to the world.
  Object::Destroy(a);
  e.RunFrames(2);
  EXPECT_FALSE(fixed->isConnected());
  // VelocityChange ignores mass, so B gets an upward speed of 8 directly. A null connectedBody
  // means the world for a joint being set up, so a destroyed partner must not be mistaken for
  // that; B would then stay put.
  b->GetComponent<Rigidbody>()->AddForce({0, 8, 0}, ForceMode::VelocityChange);
  e.RunFrames(10);
  EXPECT_FALSE(fixed->isConnected());
  EXPECT_GT(b->transform()->position().y, 1.f) << "it flies free";
}

// A plane is endless ground facing its object's up; it stays static even under a body.
TEST(Physics3D, APlaneHoldsBodiesOnItsSurfaceAndStaysStatic) {
  Engine e(EngineConfig{});
  auto* ground = GameObject::Create("Ground");
  ground->transform()->localPosition = {0, -1, 0};
  ground->transform()->localRotation = Quaternion::Euler(0, 0, 20);  // leaning: the ball rolls down it
  ground->AddComponent<PlaneCollider>();
  auto* holder = GameObject::Create("Holder");
  holder->transform()->localPosition = {0, 0, 5};
  holder->AddComponent<Rigidbody>();
  auto* plane2 = GameObject::Create("UnderABody");
  // A box or sphere under a Rigidbody joins that body, as the compound test shows. The plane is
  // the exception and keeps a null attachedRigidbody.
  plane2->transform()->SetParent(holder->transform(), false);
  plane2->AddComponent<PlaneCollider>();
  auto* ball = Ball({30, 2, 0}, 0.5f);  // far along the first plane, beyond any box
  e.RunSeconds(2, 1.f / 60);
  EXPECT_EQ(plane2->GetComponent<PlaneCollider>()->attachedRigidbody(), nullptr) << "never part of the body above it";
  // The ball rests on the leaning surface (its centre half a metre above it) and has rolled down.
  Vector3 n = ground->transform()->up();
  Vector3 p = ball->transform()->position();
  // The dot product with the unit normal gives the signed height above the plane, measured from
  // the ground's own position. Comparing p.y would not work on a slope.
  EXPECT_NEAR(Vector3::Dot(p - Vector3(0, -1, 0), n), 0.5f, 0.05f);
  EXPECT_LT(p.x, 29.5f);
  RaycastHit hit;
  // At x = -40 the slope has dropped to about -1 - 40 * tan 20° = -15.6, so the downward ray shows
  // that the surface extends far from its object.
  ASSERT_TRUE(Physics::Raycast(Vector3(-40, 10, 0), Vector3::down(), hit));
  EXPECT_EQ(hit.collider->gameObject(), ground);
}

// Static objects count as asleep, so bodies at rest on them cost nothing; moving one by code
// wakes the bodies it leaves or meets.
TEST(Physics3D, MovingAStaticColliderWakesTheBodiesAsleepOnIt) {
  Engine e(EngineConfig{});
  auto* shelf = Block({0, 0, 0}, {2, 0.2f, 2}, "Shelf");
  auto* ball = Ball({0, 0.7f, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody>();
  // Waits for sleep instead of a fixed time, with a cap of 600 frames, or 10 seconds, so a body
  // that never settles fails at the assertion below and does not hang.
  for (int i = 0; i < 600 && !rb->IsSleeping(); ++i) e.Frame(1.f / 60);
  ASSERT_TRUE(rb->IsSleeping());
  shelf->transform()->localPosition = {5, 0, 0};  // pulled away from under the ball
  e.RunSeconds(1, 1.f / 60);
  // The ball rested at about 0.1 + 0.5 = 0.6, so dropping below -1 is possible only if it woke
  // when its support left.
  EXPECT_LT(ball->transform()->position().y, -1) << "the ball woke and fell";
}

// A kinematic body moved by its transform gets there in the next step even when a query between
// the frames has already taken up the move, and the step does not put the transform back.
TEST(Physics3D, AKinematicMoveSurvivesAQueryBeforeTheStep) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* lift = GameObject::Create("Lift");
  auto* rb = lift->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  lift->AddComponent<BoxCollider>();
  e.RunFrames(3, 0.02f);
  lift->transform()->localPosition = {0, 2, 0};
  Physics::Raycast(Vector3(5, 5, 5), Vector3::down(), 1);  // a query: the world catches up with the transforms
  e.RunFrames(2, 0.02f);
  // Once the query has taken up the move, the step could see nothing left to do and write the old
  // pose back. Checking both transform and body catches either one being left behind.
  EXPECT_NEAR(lift->transform()->position().y, 2, 1e-5f);
  EXPECT_NEAR(rb->position().y, 2, 1e-5f);
}

// A kinematic body that follows its transform leaves the transform exactly as it was set (the
// step never writes a rounded pose back), while MovePosition and MoveRotation carry the transform
// along, also when a query between the frames has taken the move up.
TEST(Physics3D, AKinematicBodyFollowsItsTransformAndOnlyItsOwnMovesAreWrittenBack) {
  struct Case {
    const char* what;
    bool byMove, queryFirst;
  };
  // Covers both ways of moving, each with and without a query before the step, since the query
  // changes which code first sees the new pose.
  for (const Case& c : {Case{"transform", false, false}, Case{"transform, query", false, true}, Case{"move", true, false},
                        Case{"move, query", true, true}}) {
    SCOPED_TRACE(c.what);
    EngineConfig cfg;
    Engine e(cfg);
    auto* arm = GameObject::Create("Arm");
    arm->transform()->localPosition = {1, 2, 3};
    // The turned and shifted parent makes local and world poses differ, so a pose written back
    // through world space would come out slightly rounded.
    arm->transform()->localRotation = Quaternion::Euler({10, 20, 30});
    auto* hand = GameObject::Create("Hand");
    hand->transform()->SetParent(arm->transform(), false);
    auto* rb = hand->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    hand->AddComponent<BoxCollider>();
    e.RunFrames(2, 0.02f);
    const Vector3 lp{0.3f, -1.7f, 0.9f};
    const Quaternion lr = Quaternion::Euler({13, 47, 71});
    const Vector3 target{4, 5, 6};
    const Quaternion turn = Quaternion::Euler({0, 90, 0});
    if (c.byMove) {
      // The target is in world space, so the hand's local pose must be worked out through the arm
      // for its transform to arrive there.
      rb->MovePosition(target);
      rb->MoveRotation(turn);
      if (c.queryFirst) Physics::Raycast(Vector3(50, 50, 50), Vector3::down(), 1);
      e.RunFrames(3, 0.02f);
      EXPECT_NEAR((hand->transform()->position() - target).magnitude(), 0, 1e-4f);
      // A quaternion and its negative are the same rotation, so the sign of the dot product is
      // dropped.
      EXPECT_GT(std::fabs(Quaternion::Dot(hand->transform()->rotation(), turn)), 0.9999f);
      continue;
    }
    // Posed frame after frame, as an animation does.
    for (int f = 0; f < 20; ++f) {
      const Vector3 p = lp + Vector3{0.1f * f, 0, -0.05f * f};
      const Quaternion q = Quaternion::Euler({13.f + 7 * f, 47.f + 3 * f, 71.f - 5 * f}) * lr;
      hand->transform()->localPosition = p;
      hand->transform()->localRotation = q;
      // The arm turns after the hand is posed, so the hand's world pose changes through its parent
      // as well, while its local values must remain as written.
      arm->transform()->localRotation = Quaternion::Euler({10.f + f, 20, 30.f - 2 * f});
      if (c.queryFirst) Physics::Raycast(Vector3(50, 50, 50), Vector3::down(), 1);
      e.RunFrames(1, 0.02f);
      // Compared with no tolerance given, unlike the world positions, because the step is meant
      // not to touch this transform at all.
      ASSERT_TRUE(hand->transform()->localPosition == p) << f;
      ASSERT_TRUE(hand->transform()->localRotation == q) << f;
    }
    e.RunFrames(1, 0.02f);
    // The body must still have followed, so leaving the transform alone was not achieved by
    // ignoring it. A tolerance is needed here because the world position is computed through the
    // arm.
    EXPECT_NEAR((rb->position() - hand->transform()->position()).magnitude(), 0, 1e-4f);
  }
}
