// The 3D world itself: Bullet's world, solver iterations, gravity and layers, bodies, colliders
// and their shapes, joints, and the step that runs sync, Bullet, write-back and the contact scan.
#include "engine/physics3d/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Companions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/PhysicsInternal.h"

namespace engine {

using namespace physics3d;

namespace {

// Two surfaces meeting take the average of their friction and of their bounce.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) { return (a->getFriction() + b->getFriction()) * 0.5f; }
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Damping per step of `dt` that slows a body like `drag` does: v /= (1 + drag dt) per step.
float Damping(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0)) return 0;
  // Bullet multiplies velocity by (1 - damping)^dt in a step, so the wanted factor is raised to
  // 1/dt here to cancel that. With drag 1 and dt 0.02 the factor is 1/1.02 = 0.980; its 50th power
  // is about 0.372, so damping is about 0.628, and 0.372^0.02 gives 0.980 back.
  return std::clamp(1.f - std::pow(1.f / (1.f + drag * dt), 1.f / dt), 0.f, 1.f);
}

}  // namespace

// Bullet calls this when its broadphase is about to make a pair, in place of its own group and
// mask test. A pair refused here gets no manifold, so it is neither solved nor seen by
// ScanContacts.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
  PhysicsWorld* w;
  explicit Filter(PhysicsWorld* world) : w(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return w->ShouldPair(static_cast<btCollisionObject*>(p0->m_clientObject), static_cast<btCollisionObject*>(p1->m_clientObject));
  }
};

// Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and solver, so
// they are made first and must outlive it. A setting of the wrong form is logged and the default
// stays in force.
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
  // These two callbacks are globals of Bullet, shared by every Bullet world in the process, not
  // settings of this one.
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
  // Row i holds one bit for each layer that layer i collides with, so all ones means everything
  // collides. This has to come before the ignore list, which clears bits.
  std::fill(std::begin(collide_), std::end(collide_), 0xFFFFFFFFu);
  if (auto it = vals.find("physics.ignore"); it != vals.end()) {
    bool ok = it->is_array();
    if (ok)
      for (auto& p : *it) {
        // A malformed pair is skipped while the good ones still count; one error is logged after
        // the loop however many were bad.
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
  // The body is freed before the compound shape and the motion state it points to. The solids are
  // plain pointers to colliders, which the body does not own.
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

// Several callers can ask for more iterations at once. The id returned is what
// ReleaseSolverIterations needs to withdraw this request and leave the others standing.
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

// The highest of the base and the open requests wins. With base 10 and requests for 20 and 15 the
// solver runs 20; when the 20 is released it drops to 15, then to 10. A request below the base
// changes nothing.
void PhysicsWorld::ApplySolverIterations() {
  int n = baseIterations_;
  for (auto& r : iterationRequests_) n = std::max(n, r.second);
  world_->getSolverInfo().m_numIterations = n;
}

Vector3 PhysicsWorld::gravity() const { return V(world_->getGravity()); }
void PhysicsWorld::SetGravity(Vector3 g) {
  world_->setGravity(B(g));
  // Bullet's world passes new gravity on to bodies that are awake, so it is set on each body here
  // as well. Waking them lets a sleeping body respond, and bodies with useGravity off stay at
  // zero.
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
  // Both rows change together to keep the matrix symmetric, so the order of the two layers does
  // not matter. Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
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

// Decides whether two objects may meet at all. It reads the entries and not the components, apart
// from detectCollisions, so an entry must be filled in before its object enters the world.
bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  PhysicsEntry* ea = EntryOf(a);
  PhysicsEntry* eb = EntryOf(b);
  if (!ea || !eb) return false;
  if (!LayersCollide(ea->layer, eb->layer)) return false;
  if (!ea->body && !eb->body) return false;                    // static against static
  if (ea->body && ea->body == eb->body) return false;          // two parts of one body
  // A kinematic body against a static collider is refused here, since neither can be pushed. A
  // trigger's entry has dynamic false even when it rides on a dynamic body, so triggers need their
  // own way through.
  if (!ea->dynamic && !eb->dynamic && !ea->trigger && !eb->trigger) return false;  // no dynamic side, no trigger
  // A trigger riding on a body names that body in its entry, so turning detectCollisions off
  // silences it too.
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
  // Lets the body exist before it has a collider; RebuildBody falls back to this shape when no
  // solid is attached.
  rb->empty_ = std::make_unique<btEmptyShape>();
  // Bullet reads a mass of 0 as immovable, so zero and negative masses are raised to a tiny
  // positive one.
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb->mass, 1e-4f), nullptr, rb->empty_.get());
  rb->body_ = std::make_unique<btRigidBody>(info);
  rb->body_->setWorldTransform(Pose(rb->syncedPos_, rb->syncedRot_));
  rb->body_->setInterpolationWorldTransform(rb->body_->getWorldTransform());
  // The null collider marks this as the entry of a whole body, which makes ColliderAt look through
  // the solids. Bullet keeps the address of the entry, so the component must not move in memory
  // while its body exists.
  rb->entry_ = PhysicsEntry{rb, nullptr, rb->gameObject()->layer & 31, false, !rb->isKinematic};
  rb->body_->setUserPointer(&rb->entry_);
  rb->appliedMass_ = -1;  // apply everything
  bodies_.push_back(rb);
  // Colliders below that were static or belonged to a body further up now find this one.
  // FindAttachment passes over components without a body_, so the body has to be made first. The
  // rebuild that follows puts the body into the world even when no collider joined it.
  ReattachUnder(t);
  RebuildBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  if (!rb->body_) return;
  // Bullet's constraints refer to their bodies, so they go first. The joints stay in joints_,
  // where SyncJoint can build them again if the body returns.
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
  // The body goes first because it points to the shapes and the motion state freed after it.
  rb->body_.reset();
  rb->compound_.reset();
  rb->motion_.reset();
  rb->empty_.reset();
  // With body_ now null, FindAttachment looks past this component: the colliders join the next
  // body up the hierarchy or become static.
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

// Gathers the body's solid colliders afresh and picks its shape: the empty one, a single
// collider's own shape, or a compound. The body is out of the world meanwhile, because its shape
// must not change under the broadphase and the solver.
void PhysicsWorld::RebuildBody(Rigidbody* rb) {
  btRigidBody* body = rb->body_.get();
  RemoveBodyFromWorld(rb);
  rb->solids_.clear();
  // The order of solids_ is also the order of the compound's children, and ColliderAt turns a
  // child index back into a collider by it. The two must be filled alike.
  for (auto* c : colliders_)
    if (c->attached_ == rb && !c->isTrigger && c->shape_) rb->solids_.push_back(c);
  btCollisionShape* shape = rb->empty_.get();
  // Held until the function ends, so the old compound is still alive when the body is switched to
  // its new shape.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(rb->compound_);
  // A lone shape can be used directly if it sits exactly at the body's origin, unrotated. With an
  // offset it needs a compound, since a body's shape has no placement of its own.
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

// Hands the component's settings to Bullet and notes what was applied. SyncBody compares the two
// sets and calls this on a difference, so a new setting needs a noted value here and a comparison
// there.
void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
  btRigidBody* body = rb->body_.get();
  if (!body) return;
  bool kinematicChanged = rb->isKinematic != rb->appliedKinematic_;
  // Bullet files a body as moving or fixed when it is added, and ShouldPair is asked when pairs
  // are made, so these two changes take effect by removing the body and adding it again.
  bool readd = rb->inWorld_ && (kinematicChanged || rb->detectCollisions != rb->appliedDetect_);
  if (readd) RemoveBodyFromWorld(rb);
  rb->entry_.dynamic = !rb->isKinematic;
  rb->entry_.layer = rb->gameObject()->layer & 31;
  if (rb->isKinematic) {
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic body must not fall asleep, or Bullet would stop carrying it to the target pose.
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    if (!rb->motion_) rb->motion_ = std::make_unique<KinematicMotion>(body->getWorldTransform());
    // The target starts at the present pose, so a body that turns kinematic stays put until
    // SyncBody gives it a new one.
    static_cast<KinematicMotion*>(rb->motion_.get())->target = body->getWorldTransform();
    body->setMotionState(rb->motion_.get());
  } else {
    float m = std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* s = body->getCollisionShape();
    // Bullet's empty shape cannot work out an inertia. Left at zero, it makes Bullet treat the
    // body as one that torque does not turn.
    if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(m, inertia);
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMotionState(nullptr);
    body->setMassProps(m, inertia);
    body->updateInertiaTensor();
    // An ordinary state change cannot leave DISABLE_DEACTIVATION, which the kinematic branch set;
    // forcing it lets the body sleep again.
    if (kinematicChanged) body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
  }
  float dt = stepDt_;
  body->setDamping(Damping(rb->drag, dt), Damping(rb->angularDrag, dt));
  // The flag stops Bullet from putting the world's gravity back when the body is added. Bullet
  // turns the acceleration into a force using the mass, so this comes after setMassProps.
  body->setFlags(rb->useGravity ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb->useGravity ? world_->getGravity() : btVector3(0, 0, 0));
  auto c = rb->constraints;
  // A factor of 0 cancels what forces and impulses do along that world axis. FreezePosition (14 =
  // 2 + 4 + 8) contains all three position flags and gives (0, 0, 0).
  body->setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1, HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  body->setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1, HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  if (rb->collisionDetectionMode == CollisionDetectionMode::Continuous) {
    btVector3 lo, hi;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    // Bullet sweeps a body once it moves further than this in one step. Bounds of 1 x 1 x 1 have a
    // diagonal of 1.73, giving a threshold of about 0.43 and a swept sphere of radius 0.22.
    float r = std::max(0.01f, (float)(hi - lo).length() * 0.25f);
    body->setCcdMotionThreshold(r);
    body->setCcdSweptSphereRadius(r * 0.5f);
  } else {
    body->setCcdMotionThreshold(0);
  }
  // Bullet holds one friction and one bounce per body, so the first solid's material stands for
  // the whole body.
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
  // The collider has to be listed before Attach, because RebuildBody finds a body's solids by
  // going through colliders_.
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

// The nearest body wins, starting with the collider's own object and going up through its parents.
// Null means the collider is static.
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
  // Cleared before the rebuild, which would otherwise gather this collider again. Triggers are not
  // among the solids, so taking one away leaves the body's shape alone.
  c->attached_ = nullptr;
  if (rb && rb->body_ && std::find(rb->solids_.begin(), rb->solids_.end(), c) != rb->solids_.end()) RebuildBody(rb);
}

void PhysicsWorld::BuildShape(Collider* c) {
  Transform* t = c->transform();
  Vector3 s = t->lossyScale();
  // A mirrored (negative) scale still needs positive sizes. The signed scale is what gets
  // remembered, since SyncCollider compares it with the transform's.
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
    // The offset is measured in world units, because a Bullet body has no scale. For an unrotated
    // body at (2, 0, 0) and a centre at (2, 1, 0) it is (0, 1, 0).
    Quaternion inv = Quaternion::Inverse(bt->rotation());
    c->localPos_ = inv * (centerWorld - bt->position());
    c->localRot_ = (inv * rot).normalized();
    // Exact values replace results that rounding could have disturbed, since RebuildBody compares
    // exactly when it decides whether a compound can be avoided.
    if (c->attached_->gameObject() == c->gameObject() && c->center == Vector3{}) {
      c->localPos_ = {};
      c->localRot_ = Quaternion::identity();
    }
  } else {
    c->localPos_ = Quaternion::Inverse(rot) * (centerWorld - t->position());
    c->localRot_ = Quaternion::identity();
  }
}


// The single way a collider enters the world or changes its place in it. The old shape is kept
// aside until Detach and the rebuild have let go of it, and attached_ is set before BuildShape,
// which measures the offset from that body.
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
    // A trigger on a body is moved by code after it (PlaceObject), hence kinematic, and is kept
    // awake so that its overlaps go on being tested.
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
    // Placing comes before adding, so the broadphase starts with the right bounds. As inWorld_ is
    // still false, PlaceObject stops before the steps that need the object to be in the world.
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
  // Only a note is made here. The constraint is built by SyncJoint at the next sync, after the
  // bodies have been placed, so joints and bodies can be added in either order.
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
  // Leaving without a constraint is not final: SyncJoint tries again at the next sync.
  if (!self || !self->body_) return;
  Rigidbody* other = j->connectedBody.get();
  if (other && !other->body_) return;  // waits for the connected body
  if (other == self) return;
  Transform* t = j->transform();
  Vector3 anchorWorld = t->TransformPoint(j->anchor);
  Vector3 axis = t->TransformDirection(j->axis).normalized();
  // A normalized axis has length 1 or 0, so this catches a zero axis and uses the object's right
  // direction.
  if (axis.sqrMagnitude() < 0.5f) axis = t->right();
  // A frame whose x axis is the joint's axis.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::forward();
  // For the axis (1, 0, 0) the helper is up, z comes out as (0, 0, 1) and y as (0, 1, 0), which is
  // the identity. The matrix below takes its values row by row, so axis, y and z become its
  // columns.
  Vector3 z = Vector3::Cross(axis, helper).normalized();
  Vector3 y = Vector3::Cross(z, axis);
  btMatrix3x3 basis(axis.x, y.x, z.x, axis.y, y.y, z.y, axis.z, y.z, z.z);
  btTransform world(basis, B(anchorWorld));
  btRigidBody& a = *self->body_;
  btRigidBody& b = other ? *other->body_ : btTypedConstraint::getFixedBody();
  btTransform inA = a.getWorldTransform().inverse() * world;
  btTransform inB;
  // Without a connected body the joint holds to Bullet's fixed body at the world origin, so its
  // second frame and connectedAnchor are in world space.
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
  // The second argument turns off collisions between the linked bodies, so it is the opposite of
  // enableCollision.
  world_->addConstraint(j->constraint_.get(), !j->enableCollision);
  j->builtConnected_ = other;
  // Remembered apart from the reference, which can turn null later: SyncJoint must tell a lost
  // body from a joint that had none.
  j->builtHadConnected_ = other != nullptr;
  a.activate(true);
  b.activate(true);
}

void PhysicsWorld::SyncJoint(Joint* j) {
  if (!j->wanted_) return;
  Rigidbody* connected = j->connectedBody.get();
  if (j->constraint_) {
    // Only a different, living body counts as a change. A connection that has become null does not
    // cause a rebuild by this test.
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


// Runs one step in a fixed order: Bullet needs the components' latest state, and contact events go
// out after WriteBack, so their handlers find the transforms where the step left the bodies.
void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  if (dt != stepDt_) {
    stepDt_ = dt;
    // The impossible drag makes SyncBody see a difference and call ApplyBodySettings, which works
    // the damping out again from the new stepDt_.
    for (auto* rb : bodies_) rb->appliedDrag_ = -1;  // damping depends on the step
  }
  SyncTransforms();
  // With 0 substeps Bullet takes exactly one step of length dt and keeps no leftover time.
  world_->stepSimulation(dt, 0);
  aabbsDirty_ = false;
  WriteBack();
  ScanContacts();
  Dispatch();
}


Collider* PhysicsWorld::ColliderAt(const btCollisionObject* o, int child) const {
  PhysicsEntry* e = EntryOf(o);
  if (!e) return nullptr;
  // Static colliders and triggers are objects of their own and name their collider directly; the
  // child index matters only for bodies.
  if (e->collider) return e->collider;
  Rigidbody* rb = e->body;
  if (!rb || rb->solids_.empty()) return nullptr;
  // Without a compound there is one solid, and the index may then be a triangle of its mesh, so it
  // is ignored.
  if (!rb->compound_) return rb->solids_[0];
  // With three solids, child 1 gives the second; -1 or an index past the end falls back to the
  // first.
  return child >= 0 && child < (int)rb->solids_.size() ? rb->solids_[child] : rb->solids_[0];
}


}  // namespace engine
