/*
 * Passes calls on a rigidbody component to the Bullet body that the physics world keeps for it.
 * Enabling and disabling register and remove the component; while body_ is set, forces and
 * velocities go straight to Bullet. Without a body, pose reads fall back to the transform,
 * velocities read as zero and pushes are dropped. Move targets are only stored here, to be used by
 * the next step.
 */
#include "engine/physics3d/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/PhysicsWorld.h"

namespace engine {
namespace {
btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 V(const btVector3& v) { return {(float)v.x(), (float)v.y(), (float)v.z()}; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { Engine::Current().Service<PhysicsWorld>().AddBody(this); }
void Rigidbody::OnDisable() {
  if (auto* w = PhysicsWorld::Find()) w->RemoveBody(this);
}

void Rigidbody::SetKinematic(bool on) {
  isKinematic = on;
  if (auto* w = PhysicsWorld::Find(); w && body_) w->ApplyBodySettings(this);
}
void Rigidbody::SetUseGravity(bool on) {
  useGravity = on;
  if (auto* w = PhysicsWorld::Find(); w && body_) w->ApplyBodySettings(this);
}

Vector3 Rigidbody::position() const { return body_ ? V(body_->getWorldTransform().getOrigin()) : transform()->position(); }
Quaternion Rigidbody::rotation() const {
  if (!body_) return transform()->rotation();
  btQuaternion q = body_->getWorldTransform().getRotation();
  return {(float)q.x(), (float)q.y(), (float)q.z(), (float)q.w()};
}
Vector3 Rigidbody::velocity() const { return body_ ? V(body_->getLinearVelocity()) : Vector3{}; }
void Rigidbody::SetVelocity(Vector3 v) {
  // A NaN or infinity handed to Bullet would spread through the solver to touching bodies, so such
  // values are dropped.
  if (!body_ || !Finite(v) || isKinematic) return;
  body_->setLinearVelocity(B(v));
  // Bullet does not integrate a sleeping body, so the new velocity would have no effect until
  // something woke it.
  body_->activate(true);
}
Vector3 Rigidbody::angularVelocity() const { return body_ ? V(body_->getAngularVelocity()) : Vector3{}; }
void Rigidbody::SetAngularVelocity(Vector3 v) {
  if (!body_ || !Finite(v) || isKinematic) return;
  body_->setAngularVelocity(B(v));
  body_->activate(true);
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  if (!body_ || isKinematic || !Finite(f)) return;
  body_->activate(true);
  float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(B(f)); break;
    // Bullet divides a force by the mass, so multiplying first cancels that: mass 2 and an
    // acceleration of 3 give a force of 6, which yields 3 again.
    case ForceMode::Acceleration: body_->applyCentralForce(B(f * m)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(B(f)); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(B(f * m)); break;
  }
}
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }
void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
  if (!body_ || isKinematic || !Finite(f) || !Finite(p)) return;
  body_->activate(true);
  float m = std::max(mass, 1e-4f);
  // Bullet wants the point as an offset from the centre of mass, in world axes.
  btVector3 rel = B(p) - body_->getWorldTransform().getOrigin();
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f = f * m;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body_->applyForce(B(f), rel);
  else body_->applyImpulse(B(f), rel);
}
void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  if (!body_ || isKinematic || !Finite(t)) return;
  body_->activate(true);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body_->applyTorque(B(t));
  else body_->applyTorqueImpulse(B(t));
}
void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwards, ForceMode mode) {
  if (!body_ || isKinematic) return;
  Vector3 p = position();
  // Lowering the centre by upwards tilts the push up; distance and falloff are measured from this
  // lowered point too.
  Vector3 from = center - Vector3{0, upwards, 0};
  Vector3 d = p - from;
  float dist = d.magnitude();
  if (radius > 0 && dist > radius) return;
  // The falloff is linear: force 100, radius 10 and distance 4 give 0.6, so 60. A radius of zero
  // or less means full force at every distance.
  float falloff = radius > 0 ? 1.f - dist / radius : 1.f;
  // At the centre there is no direction to normalise, so the push goes straight up.
  Vector3 dir = dist > 1e-5f ? d / dist : Vector3::up();
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 target) {
  if (Finite(target)) moveTarget_ = target;
}
void Rigidbody::MoveRotation(Quaternion target) { rotateTarget_ = target.normalized(); }

bool Rigidbody::IsSleeping() const { return !body_ || !body_->isActive(); }
void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}
void Rigidbody::Sleep() {
  if (body_ && !isKinematic) body_->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
