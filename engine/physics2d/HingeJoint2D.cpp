/*
 * Keeps a hinge's settings in its own fields and passes them on through Physics2DWorld. Each
 * setter stores the value first and then calls ApplyJointSettings only when both a world and a
 * joint exist; otherwise the value just stays in the field.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void HingeJoint2D::OnEnable() { Engine::Current().Service<Physics2DWorld>().AddJoint(this); }
void HingeJoint2D::OnDisable() {
  if (auto* w = Physics2DWorld::Find()) w->RemoveJoint(this);
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits = on;
  if (auto* w = Physics2DWorld::Find(); w && joint_) w->ApplyJointSettings(this);
}
void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
  limits = l;
  if (auto* w = Physics2DWorld::Find(); w && joint_) w->ApplyJointSettings(this);
}
void HingeJoint2D::SetUseMotor(bool on) {
  useMotor = on;
  if (auto* w = Physics2DWorld::Find(); w && joint_) w->ApplyJointSettings(this);
}
void HingeJoint2D::SetMotor(JointMotor2D m) {
  motor = m;
  if (auto* w = Physics2DWorld::Find(); w && joint_) w->ApplyJointSettings(this);
}
// Box2D reports radians, so the angle and the speed are converted to degrees; without a joint both
// read 0.
float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * Mathf::Rad2Deg : 0.f; }
float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * Mathf::Rad2Deg : 0.f; }
Rigidbody2D* HingeJoint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

}  // namespace engine
