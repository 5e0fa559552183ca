/*
 * Forwards a component's settings, motion and forces to the Box2D body that Physics2DWorld creates
 * on enable and drops on disable. While body_ is null, setters of settings still store their field
 * for AddBody to apply later, whereas velocities and forces are dropped. Angles and angular
 * velocities are degrees here and radians in Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {
namespace {
b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

void Rigidbody2D::OnEnable() { Engine::Current().Service<Physics2DWorld>().AddBody(this); }

// Find, unlike Service in OnEnable, can return null, so disabling with no current engine or world
// does nothing.
void Rigidbody2D::OnDisable() {
  if (auto* w = Physics2DWorld::Find()) w->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  bodyType = t;
  if (auto* w = Physics2DWorld::Find(); w && body_) w->ApplyBodySettings(this);
}
// ApplyBodySettings rescales the inertia with the mass: fixtures weighing 2 with mass set to 6
// give three times their inertia.
void Rigidbody2D::SetMass(float m) {
  mass = m;
  if (auto* w = Physics2DWorld::Find(); w && body_) w->ApplyBodySettings(this);
}
// Recording appliedGravity_ keeps the applied copy in step with the body, which is woken because
// Box2D's setter leaves a sleeping one asleep.
void Rigidbody2D::SetGravityScale(float g) {
  gravityScale = g;
  if (body_) {
    body_->SetGravityScale(g);
    body_->SetAwake(true);
    appliedGravity_ = g;
  }
}
// A changed value also makes the body's current position the new frozenPos_.
void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  constraints = c;
  if (auto* w = Physics2DWorld::Find(); w && body_) w->ApplyBodySettings(this);
}

Vector2 Rigidbody2D::position() const {
  if (body_) return V(body_->GetPosition());
  return Vector2(transform()->position());
}
// Box2D does not wrap the angle, so two full turns can read as 720.
float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
  return transform()->eulerAngles().z;
}
Vector2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : Vector2{}; }
void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!body_) return;
  body_->SetLinearVelocity(B(v));
  if (v.sqrMagnitude() > 0) body_->SetAwake(true);
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0.f; }
void Rigidbody2D::SetAngularVelocity(float d) {
  if (!body_) return;
  body_->SetAngularVelocity(d * Mathf::Deg2Rad);
  if (d != 0) body_->SetAwake(true);
}

// An impulse changes velocity at once, while a force acts over the next step: on mass 2, 10 adds 5
// or, at dt 0.02, 0.1.
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(B(f), true);
  else body_->ApplyForceToCenter(B(f), true);
}
void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 p, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(B(f), B(p), true);
  else body_->ApplyForce(B(f), B(p), true);
}
void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(t, true);
  else body_->ApplyTorque(t, true);
}

// Only stores the target; a non-finite one is ignored and leaves any earlier target in place.
void Rigidbody2D::MovePosition(Vector2 target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
  moveTarget_ = target;
}
void Rigidbody2D::MoveRotation(float deg) {
  if (!std::isfinite(deg)) return;
  rotateTarget_ = deg;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
// Box2D also zeroes the body's velocities and pending forces here.
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}
Vector2 Rigidbody2D::GetPointVelocity(Vector2 p) const {
  return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B(p))) : Vector2{};
}

}  // namespace engine
