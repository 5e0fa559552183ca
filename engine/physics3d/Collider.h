#pragma once
// 3D colliders. Solid colliders belong to the nearest enabled Rigidbody on their object or above
// it (several make one compound body); without one they are static. Trigger colliders are
// volumes of their own that follow their body or transform. Shape fields may change at any time:
// the world rebuilds the shape before the next step or query.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics3d/Physics.h"

class btCollisionShape;
class btCollisionObject;
class btTransform;

namespace engine {

class PhysicsWorld;

// What a Bullet collision object stands for; its user pointer points here.
struct PhysicsEntry {
  Rigidbody* body = nullptr;       // set for a body's own object, and for colliders on a body
  Collider* collider = nullptr;    // set for a static or trigger collider's object
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;            // a non-kinematic body
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center;
  PhysicMaterial sharedMaterial;

  Collider();
  ~Collider() override;  // out of line: the Bullet types are complete only there

  Rigidbody* attachedRigidbody() const { return attached_; }
  bool isInWorld() const { return inWorld_; }
  // World-space bounds of the built shape (a point at the transform when there is none).
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
  // The point of this collider nearest to `p` (p itself when inside).
  Vector3 ClosestPoint(Vector3 p) const;

  void OnEnable() override;
  void OnDisable() override;
  // A collider that is never part of a body, whatever body is above it (a plane).
  virtual bool alwaysStatic() const { return false; }

  static void Reflect(Reflector<Collider>& r) {
    r.Field("isTrigger", &Collider::isTrigger);
    r.Field("center", &Collider::center);
    r.Field("sharedMaterial", &Collider::sharedMaterial);
  }

 protected:
  // The Bullet shape for this collider at world scale `scale` (center not included); null for a
  // degenerate shape.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
  virtual bool ShapeChanged() const = 0;
  virtual void RememberShape() = 0;

 private:
  friend class PhysicsWorld;
  btTransform ShapePose() const;  // where the built shape is in the world now
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // static or trigger object
  PhysicsEntry entry_;
  Rigidbody* attached_ = nullptr;
  bool inWorld_ = false;
  bool builtTrigger_ = false;
  Vector3 builtCenter_;
  Vector3 builtScale_{1, 1, 1};
  PhysicMaterial builtMaterial_;
  Vector3 localPos_;            // placement in the body's frame (center included)
  Quaternion localRot_;
  Vector3 objectPos_;           // static object: transform pose last applied
  Quaternion objectRot_;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  static void Reflect(Reflector<BoxCollider>& r) {
    r.Base<Collider>();
    r.Field("size", &BoxCollider::size);
  }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool ShapeChanged() const override { return !(size == built_); }
  void RememberShape() override { built_ = size; }

 private:
  Vector3 built_;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Reflect(Reflector<SphereCollider>& r) {
    r.Base<Collider>();
    r.Field("radius", &SphereCollider::radius);
  }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool ShapeChanged() const override { return radius != built_; }
  void RememberShape() override { built_ = radius; }

 private:
  float built_ = 0;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;    // end to end, caps included
  int direction = 1;   // axis: 0 x, 1 y, 2 z
  static void Reflect(Reflector<CapsuleCollider>& r) {
    r.Base<Collider>();
    r.Field("radius", &CapsuleCollider::radius);
    r.Field("height", &CapsuleCollider::height);
    r.Field("direction", &CapsuleCollider::direction);
  }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool ShapeChanged() const override { return radius != builtR_ || height != builtH_ || direction != builtD_; }
  void RememberShape() override { builtR_ = radius; builtH_ = height; builtD_ = direction; }

 private:
  float builtR_ = 0, builtH_ = 0;
  int builtD_ = 1;
};

// An endless flat surface through the object's position (plus `center`), facing the object's up:
// ground or a leaning board that bodies lie on. Always static, even under an object with a body.
// Bodies resting on it cost much less than on a box (no general convex test per contact).
class PlaneCollider : public Collider {
 public:
  bool alwaysStatic() const override { return true; }
  static void Reflect(Reflector<PlaneCollider>& r) { r.Base<Collider>(); }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool ShapeChanged() const override { return false; }
  void RememberShape() override {}
};

// The convex hull of a point set (a primitive mesh's vertices).
class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;
  bool convex = true;  // only convex hulls are simulated; a concave mesh is used by its hull
  void SetVertices(std::vector<Vector3> v) { vertices = std::move(v); }
  static void Reflect(Reflector<MeshCollider>& r) {
    r.Base<Collider>();
    r.Field("vertices", &MeshCollider::vertices);
    r.Field("convex", &MeshCollider::convex);
  }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool ShapeChanged() const override { return vertices != built_; }
  void RememberShape() override { built_ = vertices; }

 private:
  std::vector<Vector3> built_;
};

}  // namespace engine
