// Ray casts and sphere overlaps against the 3D world, brought up to date first.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/PhysicsInternal.h"

namespace engine {

using namespace physics3d;

namespace {
// The layer wraps to 0 to 31 so that the shift stays in range. With DefaultRaycastLayers, where
// bit 2 alone is clear, a collider on layer 2 gives 0 and is passed over, while one on layer 3
// gives 1.
bool InMask(const Collider* c, int mask) { return (static_cast<uint32_t>(mask) >> (c->gameObject()->layer & 31)) & 1u; }
bool HitsTriggers() {
  Engine* e = Engine::CurrentOrNull();
  return !e || e->settings.GetBool("physics.queriesHitTriggers", true);
}
}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 dir, float maxDistance, int mask) {
  std::vector<RaycastHit> out;
  Vector3 n = dir.normalized();
  // A direction that normalizes to zero leaves no ray to cast. Written as !(maxDistance > 0), the
  // distance test turns away NaN as well as zero and negative values.
  if (n.sqrMagnitude() == 0 || !(maxDistance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return out;
  SyncTransforms();
  if (aabbsDirty_) {
    world_->updateAabbs();
    aabbsDirty_ = false;
  }
  // The default distance is infinite, which would put the end of the ray at infinity, so the cast
  // stops at 10000 metres.
  float len = std::min(maxDistance, 1e4f);
  struct Cast : btCollisionWorld::RayResultCallback {
    PhysicsWorld* w;
    std::vector<RaycastHit>* out;
    int mask;
    bool triggers;
    float len;
    // Objects are dropped here for having no entry or for being unwanted triggers. The layer mask
    // waits for addSingleResult, because colliders of one body can be on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return e && (triggers || !e->trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = w->ColliderAt(r.m_collisionObject, child);
      // The closest fraction is left as it was, so Bullet does not shorten the ray and colliders
      // behind this one are still reported.
      if (!c || !InMask(c, mask)) return m_closestHitFraction;
      btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      float d = (float)r.m_hitFraction * len;
      // A mesh or a body of several shapes can report the same collider more than once; the
      // nearest hit is kept.
      for (auto& h : *out)
        if (h.collider == c) {
          if (d < h.distance) {
            h.distance = d;
            h.normal = V(normal).normalized();
          }
          return m_closestHitFraction;
        }
      RaycastHit h;
      h.collider = c;
      h.distance = d;
      h.normal = V(normal).normalized();
      out->push_back(h);
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;  // keep going: every hit is wanted
    }
  } cast;
  cast.w = this;
  cast.out = &out;
  cast.mask = mask;
  cast.triggers = HitsTriggers();
  cast.len = len;
  world_->rayTest(B(origin), B(origin + n * len), cast);
  for (auto& h : out) h.point = origin + n * h.distance;
  // Hits arrive in Bullet's own order. Equal distances fall back to instance ids, which keeps the
  // result repeatable.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int mask) {
  std::vector<Collider*> out;
  if (!(radius >= 0) || !std::isfinite(radius)) return out;
  SyncTransforms();
  if (aabbsDirty_) {
    world_->updateAabbs();
    aabbsDirty_ = false;
  }
  // A radius of 0 is accepted and becomes a tiny sphere, in effect a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(Pose(center, Quaternion::identity()));
  struct Contacts : btCollisionWorld::ContactResultCallback {
    PhysicsWorld* w;
    std::vector<Collider*>* out;
    int mask;
    bool triggers;
    const btCollisionObject* probe;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return e && (triggers || !e->trigger);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0, const btCollisionObjectWrapper* w1, int,
                             int i1) override {
      // Bullet also reports points that are near but still apart, with a positive distance;
      // surfaces that just touch (0) count as overlapping.
      if (cp.getDistance() > 0) return 0;
      // The probe can come as either side of the pair, and the child index has to be taken from
      // the side that is not the probe.
      bool first = w0->getCollisionObject() == probe;
      const btCollisionObject* other = first ? w1->getCollisionObject() : w0->getCollisionObject();
      Collider* c = w->ColliderAt(other, first ? i1 : i0);
      if (c && InMask(c, mask) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
      return 0;
    }
  } cb;
  cb.w = this;
  cb.out = &out;
  cb.mask = mask;
  cb.triggers = HitsTriggers();
  cb.probe = &probe;
  world_->contactTest(&probe, cb);
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}
}  // namespace engine
