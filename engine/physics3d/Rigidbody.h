#pragma once
// A 3D body. Dynamic bodies are simulated and write their pose back to the transform after each
// step; kinematic bodies follow their transform (or MovePosition) and push dynamic ones. Setting
// the transform of a dynamic body by code teleports it. The body's origin is its transform's.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"

class btRigidBody;
class btCompoundShape;
class btMotionState;

namespace engine {

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  bool detectCollisions = true;

  Rigidbody();
  ~Rigidbody() override;  // out of line: the Bullet types are complete only there

  void SetKinematic(bool on);
  void SetUseGravity(bool on);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 v);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float force, Vector3 center, float radius, float upwards = 0, ForceMode mode = ForceMode::Force);
  // Moves the body to the target during the next step, pushing what is in the way.
  void MovePosition(Vector3 target);
  void MoveRotation(Quaternion target);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Rigidbody>& r) {
    r.Field("mass", &Rigidbody::mass);
    r.Field("drag", &Rigidbody::drag);
    r.Field("angularDrag", &Rigidbody::angularDrag);
    r.Field("useGravity", &Rigidbody::useGravity);
    r.Field("isKinematic", &Rigidbody::isKinematic);
    r.Field("constraints", &Rigidbody::constraints);
    r.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    r.Field("detectCollisions", &Rigidbody::detectCollisions);
  }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btMotionState> motion_;
  std::unique_ptr<btCollisionShape> empty_;  // the shape of a body with no solid collider
  PhysicsEntry entry_;
  std::vector<Collider*> solids_;  // in the order of the compound's children
  bool shapeDirty_ = true;
  bool inWorld_ = false;
  // Values last given to Bullet.
  float appliedMass_ = -1, appliedDrag_ = -1, appliedAngularDrag_ = -1;
  bool appliedGravity_ = true, appliedKinematic_ = false, appliedDetect_ = true;
  RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode appliedCcd_ = CollisionDetectionMode::Discrete;
  Vector3 syncedPos_;
  Quaternion syncedRot_;
  std::optional<Vector3> moveTarget_;
  std::optional<Quaternion> rotateTarget_;
  bool kinematicMove_ = false;  // the last step moved the kinematic body by MovePosition/MoveRotation
  Vector3 preStepVelocity_;
};

}  // namespace engine

