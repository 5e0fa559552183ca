#pragma once
// Joints between this object's Rigidbody and `connectedBody` (or a fixed point of the world when
// empty), for ragdolls and chains. Anchors and axes are in this object's local space; the
// connected anchor is worked out from the bodies' poses when the joint is made, unless
// `autoConfigureConnectedAnchor` is off. Limits are degrees from the pose the joint was made in
// and may be switched on and off at run time.
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics3d/Physics.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class Rigidbody;
class PhysicsWorld;

struct JointLimits {
  float min = -45;
  float max = 45;
  static void Reflect(Reflector<JointLimits>& r) {
    r.Field("min", &JointLimits::min);
    r.Field("max", &JointLimits::max);
  }
};

struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;
  static void Reflect(Reflector<JointMotor>& r) {
    r.Field("targetVelocity", &JointMotor::targetVelocity);
    r.Field("force", &JointMotor::force);
  }
};

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor;
  Vector3 axis{1, 0, 0};
  Vector3 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  Joint();
  ~Joint() override;  // out of line: the Bullet types are complete only there

  bool isConnected() const { return constraint_ != nullptr; }
  Rigidbody* attachedRigidbody() const;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Joint>& r) {
    r.Field("connectedBody", &Joint::connectedBody);
    r.Field("anchor", &Joint::anchor);
    r.Field("axis", &Joint::axis);
    r.Field("connectedAnchor", &Joint::connectedAnchor);
    r.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
    r.Field("enableCollision", &Joint::enableCollision);
  }

 protected:
  // Makes the constraint for frames whose x axis is the joint's axis.
  virtual std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) = 0;
  // Whether the limit or motor fields changed since last applied; applying them.
  virtual bool SettingsChanged() const { return false; }
  virtual bool NeedsRebuild() const { return false; }
  virtual void ApplySettings() {}
  btTypedConstraint* constraint() const { return constraint_.get(); }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btTypedConstraint> constraint_;
  Ref<Rigidbody> builtConnected_;
  bool builtHadConnected_ = false;
  bool wanted_ = false;
};

// Turns about `axis`.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  JointMotor motor;
  void SetUseLimits(bool on);
  float angle() const;  // degrees from the starting pose

  static void Reflect(Reflector<HingeJoint>& r) {
    r.Base<Joint>();
    r.Field("useLimits", &HingeJoint::useLimits);
    r.Field("limits", &HingeJoint::limits);
    r.Field("useMotor", &HingeJoint::useMotor);
    r.Field("motor", &HingeJoint::motor);
  }

 protected:
  std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) override;
  bool SettingsChanged() const override;
  void ApplySettings() override;

 private:
  bool builtLimits_ = false, builtMotor_ = false;
  JointLimits builtLimitValues_;
  JointMotor builtMotorValues_;
};

// A ball joint: twists about `axis` and swings about the two axes across it, within limits
// while `useLimits` is on, freely when it is off.
class CharacterJoint : public Joint {
 public:
  bool useLimits = true;
  float twistLimit = 20;   // degrees either way about the axis
  float swing1Limit = 40;  // degrees
  float swing2Limit = 40;
  void SetUseLimits(bool on) { useLimits = on; }

  static void Reflect(Reflector<CharacterJoint>& r) {
    r.Base<Joint>();
    r.Field("useLimits", &CharacterJoint::useLimits);
    r.Field("twistLimit", &CharacterJoint::twistLimit);
    r.Field("swing1Limit", &CharacterJoint::swing1Limit);
    r.Field("swing2Limit", &CharacterJoint::swing2Limit);
  }

 protected:
  std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) override;
  bool NeedsRebuild() const override { return useLimits != builtLimits_; }
  bool SettingsChanged() const override;
  void ApplySettings() override;

 private:
  bool builtLimits_ = true;
  float builtTwist_ = 0, builtSwing1_ = 0, builtSwing2_ = 0;
};

// A ball joint between two links of a chain (a rope). Both anchors are given explicitly, this
// one in this object's space and `connectedAnchor` in the connected body's (in the world when
// there is none), and they may change at any time: a reel that lengthens or shortens a rope moves
// its joints' anchors without rebuilding them. `stiffness` is how hard the joint pulls its two
// anchors back together: the fraction of their gap closed in each step (up to 1 holds a long chain
// tighter, lower values let it stretch and bounce).
class ChainJoint : public Joint {
 public:
  float stiffness = 0.5f;

  ChainJoint() { autoConfigureConnectedAnchor = false; }

  static void Reflect(Reflector<ChainJoint>& r) {
    r.Base<Joint>();
    r.Field("stiffness", &ChainJoint::stiffness);
  }

 protected:
  std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) override;
  bool SettingsChanged() const override;
  void ApplySettings() override;

 private:
  float builtStiffness_ = -1;
  Vector3 builtAnchor_, builtConnectedAnchor_;
};

// Holds the two bodies together as one.
class FixedJoint : public Joint {
 public:
  static void Reflect(Reflector<FixedJoint>& r) { r.Base<Joint>(); }

 protected:
  std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB) override;
};

}  // namespace engine
