#pragma once
// The 2D world of one engine: a Box2D world stepped in the engine's fixed steps. Each step:
//   1. sync: bodies and colliders catch up with transforms moved by code (kinematic and static
//      ones follow their objects, a dynamic one whose transform was set is teleported), changed
//      shapes and fields are rebuilt, pending joints are made;
//   2. Box2D steps; contacts beginning and ending are counted per collider pair by the contact
//      listener (never calling game code from inside Box2D);
//   3. sensors on kinematic bodies are tested against static and kinematic colliders, which
//      Box2D itself never pairs (a drawn stroke on a kinematic body must reach static checkpoints);
//   4. dynamic and kinematic bodies write their pose back to their transforms;
//   5. the contact core (engine/contacts) turns the pairs into the step's exits, enters and stays
//      and delivers them to the components of both objects.
// The work is split by concern: Physics2DWorld.cpp (the world, bodies, shapes, joints, the step),
// Physics2DSync.cpp (transforms to and from Box2D), Physics2DContacts.cpp (the listener, the
// sensor pass and the hooks the contact core calls) and Physics2DQueries.cpp (points, circles, rays).
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/contacts/ContactPairs.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

class b2World;
class b2Contact;

namespace engine {

class Physics2DWorld : public EngineService {
 public:
  explicit Physics2DWorld(Engine& e);
  ~Physics2DWorld() override;
  FrameSlot frameSlot() const override { return FrameSlot::Physics2D; }
  void FixedStep(float dt) override;

  // The world as Box2D sees it (tests, benchmarks, kits that need a raw joint).
  b2World& raw() { return *world_; }
  static Physics2DWorld* Find();  // the current engine's world, if one was made

  // Brings bodies, colliders and joints up to date with their components and transforms.
  void SyncTransforms();
  // Tests a collider on a kinematic body against the triggers now, between steps, and delivers
  // the enters (no stays). A growing stroke calls it for each point it takes, so a checkpoint its
  // newest segment reaches counts in that frame, even when no step runs before the finger lifts.
  // Only segments added since its last build are tested; the body is where the last step left it.
  void SenseNow(Collider2D* c);

  std::vector<Collider2D*> OverlapPointAll(Vector2 p, int mask);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 c, float r, int mask);
  RaycastHit2D Raycast(Vector2 origin, Vector2 dir, float distance, int mask);
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 dir, float distance, int mask);

  Vector2 gravity() const;
  void SetGravity(Vector2 g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const;

  int velocityIterations = 8;
  int positionIterations = 3;

  // Component registration (from OnEnable/OnDisable).
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddJoint(HingeJoint2D* j);
  void RemoveJoint(HingeJoint2D* j);
  void ApplyBodySettings(Rigidbody2D* rb);
  void ApplyJointSettings(HingeJoint2D* j);

  // What the world keeps for a pair's enter: velocities and points when the touch began.
  using Contacts = ContactPairs<Collider2D, ContactData<Vector2>>;
  size_t pairCount() const { return contacts_.size(); }

  // Internal: called by the Box2D listeners.
  void ContactBegan(b2Contact* c);
  void ContactEnded(b2Contact* c);
  void JointGone(void* joint);
  bool ShouldCollide(const class b2Fixture* a, const class b2Fixture* b) const;

 private:
  struct Listener;
  struct Filter;
  struct Destruction;
  struct ContactHooks;
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct PairHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
  };

  void SyncBody(Rigidbody2D* rb, float dt);
  void SyncCollider(Collider2D* c);
  void SyncJoint(HingeJoint2D* j);
  Rigidbody2D* FindAttachment(Collider2D* c) const;
  void Attach(Collider2D* c);
  void DestroyFixtures(Collider2D* c);
  void BuildFixtures(Collider2D* c);
  bool AppendEdgeFixtures(Collider2D* c);
  void Refilter(Collider2D* c);
  void ReattachUnder(Transform* root);
  void ApplyMass(Rigidbody2D* rb);
  // What the kinematic sensor pass found for one body in earlier steps.
  struct SensedBody {
    class b2Fixture* head = nullptr;  // the newest fixture tested (Box2D lists the newest first)
    float x = 0, y = 0, angle = 0;    // where the body was then
    std::vector<std::pair<PairKey, class b2Body*>> found;  // trigger pairs it overlaps, with the other body
  };
  void KinematicSensorPass();
  // Tests child `i` of fixture `f` on kinematic `body`; `seen` holds the pairs already found, and
  // takes each new overlapping pair with the other body. Another kinematic body that `fresh` says
  // is tested anew in this pass covers the pairs between the two itself.
  template <class Seen, class Fresh>
  void SenseFixture(class b2Body* body, class b2Fixture* f, int32_t i, Seen& seen, const Fresh& fresh);
  void WriteBack();
  void AfterStepBodies();
  void Dispatch(bool stays = true);
  void CreateJoint(HingeJoint2D* j);
  void DestroyJoint(HingeJoint2D* j);

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<Destruction> destruction_;
  class b2Body* ground_ = nullptr;
  uint32_t collide_[32];
  float stepDt_ = 0.02f;

  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<HingeJoint2D*> joints_;
  Contacts contacts_;
  Collision2D collision_;  // filled for each side of a collision event
  std::vector<std::pair<int, Rigidbody2D*>> moved_;  // write-back order
  std::unordered_set<PairKey, PairHash> manual_, manualNext_;
  // The sensor pass tests only what is new or moved: segments added to a kinematic body that
  // stays where it is, and every fixture of a kinematic body that moved. Anything else that can
  // change an overlap (a fixture built or destroyed elsewhere, a static collider moved, a layer,
  // body type or switch changed) makes the next pass test everything.
  std::unordered_map<class b2Body*, SensedBody> sensed_;
  std::unordered_set<class b2Body*> sensorsMoved_;
  bool sensorsStale_ = true;
};

}  // namespace engine
