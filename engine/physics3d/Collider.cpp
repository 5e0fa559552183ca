/*
 * Builds the Bullet shapes of the 3D colliders and works out where a built shape lies in the
 * world. Each MakeShape turns the authored fields and a world scale into a new shape that the
 * caller owns; except for the plane, a size too small or not finite gives null. The bounds and
 * nearest-point queries let the world sync first, then place shape_ with ShapePose, and each has a
 * fallback for a collider without a shape.
 */
#include "engine/physics3d/Collider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {
namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
constexpr float kMin = 1e-4f;  // below this a dimension makes no shape
}  // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { Engine::Current().Service<PhysicsWorld>().AddCollider(this); }
void Collider::OnDisable() {
  if (auto* w = PhysicsWorld::Find()) w->RemoveCollider(this);
}

// A static or trigger collider has a Bullet object of its own, whose transform is the answer.
// Otherwise the local placement is carried by the body: an unrotated body at (0, 5, 0) with
// localPos_ (1, 0, 0) gives (1, 5, 0).
btTransform Collider::ShapePose() const {
  if (object_) return object_->getWorldTransform();
  btTransform local(btQuaternion(localRot_.x, localRot_.y, localRot_.z, localRot_.w), btVector3(localPos_.x, localPos_.y, localPos_.z));
  if (attached_) {
    Vector3 p = attached_->position();
    Quaternion r = attached_->rotation();
    return btTransform(btQuaternion(r.x, r.y, r.z, r.w), btVector3(p.x, p.y, p.z)) * local;
  }
  return local;
}

Vector3 Collider::boundsMin() const {
  // The sync comes before shape_ is tested, so that the test and the pose both see its result.
  if (auto* w = PhysicsWorld::Find()) w->SyncTransforms();
  if (!shape_) return transform()->position();
  btVector3 lo, hi;
  shape_->getAabb(ShapePose(), lo, hi);
  return {(float)lo.x(), (float)lo.y(), (float)lo.z()};
}

Vector3 Collider::boundsMax() const {
  if (auto* w = PhysicsWorld::Find()) w->SyncTransforms();
  if (!shape_) return transform()->position();
  btVector3 lo, hi;
  shape_->getAabb(ShapePose(), lo, hi);
  return {(float)hi.x(), (float)hi.y(), (float)hi.z()};
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
  if (auto* w = PhysicsWorld::Find()) w->SyncTransforms();
  auto* convex = dynamic_cast<btConvexShape*>(shape_.get());
  // A missing shape and a non-convex one, such as the plane, both make the cast null and give `p`
  // back.
  if (!convex) return p;
  btTransform pose = ShapePose();
  // The distance between the shape and a point (a sphere of no radius).
  btSphereShape point(0);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(convex, &point, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = pose;
  in.m_transformB = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  if (!out.m_hasResult || out.m_distance <= 0) return p;
  // The collector holds the point on the sphere and a normal towards the collider, so going the
  // distance along it lands on the collider's surface: from (0, 3, 0) with normal (0, -1, 0) and
  // distance 2 that is (0, 1, 0).
  btVector3 q = out.m_pointInWorld + out.m_normalOnBInWorld * out.m_distance;
  return {(float)q.x(), (float)q.y(), (float)q.z()};
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 s) const {
  Vector3 h{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
  // NaN compares false with everything, so the size tests alone would let it through. They look at
  // half sizes.
  if (!Finite(h) || h.x < kMin || h.y < kMin || h.z < kMin) return nullptr;
  auto shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
  // Bullet keeps its margin inside the box; a thin box needs a thin margin.
  float m = std::min({0.04f, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f});
  // A half size of 0.02 gives a margin of 0.01 and leaves a core of 0.01, so core plus margin is
  // still the authored size.
  shape->setMargin(m);
  shape->setImplicitShapeDimensions(btVector3(h.x - m, h.y - m, h.z - m));
  return shape;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 s) const {
  // A sphere stays round under uneven scale by taking the largest one: radius 0.5 at scale (1, 3,
  // 2) becomes 1.5.
  float r = std::fabs(radius) * std::max({s.x, s.y, s.z});
  if (!std::isfinite(r) || r < kMin) return nullptr;
  return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 s) const {
  int d = std::clamp(direction, 0, 2);
  float along = d == 0 ? s.x : d == 1 ? s.y : s.z;
  float across = d == 0 ? std::max(s.y, s.z) : d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = std::fabs(radius) * across;
  float h = std::fabs(height) * along;
  if (!std::isfinite(r) || !std::isfinite(h) || r < kMin) return nullptr;
  // Bullet wants the length between the cap centres, not end to end: height 2 with radius 0.5
  // leaves 1. A height under two radii gives 0, which is a plain sphere.
  float cyl = std::max(0.f, h - 2 * r);
  if (d == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
  if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
  return std::make_unique<btCapsuleShape>(r, cyl);
}

// The scale is ignored because an endless plane has no size; it passes through the shape's own
// origin, facing y.
std::unique_ptr<btCollisionShape> PlaneCollider::MakeShape(Vector3) const {
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 s) const {
  if (!convex) {
    static bool warned = false;
    if (!warned) Debug::LogWarning("MeshCollider: only convex meshes are simulated; using the convex hull");
    warned = true;
  }
  auto hull = std::make_unique<btConvexHullShape>();
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  int n = 0;
  for (auto& v : vertices) {
    Vector3 p{v.x * s.x, v.y * s.y, v.z * s.z};
    if (!Finite(p)) continue;
    // Passing false puts off the bounds update, which recalcLocalAabb then does once for all
    // points.
    hull->addPoint(btVector3(p.x, p.y, p.z), false);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    ++n;
  }
  // A hull needs volume: four points not all in one plane, and some size each way.
  if (n < 4 || hi.x - lo.x < kMin || hi.y - lo.y < kMin || hi.z - lo.z < kMin) return nullptr;
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  return hull;
}

}  // namespace engine
