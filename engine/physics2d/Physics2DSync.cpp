// Transforms to and from Box2D: before the step bodies and colliders catch up with their
// components and transforms; after it, constraints are applied and moved bodies write back.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DInternal.h"

namespace engine {

using namespace physics2d;

void Physics2DWorld::SyncBody(Rigidbody2D* rb, float dt) {
  b2Body* b = rb->body_;
  if (rb->bodyType != rb->appliedType_ || rb->gravityScale != rb->appliedGravity_ || rb->drag != rb->appliedDrag_ ||
      rb->angularDrag != rb->appliedAngularDrag_ || rb->constraints != rb->appliedConstraints_ ||
      rb->collisionDetectionMode != rb->appliedCcd_ || rb->simulated != rb->appliedSimulated_ || rb->mass != rb->appliedMass_)
    ApplyBodySettings(rb);
  Transform* t = rb->transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  if (!(p == rb->syncedPos_) || !(q == rb->syncedRot_)) {
    // Moved by code (or by its parent): a teleport.
    rb->syncedAngle_ = ZAngle(q);
    b->SetTransform({p.x, p.y}, rb->syncedAngle_);
    b->SetAwake(true);
    if (b->GetType() == b2_staticBody) sensorsStale_ = true;  // a moved kinematic body is found by the pass itself
    rb->syncedPos_ = p;
    rb->syncedRot_ = q;
    rb->frozenPos_ = {p.x, p.y};
  }
  if (rb->moveTarget_ || rb->rotateTarget_) {
    if (!rb->restoreVelocity_) {
      rb->savedVelocity_ = V(b->GetLinearVelocity());
      rb->savedAngular_ = b->GetAngularVelocity();
      rb->restoreVelocity_ = true;
    }
    if (rb->moveTarget_) b->SetLinearVelocity(B((*rb->moveTarget_ - V(b->GetPosition())) / dt));
    if (rb->rotateTarget_) {
      float target = *rb->rotateTarget_ * Mathf::Deg2Rad;
      b->SetAngularVelocity((target - b->GetAngle()) / dt);
    }
    b->SetAwake(true);
    if (rb->moveTarget_) rb->frozenPos_ = *rb->moveTarget_;
    rb->moveTarget_.reset();
    rb->rotateTarget_.reset();
  }
  if (rb->constraints != RigidbodyConstraints2D::None && b->GetType() == b2_dynamicBody) {
    b2Vec2 v = b->GetLinearVelocity();
    if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    b->SetLinearVelocity(v);
  }
}

void Physics2DWorld::SyncCollider(Collider2D* c) {
  if (!c->body_) {
    Attach(c);
    return;
  }
  Transform* t = c->transform();
  bool own = c->attached_ && c->attached_->gameObject() == c->gameObject();
  if (!own) {
    // Static colliders and colliders on children of a body: re-parenting or a body appearing
    // above them can change what they belong to.
    Rigidbody2D* rb = FindAttachment(c);
    if (rb != c->attached_) {
      Attach(c);
      return;
    }
  }
  if (!c->attached_) {
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    if (!(p == c->holderPos_) || !(q == c->holderRot_)) {
      c->body_->SetTransform({p.x, p.y}, ZAngle(q));
      sensorsStale_ = true;
      c->holderPos_ = p;
      c->holderRot_ = q;
    }
  }
  bool rebuild = c->isTrigger != c->builtTrigger_ || !(c->offset == c->builtOffset_) || c->density != c->builtDensity_ ||
                 !(c->sharedMaterial == c->builtMaterial_) || c->ShapeChanged();
  if (!rebuild) {
    Vector3 s = t->lossyScale();
    if (s.x != c->builtPlace_.scale.x || s.y != c->builtPlace_.scale.y) rebuild = true;
    else if (c->attached_ && !own && !SamePlace(Relative(c->attached_->transform(), t), c->builtPlace_)) rebuild = true;
  }
  if (rebuild) {
    if (!AppendEdgeFixtures(c)) {
      DestroyFixtures(c);
      BuildFixtures(c);
    }
    if (c->body_) c->body_->SetAwake(true);
  } else if (LayerOf(c) != c->builtLayer_) {
    Refilter(c);
  }
}

void Physics2DWorld::SyncTransforms() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i];
    SyncBody(rb, stepDt_);
  }
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
  for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(joints_[i]);
}

void Physics2DWorld::AfterStepBodies() {
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->restoreVelocity_) {
      b->SetLinearVelocity(B(rb->savedVelocity_));
      b->SetAngularVelocity(rb->savedAngular_);
      rb->restoreVelocity_ = false;
    }
    if (rb->constraints != RigidbodyConstraints2D::None && b->GetType() == b2_dynamicBody) {
      bool fx = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
      bool fy = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
      if (fx || fy) {
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        if (fx) { p.x = rb->frozenPos_.x; v.x = 0; }
        if (fy) { p.y = rb->frozenPos_.y; v.y = 0; }
        b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
      }
    }
  }
}

void Physics2DWorld::WriteBack() {
  // Bodies nested in one another's objects (the limbs of a figure) are written parents first,
  // so that moving a parent does not drag a child already written away from its body.
  moved_.clear();
  bool nested = false;
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    b2Vec2 p = b->GetPosition();
    if (p.x == rb->syncedPos_.x && p.y == rb->syncedPos_.y && b->GetAngle() == rb->syncedAngle_) continue;
    int depth = rb->transform()->depth();
    nested = nested || depth > 0;
    moved_.push_back({depth, rb});
  }
  if (nested) std::stable_sort(moved_.begin(), moved_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, rb] : moved_) {
    b2Body* b = rb->body_;
    Transform* t = rb->transform();
    b2Vec2 p = b->GetPosition();
    float angle = b->GetAngle();
    float had = rb->syncedAngle_;
    t->SetPosition({p.x, p.y, rb->syncedPos_.z});
    // Turned about z only: any tilt about x and y the object has is kept.
    if (angle != had) t->SetRotation((Quaternion::AngleAxis((angle - had) * Mathf::Rad2Deg, Vector3::forward()) * rb->syncedRot_).normalized());
    rb->syncedAngle_ = angle;
    // What the transform reads back (a parent's matrix may round it) is what counts as unmoved.
    rb->syncedPos_ = t->position();
    rb->syncedRot_ = t->rotation();
  }
}

}  // namespace engine
