#pragma once
// The 3D world of one engine: a Bullet dynamics world stepped once per engine fixed step. Each
// step: bodies, colliders and joints catch up with their components and transforms (a dynamic
// body whose transform was set is teleported, kinematic bodies move there with the velocity that
// takes them there, pushing what they meet); Bullet steps; dynamic bodies write their poses
// back; the contact manifolds are scanned and every pair of colliders touching is reported to
// the contact core (engine/contacts), which gives the enter, stay and exit events and delivers
// them to both objects once Bullet is done. An event needs at least one rigidbody: static
// colliders never report against each other, nor kinematic solids against non-dynamic ones.
// The work is split by concern: PhysicsWorld.cpp (the world, bodies, shapes, joints, the step),
// PhysicsSync.cpp (transforms to and from Bullet), PhysicsContacts.cpp (the manifold scan and the
// hooks the contact core calls) and PhysicsQueries.cpp (ray casts and sphere overlaps).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/contacts/ContactPairs.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Joints.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"

class btDiscreteDynamicsWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btCollisionObject;

namespace engine {

class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine& e);
  ~PhysicsWorld() override;
  FrameSlot frameSlot() const override { return FrameSlot::Physics3D; }
  void FixedStep(float dt) override;

  btDiscreteDynamicsWorld& raw() { return *world_; }
  static PhysicsWorld* Find();

  void SyncTransforms();
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 dir, float maxDistance, int mask);
  std::vector<Collider*> OverlapSphere(Vector3 c, float r, int mask);

  Vector3 gravity() const;
  void SetGravity(Vector3 g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  // Constraint solver iterations per step: the base count (the setting "physics.solverIterations",
  // default 10), raised to the largest count asked for by a live request. Chains of many links
  // (ropes) hold together better with more; a request lasts until released, so a scene that asks
  // for more does not leave the next scene paying for it.
  int solverIterations() const;
  void SetSolverIterations(int n);
  int RequestSolverIterations(int n);  // an id for ReleaseSolverIterations
  void ReleaseSolverIterations(int id);
  bool LayersCollide(int a, int b) const { return (collide_[a & 31] >> (b & 31)) & 1u; }

  // Registration from OnEnable/OnDisable, and settings changed by code.
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  void ApplyBodySettings(Rigidbody* rb);

  // Whether Bullet should pair these two objects at all (the rules above, and the layers).
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
  size_t touchingPairs() const { return contacts_.size(); }

 private:
  struct Filter;
  struct ContactHooks;
  using Contacts = ContactPairs<Collider, ContactData<Vector3>>;

  void SyncBody(Rigidbody* rb);
  void SyncCollider(Collider* c);
  void SyncJoint(Joint* j);
  Rigidbody* FindAttachment(Collider* c) const;
  void Attach(Collider* c);
  void Detach(Collider* c);
  void BuildShape(Collider* c);
  void PlaceObject(Collider* c);
  void RebuildBody(Rigidbody* rb);
  void ReattachUnder(Transform* root);
  void RefilterObject(btCollisionObject* o);
  void AddBodyToWorld(Rigidbody* rb);
  void RemoveBodyFromWorld(Rigidbody* rb);
  void CreateJoint(Joint* j);
  void DestroyJoint(Joint* j);
  void WriteBack();
  void ScanContacts();
  void Dispatch();
  Collider* ColliderAt(const btCollisionObject* o, int childIndex) const;

  Engine& engine_;
  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<Filter> filter_;
  uint32_t collide_[32];
  int baseIterations_ = 10;
  std::vector<std::pair<int, int>> iterationRequests_;  // (id, count)
  int nextRequest_ = 1;
  void ApplySolverIterations();
  float stepDt_ = 0.02f;
  bool aabbsDirty_ = false;

  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Joint*> joints_;
  Contacts contacts_;
  Collision collision_;  // filled for each side of a collision event
  std::vector<std::pair<int, Rigidbody*>> moved_;  // write-back order

  // World poses of the transforms read during one sync pass, each computed once from its
  // parent's with the same arithmetic as Transform's own (so the values are identical): the
  // limbs of a figure share their parents' chains. Emptied whenever the pass writes a transform.
  struct WorldPose {
    Matrix4x4 m;
    Quaternion r;
  };
  std::unordered_map<const Transform*, WorldPose> poses_;
  const WorldPose& PoseOf(const Transform* t);
  Vector3 PositionOf(const Transform* t);
  Quaternion RotationOf(const Transform* t);
};

}  // namespace engine
