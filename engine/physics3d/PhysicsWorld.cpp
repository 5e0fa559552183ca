#include "engine/physics3d/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include "engine/core/Companions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 V(const btVector3& v) { return {(float)v.x(), (float)v.y(), (float)v.z()}; }
btQuaternion BQ(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion VQ(const btQuaternion& q) { return {(float)q.x(), (float)q.y(), (float)q.z(), (float)q.w()}; }
btTransform Pose(Vector3 p, Quaternion q) { return btTransform(BQ(q.normalized()), B(p)); }


PhysicsEntry* EntryOf(const btCollisionObject* o) { return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr; }

// Two surfaces meeting take the average of their friction and of their bounce.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) { return (a->getFriction() + b->getFriction()) * 0.5f; }
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// A kinematic body's pose for the next step: Bullet derives the velocity that gets it there.
struct KinematicMotion : btMotionState {
  btTransform target;
  explicit KinematicMotion(const btTransform& t) : target(t) {}
  void getWorldTransform(btTransform& out) const override { out = target; }
  void setWorldTransform(const btTransform&) override {}
};

template <class F>
void Guarded(Engine& e, Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    e.ReportUnhandled(c->gameObject()->name + "." + hook, ex.what());
  } catch (...) {
    e.ReportUnhandled(c->gameObject()->name + "." + hook, "unknown exception");
  }
}

// Damping per step of `dt` that slows a body like `drag` does: v /= (1 + drag dt) per step.
float Damping(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0)) return 0;
  return std::clamp(1.f - std::pow(1.f / (1.f + drag * dt), 1.f / dt), 0.f, 1.f);
}

}  // namespace

struct PhysicsWorld::Filter : btOverlapFilterCallback {
  PhysicsWorld* w;
  explicit Filter(PhysicsWorld* world) : w(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return w->ShouldPair(static_cast<btCollisionObject*>(p0->m_clientObject), static_cast<btCollisionObject*>(p1->m_clientObject));
  }
};

PhysicsWorld::PhysicsWorld(Engine& e) : engine_(e) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  filter_ = std::make_unique<Filter>(this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Bodies asleep keep their bounds; whatever code moves has them renewed where it is moved.
  world_->setForceUpdateAllAabbs(false);
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  Vector3 g{0, -9.81f, 0};
  auto& vals = e.settings.values;
  if (auto it = vals.find("physics.gravity"); it != vals.end()) {
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
      g = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    else
      Debug::LogError("settings: physics.gravity: expected [x, y, z]");
  }
  world_->setGravity(B(g));
  if (auto it = vals.find("physics.solverIterations"); it != vals.end()) {
    if (it->is_number_integer() && it->get<int>() >= 1 && it->get<int>() <= 1000) baseIterations_ = it->get<int>();
    else Debug::LogError("settings: physics.solverIterations: expected a whole number from 1 to 1000");
  }
  ApplySolverIterations();
  std::fill(std::begin(collide_), std::end(collide_), 0xFFFFFFFFu);
  if (auto it = vals.find("physics.ignore"); it != vals.end()) {
    bool ok = it->is_array();
    if (ok)
      for (auto& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer() || p[0].get<int>() < 0 ||
            p[0].get<int>() > 31 || p[1].get<int>() < 0 || p[1].get<int>() > 31) {
          ok = false;
          continue;
        }
        IgnoreLayerCollision(p[0].get<int>(), p[1].get<int>(), true);
      }
    if (!ok) Debug::LogError("settings: physics.ignore: expected a list of layer pairs [[a, b], ...] with layers 0 to 31");
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not point into it: joints go first (bodies must not be
  // deleted while constraints refer to them), then bodies and objects leave the world.
  for (auto* j : joints_) DestroyJoint(j);
  for (auto* rb : bodies_)
    if (rb->inWorld_) {
      world_->removeRigidBody(rb->body_.get());
      rb->inWorld_ = false;
    }
  for (auto* c : colliders_)
    if (c->object_ && c->inWorld_) {
      world_->removeCollisionObject(c->object_.get());
      c->inWorld_ = false;
    }
  for (auto* c : colliders_) {
    c->object_.reset();
    c->attached_ = nullptr;
  }
  for (auto* rb : bodies_) {
    rb->body_.reset();
    rb->compound_.reset();
    rb->motion_.reset();
    rb->solids_.clear();
  }
}

PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindService<PhysicsWorld>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
int PhysicsWorld::solverIterations() const { return world_->getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int n) {
  if (n < 1) {
    Debug::LogError("Physics.SetSolverIterations: at least 1 iteration, got " + std::to_string(n));
    return;
  }
  baseIterations_ = n;
  ApplySolverIterations();
}

int PhysicsWorld::RequestSolverIterations(int n) {
  int id = nextRequest_++;
  iterationRequests_.push_back({id, n});
  ApplySolverIterations();
  return id;
}

void PhysicsWorld::ReleaseSolverIterations(int id) {
  std::erase_if(iterationRequests_, [id](const auto& r) { return r.first == id; });
  ApplySolverIterations();
}

void PhysicsWorld::ApplySolverIterations() {
  int n = baseIterations_;
  for (auto& r : iterationRequests_) n = std::max(n, r.second);
  world_->getSolverInfo().m_numIterations = n;
}

Vector3 PhysicsWorld::gravity() const { return V(world_->getGravity()); }
void PhysicsWorld::SetGravity(Vector3 g) {
  world_->setGravity(B(g));
  for (auto* rb : bodies_) {
    if (!rb->body_) continue;
    rb->body_->setGravity(rb->useGravity ? B(g) : btVector3(0, 0, 0));
    rb->body_->activate(true);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("Physics.IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  if (ignore) {
    collide_[a] &= ~(1u << b);
    collide_[b] &= ~(1u << a);
  } else {
    collide_[a] |= 1u << b;
    collide_[b] |= 1u << a;
  }
  // Pairs already made stay until their objects are put back into the broadphase.
  for (auto* rb : bodies_)
    if (rb->inWorld_) world_->getPairCache()->cleanProxyFromPairs(rb->body_->getBroadphaseHandle(), dispatcher_.get());
  for (auto* c : colliders_)
    if (c->object_ && c->inWorld_) world_->getPairCache()->cleanProxyFromPairs(c->object_->getBroadphaseHandle(), dispatcher_.get());
}

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  PhysicsEntry* ea = EntryOf(a);
  PhysicsEntry* eb = EntryOf(b);
  if (!ea || !eb) return false;
  if (!LayersCollide(ea->layer, eb->layer)) return false;
  if (!ea->body && !eb->body) return false;                    // static against static
  if (ea->body && ea->body == eb->body) return false;          // two parts of one body
  if (!ea->dynamic && !eb->dynamic && !ea->trigger && !eb->trigger) return false;  // no dynamic side, no trigger
  if ((ea->body && !ea->body->detectCollisions) || (eb->body && !eb->body->detectCollisions)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Bodies.
void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->body_) return;
  Transform* t = rb->transform();
  rb->syncedPos_ = t->position();
  rb->syncedRot_ = t->rotation();
  rb->empty_ = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb->mass, 1e-4f), nullptr, rb->empty_.get());
  rb->body_ = std::make_unique<btRigidBody>(info);
  rb->body_->setWorldTransform(Pose(rb->syncedPos_, rb->syncedRot_));
  rb->body_->setInterpolationWorldTransform(rb->body_->getWorldTransform());
  rb->entry_ = PhysicsEntry{rb, nullptr, rb->gameObject()->layer & 31, false, !rb->isKinematic};
  rb->body_->setUserPointer(&rb->entry_);
  rb->appliedMass_ = -1;  // apply everything
  bodies_.push_back(rb);
  ReattachUnder(t);
  RebuildBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  if (!rb->body_) return;
  for (auto* j : joints_) {
    auto* c = j->constraint_.get();
    if (c && (&c->getRigidBodyA() == rb->body_.get() || &c->getRigidBodyB() == rb->body_.get())) DestroyJoint(j);
  }
  RemoveBodyFromWorld(rb);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
  std::vector<Collider*> moved;
  for (auto* c : colliders_)
    if (c->attached_ == rb) moved.push_back(c);
  // Trigger volumes riding on the body leave the world before the body's data goes.
  for (auto* c : moved) {
    if (c->object_ && c->inWorld_) world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
    c->inWorld_ = false;
    c->attached_ = nullptr;
  }
  rb->solids_.clear();
  rb->body_.reset();
  rb->compound_.reset();
  rb->motion_.reset();
  rb->empty_.reset();
  for (auto* c : moved) Attach(c);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* rb) {
  if (rb->inWorld_) return;
  world_->addRigidBody(rb->body_.get());
  rb->inWorld_ = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* rb) {
  if (!rb->inWorld_) return;
  world_->removeRigidBody(rb->body_.get());
  rb->inWorld_ = false;
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
  btRigidBody* body = rb->body_.get();
  RemoveBodyFromWorld(rb);
  rb->solids_.clear();
  for (auto* c : colliders_)
    if (c->attached_ == rb && !c->isTrigger && c->shape_) rb->solids_.push_back(c);
  btCollisionShape* shape = rb->empty_.get();
  std::unique_ptr<btCompoundShape> oldCompound = std::move(rb->compound_);
  if (rb->solids_.size() == 1 && rb->solids_[0]->localPos_ == Vector3{} && rb->solids_[0]->localRot_ == Quaternion::identity()) {
    shape = rb->solids_[0]->shape_.get();
  } else if (!rb->solids_.empty()) {
    rb->compound_ = std::make_unique<btCompoundShape>();
    for (auto* c : rb->solids_) rb->compound_->addChildShape(Pose(c->localPos_, c->localRot_), c->shape_.get());
    shape = rb->compound_.get();
  }
  body->setCollisionShape(shape);
  rb->shapeDirty_ = false;
  rb->appliedMass_ = -1;
  ApplyBodySettings(rb);
  AddBodyToWorld(rb);
  aabbsDirty_ = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
  btRigidBody* body = rb->body_.get();
  if (!body) return;
  bool kinematicChanged = rb->isKinematic != rb->appliedKinematic_;
  bool readd = rb->inWorld_ && (kinematicChanged || rb->detectCollisions != rb->appliedDetect_);
  if (readd) RemoveBodyFromWorld(rb);
  rb->entry_.dynamic = !rb->isKinematic;
  rb->entry_.layer = rb->gameObject()->layer & 31;
  if (rb->isKinematic) {
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    if (!rb->motion_) rb->motion_ = std::make_unique<KinematicMotion>(body->getWorldTransform());
    static_cast<KinematicMotion*>(rb->motion_.get())->target = body->getWorldTransform();
    body->setMotionState(rb->motion_.get());
  } else {
    float m = std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* s = body->getCollisionShape();
    if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(m, inertia);
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMotionState(nullptr);
    body->setMassProps(m, inertia);
    body->updateInertiaTensor();
    if (kinematicChanged) body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
  }
  float dt = stepDt_;
  body->setDamping(Damping(rb->drag, dt), Damping(rb->angularDrag, dt));
  body->setFlags(rb->useGravity ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb->useGravity ? world_->getGravity() : btVector3(0, 0, 0));
  auto c = rb->constraints;
  body->setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1, HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  body->setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1, HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  if (rb->collisionDetectionMode == CollisionDetectionMode::Continuous) {
    btVector3 lo, hi;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    float r = std::max(0.01f, (float)(hi - lo).length() * 0.25f);
    body->setCcdMotionThreshold(r);
    body->setCcdSweptSphereRadius(r * 0.5f);
  } else {
    body->setCcdMotionThreshold(0);
  }
  if (!rb->solids_.empty()) {
    const PhysicMaterial& mat = rb->solids_[0]->sharedMaterial;
    body->setFriction(std::max(mat.dynamicFriction, 0.f));
    body->setRestitution(std::clamp(mat.bounciness, 0.f, 1.f));
  }
  rb->appliedMass_ = rb->mass;
  rb->appliedDrag_ = rb->drag;
  rb->appliedAngularDrag_ = rb->angularDrag;
  rb->appliedGravity_ = rb->useGravity;
  rb->appliedKinematic_ = rb->isKinematic;
  rb->appliedDetect_ = rb->detectCollisions;
  rb->appliedConstraints_ = rb->constraints;
  rb->appliedCcd_ = rb->collisionDetectionMode;
  if (readd) AddBodyToWorld(rb);
}

// ---------------------------------------------------------------------------------------------
// Colliders.
void PhysicsWorld::AddCollider(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) return;
  MakeCompanions("collider3d", engine_);  // colliders take pointer presses (when the pointer module is linked)
  colliders_.push_back(c);
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), c);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  Detach(c);
  c->shape_.reset();
}

Rigidbody* PhysicsWorld::FindAttachment(Collider* c) const {
  if (c->alwaysStatic()) return nullptr;
  for (Transform* t = c->transform(); t; t = t->parent())
    for (auto* rb : t->gameObject()->GetComponents<Rigidbody>())
      if (rb->body_) return rb;
  return nullptr;
}

// Takes the collider out of whatever it is part of; its shape is kept for the caller.
void PhysicsWorld::Detach(Collider* c) {
  if (c->object_) {
    if (c->inWorld_) world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
  }
  c->inWorld_ = false;
  Rigidbody* rb = c->attached_;
  c->attached_ = nullptr;
  if (rb && rb->body_ && std::find(rb->solids_.begin(), rb->solids_.end(), c) != rb->solids_.end()) RebuildBody(rb);
}

void PhysicsWorld::BuildShape(Collider* c) {
  Transform* t = c->transform();
  Vector3 s = t->lossyScale();
  Vector3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  c->shape_ = c->MakeShape(scale);
  c->builtTrigger_ = c->isTrigger;
  c->builtCenter_ = c->center;
  c->builtScale_ = s;
  c->builtMaterial_ = c->sharedMaterial;
  c->RememberShape();
  if (c->shape_) c->shape_->setUserPointer(c);
  // Placement of the shape in its body's frame (or its own object's).
  Vector3 centerWorld = t->TransformPoint(c->center);
  Quaternion rot = t->rotation();
  if (c->attached_) {
    Transform* bt = c->attached_->transform();
    Quaternion inv = Quaternion::Inverse(bt->rotation());
    c->localPos_ = inv * (centerWorld - bt->position());
    c->localRot_ = (inv * rot).normalized();
    if (c->attached_->gameObject() == c->gameObject() && c->center == Vector3{}) {
      c->localPos_ = {};
      c->localRot_ = Quaternion::identity();
    }
  } else {
    c->localPos_ = Quaternion::Inverse(rot) * (centerWorld - t->position());
    c->localRot_ = Quaternion::identity();
  }
}

void PhysicsWorld::PlaceObject(Collider* c) {
  if (!c->object_) return;
  btTransform pose;
  if (c->attached_ && c->attached_->body_) {
    pose = c->attached_->body_->getWorldTransform() * Pose(c->localPos_, c->localRot_);
  } else {
    Transform* t = c->transform();
    c->objectPos_ = t->position();
    c->objectRot_ = t->rotation();
    pose = Pose(c->objectPos_, c->objectRot_) * Pose(c->localPos_, Quaternion::identity());
  }
  btTransform before = c->object_->getWorldTransform();
  c->object_->setWorldTransform(pose);
  c->object_->setInterpolationWorldTransform(pose);
  aabbsDirty_ = true;
  if (!c->inWorld_) return;
  // Only objects awake get their bounds renewed by the step: one moved by code gets them now.
  world_->updateSingleAabb(c->object_.get());
  if (c->attached_ || c->isTrigger) return;
  // A static collider moved into, under or away from bodies asleep wakes them, or they would
  // not notice.
  btVector3 lo, hi, lo0, hi0;
  c->object_->getCollisionShape()->getAabb(pose, lo, hi);
  c->object_->getCollisionShape()->getAabb(before, lo0, hi0);
  for (auto* rb : bodies_) {
    btRigidBody* b = rb->body_.get();
    if (!rb->inWorld_ || b->isActive()) continue;
    btVector3 blo, bhi;
    b->getAabb(blo, bhi);
    if (TestAabbAgainstAabb2(lo, hi, blo, bhi) || TestAabbAgainstAabb2(lo0, hi0, blo, bhi)) b->activate(true);
  }
}

void PhysicsWorld::Attach(Collider* c) {
  Rigidbody* rb = FindAttachment(c);
  std::unique_ptr<btCollisionShape> old = std::move(c->shape_);
  Detach(c);
  c->attached_ = rb;
  BuildShape(c);
  c->entry_ = PhysicsEntry{rb, c, c->gameObject()->layer & 31, c->isTrigger, false};
  if (!c->shape_) return;  // a degenerate shape takes no part until it is fixed
  if (rb && !c->isTrigger) {
    RebuildBody(rb);
  } else {
    // Static colliders and trigger volumes are objects of their own.
    c->object_ = std::make_unique<btCollisionObject>();
    c->object_->setCollisionShape(c->shape_.get());
    c->object_->setUserPointer(&c->entry_);
    int flags = c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (rb) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      c->object_->setActivationState(DISABLE_DEACTIVATION);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // A static object counts as asleep, so that Bullet skips its pairs with sleeping bodies
      // (a body at rest on the ground costs nothing); bodies awake still meet it.
      if (!c->isTrigger) c->object_->setActivationState(ISLAND_SLEEPING);
    }
    c->object_->setCollisionFlags(flags);
    c->object_->setFriction(std::max(c->sharedMaterial.dynamicFriction, 0.f));
    c->object_->setRestitution(std::clamp(c->sharedMaterial.bounciness, 0.f, 1.f));
    PlaceObject(c);
    world_->addCollisionObject(c->object_.get());
  }
  c->inWorld_ = true;
  old.reset();  // no body refers to it any more
}

void PhysicsWorld::ReattachUnder(Transform* root) {
  std::vector<Collider*> list;
  root->gameObject()->CollectInChildren<Collider>(list, false);
  for (auto* c : list)
    if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end() && FindAttachment(c) != c->attached_) Attach(c);
}

// ---------------------------------------------------------------------------------------------
// Joints.
void PhysicsWorld::AddJoint(Joint* j) {
  j->wanted_ = true;
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
  j->wanted_ = false;
  DestroyJoint(j);
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

void PhysicsWorld::DestroyJoint(Joint* j) {
  if (!j->constraint_) return;
  world_->removeConstraint(j->constraint_.get());
  j->constraint_.reset();
}

void PhysicsWorld::CreateJoint(Joint* j) {
  Rigidbody* self = j->GetComponent<Rigidbody>();
  if (!self || !self->body_) return;
  Rigidbody* other = j->connectedBody.get();
  if (other && !other->body_) return;  // waits for the connected body
  if (other == self) return;
  Transform* t = j->transform();
  Vector3 anchorWorld = t->TransformPoint(j->anchor);
  Vector3 axis = t->TransformDirection(j->axis).normalized();
  if (axis.sqrMagnitude() < 0.5f) axis = t->right();
  // A frame whose x axis is the joint's axis.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::forward();
  Vector3 z = Vector3::Cross(axis, helper).normalized();
  Vector3 y = Vector3::Cross(z, axis);
  btMatrix3x3 basis(axis.x, y.x, z.x, axis.y, y.y, z.y, axis.z, y.z, z.z);
  btTransform world(basis, B(anchorWorld));
  btRigidBody& a = *self->body_;
  btRigidBody& b = other ? *other->body_ : btTypedConstraint::getFixedBody();
  btTransform inA = a.getWorldTransform().inverse() * world;
  btTransform inB;
  if (!other) {
    inB = world;
    if (!j->autoConfigureConnectedAnchor) inB.setOrigin(B(j->connectedAnchor));
    else j->connectedAnchor = anchorWorld;
  } else if (j->autoConfigureConnectedAnchor) {
    inB = b.getWorldTransform().inverse() * world;
    j->connectedAnchor = other->transform()->InverseTransformPoint(anchorWorld);
  } else {
    btTransform wb(basis, B(other->transform()->TransformPoint(j->connectedAnchor)));
    inB = b.getWorldTransform().inverse() * wb;
  }
  j->constraint_ = j->Make(a, b, inA, inB);
  if (!j->constraint_) return;
  j->ApplySettings();
  world_->addConstraint(j->constraint_.get(), !j->enableCollision);
  j->builtConnected_ = other;
  j->builtHadConnected_ = other != nullptr;
  a.activate(true);
  b.activate(true);
}

void PhysicsWorld::SyncJoint(Joint* j) {
  if (!j->wanted_) return;
  Rigidbody* connected = j->connectedBody.get();
  if (j->constraint_) {
    bool otherBody = connected != j->builtConnected_.get() && (connected || !j->builtHadConnected_);
    if (otherBody || j->NeedsRebuild()) {
      DestroyJoint(j);
    } else {
      if (j->SettingsChanged()) {
        j->ApplySettings();
        j->constraint_->getRigidBodyA().activate(true);
        j->constraint_->getRigidBodyB().activate(true);
      }
      return;
    }
  }
  // A joint whose connected body died stays broken rather than pinning its body to the world.
  if (!connected && j->builtHadConnected_) return;
  CreateJoint(j);
}

// ---------------------------------------------------------------------------------------------
// Sync, step, write back.
void PhysicsWorld::SyncBody(Rigidbody* rb) {
  btRigidBody* body = rb->body_.get();
  if (rb->shapeDirty_) RebuildBody(rb);
  if (rb->mass != rb->appliedMass_ || rb->drag != rb->appliedDrag_ || rb->angularDrag != rb->appliedAngularDrag_ ||
      rb->useGravity != rb->appliedGravity_ || rb->isKinematic != rb->appliedKinematic_ || rb->constraints != rb->appliedConstraints_ ||
      rb->collisionDetectionMode != rb->appliedCcd_ || rb->detectCollisions != rb->appliedDetect_)
    ApplyBodySettings(rb);
  if ((rb->gameObject()->layer & 31) != rb->entry_.layer) {
    rb->entry_.layer = rb->gameObject()->layer & 31;
    if (rb->inWorld_) world_->getPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(), dispatcher_.get());
  }
  Transform* t = rb->transform();
  Vector3 p = PositionOf(t);
  Quaternion q = RotationOf(t);
  bool moved = !(p == rb->syncedPos_) || !(q == rb->syncedRot_);
  if (rb->isKinematic) {
    auto* km = static_cast<KinematicMotion*>(rb->motion_.get());
    // The pose asked for last: a query between steps may already have taken up a move of the
    // transform, which the next step must still carry out.
    btTransform target = km->target;
    if (moved) target = Pose(p, q);
    if (rb->moveTarget_) target.setOrigin(B(*rb->moveTarget_));
    if (rb->rotateTarget_) target.setRotation(BQ(rb->rotateTarget_->normalized()));
    km->target = target;
    // Only a move asked of the body itself is written back to the transform after the step (also
    // when a query between the frames took it up); a body that follows its transform leaves it.
    if (rb->moveTarget_ || rb->rotateTarget_) rb->kinematicMove_ = true;
    rb->syncedPos_ = p;
    rb->syncedRot_ = q;
  } else {
    if (moved || rb->moveTarget_ || rb->rotateTarget_) {
      // Set by code: a teleport.
      if (rb->moveTarget_) p = *rb->moveTarget_;
      if (rb->rotateTarget_) q = *rb->rotateTarget_;
      btTransform pose = Pose(p, q);
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
      aabbsDirty_ = true;
      if (rb->moveTarget_ || rb->rotateTarget_) {
        t->SetPosition(p);
        t->SetRotation(q);
        poses_.clear();  // this object and everything under it moved
      }
      rb->syncedPos_ = t->position();
      rb->syncedRot_ = t->rotation();
    }
  }
  rb->moveTarget_.reset();
  rb->rotateTarget_.reset();
  rb->preStepVelocity_ = V(body->getLinearVelocity());
}

void PhysicsWorld::SyncCollider(Collider* c) {
  Transform* t = c->transform();
  bool own = c->attached_ && c->attached_->gameObject() == c->gameObject();
  if (!own && FindAttachment(c) != c->attached_) {
    Attach(c);
    return;
  }
  bool rebuild = c->isTrigger != c->builtTrigger_ || !(c->center == c->builtCenter_) || !(c->sharedMaterial == c->builtMaterial_) ||
                 c->ShapeChanged() || !(t->lossyScale() == c->builtScale_);
  if (!rebuild && c->attached_ && !own && c->shape_) {
    // A collider on a child of its body: did it move within the body?
    Transform* bt = c->attached_->transform();
    Quaternion inv = Quaternion::Inverse(bt->rotation());
    Vector3 lp = inv * (t->TransformPoint(c->center) - bt->position());
    Quaternion lr = (inv * t->rotation()).normalized();
    if ((lp - c->localPos_).sqrMagnitude() > 1e-10f || Quaternion::Dot(lr, c->localRot_) < 0.999999f) rebuild = true;
  }
  if (rebuild) {
    Attach(c);
    return;
  }
  if ((c->gameObject()->layer & 31) != c->entry_.layer) {
    c->entry_.layer = c->gameObject()->layer & 31;
    if (c->object_ && c->inWorld_) world_->getPairCache()->cleanProxyFromPairs(c->object_->getBroadphaseHandle(), dispatcher_.get());
  }
  // Objects riding on a body are placed once the bodies are synced (SyncTransforms).
  if (c->object_ && !c->attached_ && (!(PositionOf(t) == c->objectPos_) || !(RotationOf(t) == c->objectRot_))) PlaceObject(c);
}

const PhysicsWorld::WorldPose& PhysicsWorld::PoseOf(const Transform* t) {
  if (auto it = poses_.find(t); it != poses_.end()) return it->second;
  Matrix4x4 local = Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale);
  WorldPose w;
  if (const Transform* parent = t->parent()) {
    const WorldPose& p = PoseOf(parent);  // map nodes stay put as others are added
    w.m = p.m * local;
    w.r = (p.r * t->localRotation).normalized();
  } else {
    w.m = local;
    w.r = t->localRotation;
  }
  return poses_.emplace(t, w).first->second;
}

Vector3 PhysicsWorld::PositionOf(const Transform* t) {
  return t->parent() ? PoseOf(t->parent()).m.MultiplyPoint3x4(t->localPosition) : t->localPosition;
}

Quaternion PhysicsWorld::RotationOf(const Transform* t) { return PoseOf(t).r; }

void PhysicsWorld::SyncTransforms() {
  poses_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i]);
  poses_.clear();
  // Trigger volumes ride on their bodies' poses as they are now.
  for (auto* c : colliders_)
    if (c->object_ && c->attached_) PlaceObject(c);
  for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(joints_[i]);
}

void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  if (dt != stepDt_) {
    stepDt_ = dt;
    for (auto* rb : bodies_) rb->appliedDrag_ = -1;  // damping depends on the step
  }
  SyncTransforms();
  world_->stepSimulation(dt, 0);
  aabbsDirty_ = false;
  WriteBack();
  ScanContacts();
  Dispatch();
}

void PhysicsWorld::WriteBack() {
  // Bodies nested in one another's objects (the limbs of a ragdoll) are written parents first,
  // so that moving a parent does not drag a child already written away from its body.
  moved_.clear();
  bool nested = false;
  for (auto* rb : bodies_) {
    btRigidBody* body = rb->body_.get();
    if (!rb->inWorld_ || (!rb->isKinematic && !body->isActive())) continue;
    // A kinematic body went where its transform (or a query's catch-up) put it; writing that pose
    // back would only round the transform's rotation. A MovePosition or MoveRotation carries the
    // transform along.
    if (rb->isKinematic && !std::exchange(rb->kinematicMove_, false)) continue;
    const btTransform& x = body->getWorldTransform();
    if (V(x.getOrigin()) == rb->syncedPos_ && VQ(x.getRotation()) == rb->syncedRot_) continue;
    int depth = 0;
    for (Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
    nested = nested || depth > 0;
    moved_.push_back({depth, rb});
  }
  if (nested) std::stable_sort(moved_.begin(), moved_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, rb] : moved_) {
    const btTransform& x = rb->body_->getWorldTransform();
    Transform* t = rb->transform();
    t->SetPosition(V(x.getOrigin()));
    t->SetRotation(VQ(x.getRotation()));
    rb->syncedPos_ = t->position();
    rb->syncedRot_ = t->rotation();
  }
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* o, int child) const {
  PhysicsEntry* e = EntryOf(o);
  if (!e) return nullptr;
  if (e->collider) return e->collider;
  Rigidbody* rb = e->body;
  if (!rb || rb->solids_.empty()) return nullptr;
  if (!rb->compound_) return rb->solids_[0];
  return child >= 0 && child < (int)rb->solids_.size() ? rb->solids_[child] : rb->solids_[0];
}

void PhysicsWorld::ScanContacts() {
  ++step_;
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int nc = m->getNumContacts();
    if (nc == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    PhysicsEntry* e0 = EntryOf(o0);
    PhysicsEntry* e1 = EntryOf(o1);
    if (!e0 || !e1) continue;
    // Bullet keeps points that are about to touch (within its contact threshold) and solves
    // them in the same step, so a body is stopped in the step its point appears: that step is
    // when the contact begins.
    float threshold = m->getContactBreakingThreshold();
    Collider* last0 = nullptr;
    Collider* last1 = nullptr;
    Pair* p = nullptr;
    bool flipped = false;
    for (int k = 0; k < nc; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > threshold) continue;
      Collider* c0 = ColliderAt(o0, pt.m_index0);
      Collider* c1 = ColliderAt(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (c0 != last0 || c1 != last1) {
        // Points of one manifold almost always join the same two colliders: one lookup for them.
        last0 = c0;
        last1 = c1;
        flipped = c1->GetInstanceID() < c0->GetInstanceID();
        Collider* a = flipped ? c1 : c0;
        Collider* b = flipped ? c0 : c1;
        PairKey key{a->GetInstanceID(), b->GetInstanceID()};
        auto [it, added] = pairs_.try_emplace(key);
        p = &it->second;
        if (added) {
          p->key = key;
          p->a = a;
          p->b = b;
          p->trigger = e0->trigger || e1->trigger;
          Vector3 va = a->attached_ ? a->attached_->preStepVelocity_ : Vector3{};
          Vector3 vb = b->attached_ ? b->attached_->preStepVelocity_ : Vector3{};
          p->relVelocity = vb - va;
          order_.push_back(p);
        }
        if (p->seenStep != step_) {
          p->seenStep = step_;
          p->points.clear();
          p->separations.clear();
          // Bullet's normal on B points from B towards A (object 1 towards object 0).
          Vector3 n01 = -V(pt.m_normalWorldOnB);
          p->normal = flipped ? -n01 : n01;
        }
      }
      if (!p->trigger) {
        p->points.push_back(V(pt.getPositionWorldOnB()));
        p->separations.push_back((float)pt.getDistance());
      }
    }
  }
}

namespace {

enum class Kind { Enter, Stay, Exit };

// The engine's own physics components take no contact events; an object with nothing else on it
// needs none delivered.
bool Quiet(const Component* c) {
  const std::type_info& t = typeid(*c);
  return c == c->gameObject()->transform() || t == typeid(Rigidbody) || t == typeid(BoxCollider) || t == typeid(SphereCollider) ||
         t == typeid(CapsuleCollider) || t == typeid(MeshCollider) || t == typeid(PlaneCollider) || t == typeid(HingeJoint) || t == typeid(CharacterJoint) ||
         t == typeid(FixedJoint) || t == typeid(ChainJoint);
}

bool Listens(GameObject* go) {
  if (!go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (!Quiet(c.get())) return true;
  return false;
}

bool Listens(Collider* c) {
  if (Listens(c->gameObject())) return true;
  Rigidbody* rb = c->attachedRigidbody();
  return rb && rb->gameObject() != c->gameObject() && Listens(rb->gameObject());
}

// Calls the hooks of the components of a collider's object and, when its body is on another
// object, of the body's object. Callbacks may destroy or switch off anything: the object is held
// by a Ref and each component is checked to still be on it before its call.
class Receivers {
 public:
  template <class F>
  void Each(Collider* self, const Ref<Collider>& other, F&& call) {
    Visit(self->gameObject(), other, call);
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject()) Visit(rb->gameObject(), other, call);
  }

 private:
  template <class F>
  void Visit(GameObject* go, const Ref<Collider>& other, F& call) {
    if (!go->activeInHierarchy()) return;
    snapshot_.clear();
    for (auto& c : go->components()) snapshot_.push_back(c.get());
    Ref<GameObject> alive(go);
    for (Component* c : snapshot_) {
      if (!alive || !other) return;
      bool present = false;
      for (auto& x : go->components()) present = present || x.get() == c;
      if (!present || !c->isActiveAndEnabled()) continue;
      call(c);
    }
  }
  std::vector<Component*> snapshot_;
};

void Deliver(Engine& engine, Receivers& rx, Kind kind, bool trigger, Collider* self, const Ref<Collider>& otherRef, const Collision& col) {
  Collider* other = otherRef.get();
  rx.Each(self, otherRef, [&](Component* c) {
    if (trigger) {
      switch (kind) {
        case Kind::Enter: Guarded(engine, c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); }); break;
        case Kind::Stay: Guarded(engine, c, "OnTriggerStay", [&] { c->OnTriggerStay(other); }); break;
        case Kind::Exit: Guarded(engine, c, "OnTriggerExit", [&] { c->OnTriggerExit(other); }); break;
      }
    } else {
      switch (kind) {
        case Kind::Enter: Guarded(engine, c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); }); break;
        case Kind::Stay: Guarded(engine, c, "OnCollisionStay", [&] { c->OnCollisionStay(col); }); break;
        case Kind::Exit: Guarded(engine, c, "OnCollisionExit", [&] { c->OnCollisionExit(col); }); break;
      }
    }
  });
}

// A collision as seen from one side: `normal` is from a towards b, `rel` is b minus a.
void Fill(Collision& col, Collider* self, Collider* other, bool selfIsA, Vector3 rel, Vector3 normal, const std::vector<Vector3>& points,
          const std::vector<float>& separations) {
  col.collider = other;
  col.otherCollider = self;
  col.rigidbody = other->attachedRigidbody();
  col.otherRigidbody = self->attachedRigidbody();
  col.relativeVelocity = selfIsA ? rel : -rel;
  col.contacts.clear();
  Vector3 n = selfIsA ? -normal : normal;
  for (size_t i = 0; i < points.size(); ++i) col.contacts.push_back({points[i], n, separations[i], self, other});
}

bool Awake(Collider* c) {
  Rigidbody* rb = c->attachedRigidbody();
  return rb && !rb->IsSleeping();
}

Vector3 BodyVelocity(Collider* c) {
  Rigidbody* rb = c->attachedRigidbody();
  return rb ? rb->velocity() : Vector3{};
}

// An exit, kept whole: its pair is gone by the time it is delivered.
struct Exit {
  bool trigger;
  Ref<Collider> a, b;
  Vector3 rel;
};

}  // namespace

void PhysicsWorld::Dispatch() {
  // Walk the pairs in the order they began: exits are taken out, enters and stays are listed and
  // delivered after. Nothing adds or removes pairs while callbacks run.
  std::vector<Exit> exits;
  enters_.clear();
  stays_.clear();
  size_t keep = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    Pair& p = *order_[i];
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (p.seenStep != step_) {
      if (!p.fresh && a && b) exits.push_back({p.trigger, p.a, p.b, BodyVelocity(b) - BodyVelocity(a)});
      pairs_.erase(p.key);
      continue;
    }
    order_[keep++] = &p;
    if (p.fresh) {
      p.fresh = false;
      enters_.push_back(&p);
    } else if (a && b && (Awake(a) || Awake(b)) && (Listens(a) || Listens(b))) {
      stays_.push_back(&p);
    }
  }
  order_.resize(keep);
  if (exits.empty() && enters_.empty() && stays_.empty()) return;
  Receivers rx;
  Collision col;
  auto deliverPair = [&](Pair* pair, Kind kind) {
    Pair& p = *pair;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b || !a->isInWorld() || !b->isInWorld()) return;
    Vector3 rel = kind == Kind::Enter ? p.relVelocity : BodyVelocity(b) - BodyVelocity(a);
    if (!p.trigger) Fill(col, a, b, true, rel, p.normal, p.points, p.separations);
    Deliver(engine_, rx, kind, p.trigger, a, p.b, col);
    if (!(a = p.a.get()) || !(b = p.b.get()) || !a->isInWorld() || !b->isInWorld()) return;
    if (!p.trigger) Fill(col, b, a, false, rel, p.normal, p.points, p.separations);
    Deliver(engine_, rx, kind, p.trigger, b, p.a, col);
  };
  for (auto& ex : exits) {
    Collider* a = ex.a.get();
    Collider* b = ex.b.get();
    if (!a || !b) continue;
    if (!ex.trigger) Fill(col, a, b, true, ex.rel, {}, {}, {});
    Deliver(engine_, rx, Kind::Exit, ex.trigger, a, ex.b, col);
    if (!(a = ex.a.get()) || !(b = ex.b.get())) continue;
    if (!ex.trigger) Fill(col, b, a, false, ex.rel, {}, {}, {});
    Deliver(engine_, rx, Kind::Exit, ex.trigger, b, ex.a, col);
  }
  for (Pair* p : enters_) deliverPair(p, Kind::Enter);
  for (Pair* p : stays_) deliverPair(p, Kind::Stay);
}

// ---------------------------------------------------------------------------------------------
// Queries.
namespace {
bool InMask(const Collider* c, int mask) { return (static_cast<uint32_t>(mask) >> (c->gameObject()->layer & 31)) & 1u; }
bool HitsTriggers() {
  Engine* e = Engine::CurrentOrNull();
  return !e || e->settings.GetBool("physics.queriesHitTriggers", true);
}
}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 dir, float maxDistance, int mask) {
  std::vector<RaycastHit> out;
  Vector3 n = dir.normalized();
  if (n.sqrMagnitude() == 0 || !(maxDistance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return out;
  SyncTransforms();
  if (aabbsDirty_) {
    world_->updateAabbs();
    aabbsDirty_ = false;
  }
  float len = std::min(maxDistance, 1e4f);
  struct Cast : btCollisionWorld::RayResultCallback {
    PhysicsWorld* w;
    std::vector<RaycastHit>* out;
    int mask;
    bool triggers;
    float len;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return e && (triggers || !e->trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = w->ColliderAt(r.m_collisionObject, child);
      if (!c || !InMask(c, mask)) return m_closestHitFraction;
      btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      float d = (float)r.m_hitFraction * len;
      for (auto& h : *out)
        if (h.collider == c) {
          if (d < h.distance) {
            h.distance = d;
            h.normal = V(normal).normalized();
          }
          return m_closestHitFraction;
        }
      RaycastHit h;
      h.collider = c;
      h.distance = d;
      h.normal = V(normal).normalized();
      out->push_back(h);
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;  // keep going: every hit is wanted
    }
  } cast;
  cast.w = this;
  cast.out = &out;
  cast.mask = mask;
  cast.triggers = HitsTriggers();
  cast.len = len;
  world_->rayTest(B(origin), B(origin + n * len), cast);
  for (auto& h : out) h.point = origin + n * h.distance;
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int mask) {
  std::vector<Collider*> out;
  if (!(radius >= 0) || !std::isfinite(radius)) return out;
  SyncTransforms();
  if (aabbsDirty_) {
    world_->updateAabbs();
    aabbsDirty_ = false;
  }
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(Pose(center, Quaternion::identity()));
  struct Contacts : btCollisionWorld::ContactResultCallback {
    PhysicsWorld* w;
    std::vector<Collider*>* out;
    int mask;
    bool triggers;
    const btCollisionObject* probe;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return e && (triggers || !e->trigger);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0, const btCollisionObjectWrapper* w1, int,
                             int i1) override {
      if (cp.getDistance() > 0) return 0;
      bool first = w0->getCollisionObject() == probe;
      const btCollisionObject* other = first ? w1->getCollisionObject() : w0->getCollisionObject();
      Collider* c = w->ColliderAt(other, first ? i1 : i0);
      if (c && InMask(c, mask) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
      return 0;
    }
  } cb;
  cb.w = this;
  cb.out = &out;
  cb.mask = mask;
  cb.triggers = HitsTriggers();
  cb.probe = &probe;
  world_->contactTest(&probe, cb);
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

}  // namespace engine
