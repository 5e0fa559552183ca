/*
 * Creates the Bullet constraint behind each kind of joint and keeps its limits, motor and anchors
 * in step with the authored fields. Enabling or disabling a joint adds it to or removes it from
 * the physics world. Make picks the constraint type from the two bodies and their joint frames;
 * SettingsChanged compares the fields with the built copies, and ApplySettings pushes them to
 * Bullet and refreshes those copies. The casts in ApplySettings rely on the constraint being the
 * type that the same class's Make returns.
 */
#include "engine/physics3d/Joints.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::OnEnable() { Engine::Current().Service<PhysicsWorld>().AddJoint(this); }
void Joint::OnDisable() {
  if (auto* w = PhysicsWorld::Find()) w->RemoveJoint(this);
}
Rigidbody* Joint::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

// ---------------------------------------------------------------------------------------------
// Bullet's hinge turns about the frames' z axis; ours about x.
static btTransform XToZ(const btTransform& f) { return f * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI)); }

// A quarter turn about y carries z onto x, so Bullet's hinge axis falls on the joint's axis. Both
// frames need the same turn, or the hinge would not start at angle 0.
std::unique_ptr<btTypedConstraint> HingeJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) {
  return std::make_unique<btHingeConstraint>(a, b, XToZ(inA), XToZ(inB));
}

bool HingeJoint::SettingsChanged() const {
  return useLimits != builtLimits_ || useMotor != builtMotor_ || limits.min != builtLimitValues_.min || limits.max != builtLimitValues_.max ||
         motor.targetVelocity != builtMotorValues_.targetVelocity || motor.force != builtMotorValues_.force;
}

void HingeJoint::ApplySettings() {
  auto* h = static_cast<btHingeConstraint*>(constraint());
  if (!h) return;
  // The limits may be given in either order: min 45 and max -45 act as -45 to 45.
  if (useLimits) h->setLimit(std::min(limits.min, limits.max) * SIMD_RADS_PER_DEG, std::max(limits.min, limits.max) * SIMD_RADS_PER_DEG);
  else h->setLimit(1, -1);  // a lower bound above the upper one frees the hinge
  float dt = Engine::Current().time.fixedDeltaTime;
  // Bullet takes the motor's strength as an impulse per step, hence force times step length: a
  // force of 100 at a step of 0.02 allows 2. A negative force counts as 0.
  h->enableAngularMotor(useMotor, motor.targetVelocity * SIMD_RADS_PER_DEG, std::max(motor.force, 0.f) * dt);
  builtLimits_ = useLimits;
  builtLimitValues_ = limits;
  builtMotor_ = useMotor;
  builtMotorValues_ = motor;
}

void HingeJoint::SetUseLimits(bool on) {
  useLimits = on;
  // Without a constraint only the field is stored. With one, both bodies are woken, since sleeping
  // bodies would not react to the new limits.
  if (constraint()) {
    ApplySettings();
    constraint()->getRigidBodyA().activate(true);
    constraint()->getRigidBodyB().activate(true);
  }
}

float HingeJoint::angle() const {
  auto* h = static_cast<btHingeConstraint*>(constraint());
  return h ? (float)h->getHingeAngle() * SIMD_DEGS_PER_RAD : 0.f;
}

// ---------------------------------------------------------------------------------------------
std::unique_ptr<btTypedConstraint> CharacterJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) {
  // The flag decides which constraint type is made, so it is recorded here and not in
  // ApplySettings; NeedsRebuild compares against it.
  builtLimits_ = useLimits;
  if (!useLimits) return std::make_unique<btPoint2PointConstraint>(a, b, inA.getOrigin(), inB.getOrigin());
  return std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
}

bool CharacterJoint::SettingsChanged() const {
  // With limits off the constraint is a bare ball joint that has no angles to update.
  return useLimits && (twistLimit != builtTwist_ || swing1Limit != builtSwing1_ || swing2Limit != builtSwing2_);
}

void CharacterJoint::ApplySettings() {
  builtTwist_ = twistLimit;
  builtSwing1_ = swing1Limit;
  builtSwing2_ = swing2Limit;
  if (!useLimits) return;
  // This cast holds only if the constraint was made with limits on, so after useLimits is switched
  // on the joint must be rebuilt before settings are applied.
  auto* c = static_cast<btConeTwistConstraint*>(constraint());
  if (!c) return;
  // The limits are half-angles, so the sign is dropped, and the range is held inside 0.5 to 179
  // degrees: -40 becomes 40, and 0 becomes 0.5.
  auto span = [](float deg) { return std::clamp(std::fabs(deg), 0.5f, 179.f) * SIMD_RADS_PER_DEG; };
  c->setLimit(span(swing1Limit), span(swing2Limit), span(twistLimit));
}

// ---------------------------------------------------------------------------------------------
namespace {
btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
// A point given in a transform's space, in the frame of the body on that transform (whose origin
// and rotation are the transform's; the scale stays in the point).
Vector3 InBodyFrame(Transform* t, Vector3 local) { return Quaternion::Inverse(t->rotation()) * (t->TransformPoint(local) - t->position()); }
}  // namespace

std::unique_ptr<btTypedConstraint> ChainJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) {
  // A value outside the useful stiffness range makes SettingsChanged report a change, so the new
  // constraint gets its anchors and stiffness.
  builtStiffness_ = -1;
  return std::make_unique<btPoint2PointConstraint>(a, b, inA.getOrigin(), inB.getOrigin());
}

bool ChainJoint::SettingsChanged() const {
  return !(anchor == builtAnchor_) || !(connectedAnchor == builtConnectedAnchor_) || stiffness != builtStiffness_;
}

void ChainJoint::ApplySettings() {
  builtAnchor_ = anchor;
  builtConnectedAnchor_ = connectedAnchor;
  builtStiffness_ = stiffness;
  auto* p = static_cast<btPoint2PointConstraint*>(constraint());
  if (!p) return;
  Rigidbody* other = connectedBody.get();
  p->setPivotA(B(InBodyFrame(transform(), anchor)));
  // With no connected body the anchor is already in world space and is used as it stands.
  p->setPivotB(B(other ? InBodyFrame(other->transform(), connectedAnchor) : connectedAnchor));
  // The parameter is the share of the gap corrected per step; a stiffness of 0 is raised to 0.01
  // and 3 is cut to 1.
  p->setParam(BT_CONSTRAINT_ERP, std::clamp(stiffness, 0.01f, 1.f));
}

// ---------------------------------------------------------------------------------------------
std::unique_ptr<btTypedConstraint> FixedJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) {
  return std::make_unique<btFixedConstraint>(a, b, inA, inB);
}

}  // namespace engine
