#pragma once
// A 2D body. Dynamic bodies are moved by the simulation and write their pose back to the
// transform after each step; kinematic and static bodies follow their transform. Setting the
// transform of a dynamic body by code teleports it. The authored fields may be changed at any
// time; they take effect at once when the body exists, otherwise when it is created.
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics2d/Physics2D.h"

class b2Body;

namespace engine {

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;          // linear damping
  float angularDrag = 0.05f;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
  bool simulated = true;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  void SetBodyType(RigidbodyType2D t);
  void SetMass(float m);
  void SetGravityScale(float g);
  void SetConstraints(RigidbodyConstraints2D c);

  // World position and rotation (degrees) of the body.
  Vector2 position() const;
  float rotation() const;
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degPerSec);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to the target during the next step, pushing what is in the way (a kinematic
  // body moved this way shoves dynamic ones instead of passing through them).
  void MovePosition(Vector2 target);
  void MoveRotation(float angleDeg);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  // Velocity of the body at a world point.
  Vector2 GetPointVelocity(Vector2 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Rigidbody2D>& r) {
    r.Field("bodyType", &Rigidbody2D::bodyType);
    r.Field("mass", &Rigidbody2D::mass);
    r.Field("gravityScale", &Rigidbody2D::gravityScale);
    r.Field("drag", &Rigidbody2D::drag);
    r.Field("angularDrag", &Rigidbody2D::angularDrag);
    r.Field("constraints", &Rigidbody2D::constraints);
    r.Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode);
    r.Field("simulated", &Rigidbody2D::simulated);
  }

 private:
  friend class Physics2DWorld;
  b2Body* body_ = nullptr;
  // Values last given to Box2D, to notice fields changed by code.
  RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
  float appliedMass_ = 1, appliedGravity_ = 1, appliedDrag_ = 0, appliedAngularDrag_ = 0.05f;
  RigidbodyConstraints2D appliedConstraints_ = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D appliedCcd_ = CollisionDetectionMode2D::Discrete;
  bool appliedSimulated_ = true;
  // The transform pose the body last matched (written back or read), to notice code moves.
  Vector3 syncedPos_;
  Quaternion syncedRot_;
  float syncedAngle_ = 0;  // the body angle that syncedRot_ stands for, radians
  // A pending MovePosition/MoveRotation, and the velocity to restore after that step.
  std::optional<Vector2> moveTarget_;
  std::optional<float> rotateTarget_;
  bool restoreVelocity_ = false;
  Vector2 savedVelocity_;
  float savedAngular_ = 0;
  Vector2 frozenPos_;  // the held coordinates of a frozen axis
};

}  // namespace engine
