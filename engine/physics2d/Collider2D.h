#pragma once
// 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or above it;
// without one it is a static collider of its own. Shape fields may be changed at any time (an
// edge collider's points every frame): the world rebuilds the shape before the next step or query.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics2d/Physics2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Physics2DWorld;

// Maps a collider's local points (offset and scale applied) into the space of the body it is on.
struct ColliderPlacement2D {
  Vector2 scale{1, 1};
  Vector2 position;  // of the collider's transform, in body space
  float angle = 0;   // radians, collider relative to body
  Vector2 Apply(Vector2 local) const;
  float ScaleRadius(float r) const;
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vector2 offset;
  float density = 1;
  PhysicsMaterial2D sharedMaterial;

  // The body this collider moves with (null for a static collider).
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // True while the collider is part of the world (enabled, on an active object, with a shape).
  bool isInWorld() const { return body_ != nullptr; }
  bool OverlapPoint(Vector2 worldPoint) const;
  // World-space bounding rectangle of the built shape (empty at the transform when none).
  Rect bounds() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Collider2D>& r) {
    r.Field("isTrigger", &Collider2D::isTrigger);
    r.Field("offset", &Collider2D::offset);
    r.Field("density", &Collider2D::density);
    r.Field("sharedMaterial", &Collider2D::sharedMaterial);
  }

 protected:
  // Appends the Box2D shapes of this collider in body space; nothing for a degenerate shape.
  virtual void AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const = 0;
  // Whether the shape fields differ from those last built; and remembering them.
  virtual bool ShapeChanged() const = 0;
  virtual void RememberShape() = 0;

 private:
  friend class Physics2DWorld;
  b2Body* body_ = nullptr;            // the body the fixtures are on
  Rigidbody2D* attached_ = nullptr;   // null: body_ is this collider's own static holder
  std::vector<b2Fixture*> fixtures_;
  bool builtTrigger_ = false;
  Vector2 builtOffset_;
  float builtDensity_ = 1;
  PhysicsMaterial2D builtMaterial_;
  ColliderPlacement2D builtPlace_;
  int builtLayer_ = 0;
  Vector3 holderPos_;                 // static holder: transform pose last applied
  Quaternion holderRot_;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  float edgeRadius = 0;
  static void Reflect(Reflector<BoxCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("size", &BoxCollider2D::size);
    r.Field("edgeRadius", &BoxCollider2D::edgeRadius);
  }

 protected:
  void AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const override;
  bool ShapeChanged() const override { return !(size == builtSize_) || edgeRadius != builtRadius_; }
  void RememberShape() override { builtSize_ = size; builtRadius_ = edgeRadius; }

 private:
  Vector2 builtSize_;
  float builtRadius_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  static void Reflect(Reflector<CircleCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("radius", &CircleCollider2D::radius);
  }

 protected:
  void AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const override;
  bool ShapeChanged() const override { return radius != builtRadius_; }
  void RememberShape() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = 0;
};

// A closed outline; concave outlines are split into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  void SetPoints(std::vector<Vector2> p) { points = std::move(p); }
  static void Reflect(Reflector<PolygonCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("points", &PolygonCollider2D::points);
  }

 protected:
  void AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const override;
  bool ShapeChanged() const override { return points != builtPoints_; }
  void RememberShape() override { builtPoints_ = points; }

 private:
  std::vector<Vector2> builtPoints_;
};

// An open polyline (a drawn stroke, a floor). Points closer together than Box2D can tell apart
// are merged; fewer than two distinct points make no shape.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius = 0;
  void SetPoints(std::vector<Vector2> p) { points = std::move(p); }
  int pointCount() const { return (int)points.size(); }
  static void Reflect(Reflector<EdgeCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("points", &EdgeCollider2D::points);
    r.Field("edgeRadius", &EdgeCollider2D::edgeRadius);
  }

 protected:
  void AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const override;
  bool ShapeChanged() const override { return points != builtPoints_ || edgeRadius != builtRadius_; }
  void RememberShape() override { builtPoints_ = points; builtRadius_ = edgeRadius; }

 private:
  friend class Physics2DWorld;
  // A stroke grows at its end: when the points last built are still the first ones and the radius
  // is the same, appends the segments past them, continuing from `last` (the end of the last built
  // segment, in body space), and returns true. The shapes are those a full build would make.
  bool AppendGrownShapes(const ColliderPlacement2D& place, Vector2 last, std::vector<std::unique_ptr<b2Shape>>& out) const;
  // Remembers the points after AppendGrownShapes, copying only the new ones.
  void RememberGrown() { builtPoints_.insert(builtPoints_.end(), points.begin() + (long)builtPoints_.size(), points.end()); }

  std::vector<Vector2> builtPoints_;
  float builtRadius_ = 0;
};

}  // namespace engine
