// Transforms to and from Bullet: before the step bodies and colliders catch up with their
// components and transforms (each transform's world pose worked out once per pass); after it,
// moved bodies write back, parents first.
#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/PhysicsInternal.h"

namespace engine {

using namespace physics3d;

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


void PhysicsWorld::SyncBody(Rigidbody* rb) {
  btRigidBody* body = rb->body_.get();
  if (rb->shapeDirty_) RebuildBody(rb);
  if (rb->mass != rb->appliedMass_ || rb->drag != rb->appliedDrag_ || rb->angularDrag != rb->appliedAngularDrag_ ||
      rb->useGravity != rb->appliedGravity_ || rb->isKinematic != rb->appliedKinematic_ || rb->constraints != rb->appliedConstraints_ ||
      rb->collisionDetectionMode != rb->appliedCcd_ || rb->detectCollisions != rb->appliedDetect_)
    ApplyBodySettings(rb);
  if ((rb->gameObject()->layer & 31) != rb->entry_.layer) {
    rb->entry_.layer = rb->gameObject()->layer & 31;
    if (rb->inWorld_) RefilterObject(body);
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
    if (c->object_ && c->inWorld_) RefilterObject(c->object_.get());
  }
  // Objects riding on a body are placed once the bodies are synced (SyncTransforms).
  if (c->object_ && !c->attached_ && (!(PositionOf(t) == c->objectPos_) || !(RotationOf(t) == c->objectRot_))) PlaceObject(c);
}

// An object whose layer changed: the broadphase asks the layers only when it makes a pair, and
// cleaning its pairs would only drop their manifolds (the next step makes them again, and the
// object went on touching what its new layer ignores). A new proxy has its pairs made anew.
void PhysicsWorld::RefilterObject(btCollisionObject* o) {
  world_->refreshBroadphaseProxy(o);
  if (!o->isStaticObject()) o->activate(true);  // static objects count as asleep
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
    int depth = rb->transform()->depth();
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

}  // namespace engine
