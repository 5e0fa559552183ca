#pragma once
// A pin between this object's Rigidbody2D and `connectedBody` (or a fixed point of the world
// when empty). Limits are angles in degrees of this body relative to the connected one, measured
// from their angle when the joint was made; switching `useLimits` takes effect at once.
#include "engine/core/Component.h"
#include "engine/physics2d/Physics2D.h"

class b2RevoluteJoint;

namespace engine {

class Rigidbody2D;

struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
  static void Reflect(Reflector<JointAngleLimits2D>& r) {
    r.Field("min", &JointAngleLimits2D::min);
    r.Field("max", &JointAngleLimits2D::max);
  }
};

struct JointMotor2D {
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 10000;
  static void Reflect(Reflector<JointMotor2D>& r) {
    r.Field("motorSpeed", &JointMotor2D::motorSpeed);
    r.Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
  }
};

class HingeJoint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  Vector2 anchor;           // on this body, local
  Vector2 connectedAnchor;  // on the connected body, local (world point when none)
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;
  bool useLimits = false;
  JointAngleLimits2D limits;
  bool useMotor = false;
  JointMotor2D motor;

  void SetUseLimits(bool on);
  void SetLimits(JointAngleLimits2D l);
  void SetUseMotor(bool on);
  void SetMotor(JointMotor2D m);
  // Angle of this body relative to the connected one, degrees, from the joint's start.
  float jointAngle() const;
  float jointSpeed() const;
  Rigidbody2D* attachedRigidbody() const;
  bool isConnected() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<HingeJoint2D>& r) {
    r.Field("connectedBody", &HingeJoint2D::connectedBody);
    r.Field("anchor", &HingeJoint2D::anchor);
    r.Field("connectedAnchor", &HingeJoint2D::connectedAnchor);
    r.Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor);
    r.Field("enableCollision", &HingeJoint2D::enableCollision);
    r.Field("useLimits", &HingeJoint2D::useLimits);
    r.Field("limits", &HingeJoint2D::limits);
    r.Field("useMotor", &HingeJoint2D::useMotor);
    r.Field("motor", &HingeJoint2D::motor);
  }

 private:
  friend class Physics2DWorld;
  b2RevoluteJoint* joint_ = nullptr;
  Ref<Rigidbody2D> builtConnected_;  // what the joint was made against
  bool builtHadConnected_ = false;    // made against a body (not the world)
  bool builtLimits_ = false, builtMotor_ = false;
  JointAngleLimits2D builtLimitValues_;
  JointMotor2D builtMotorValues_;
  bool wanted_ = false;  // enabled and waiting for its bodies
};

}  // namespace engine
