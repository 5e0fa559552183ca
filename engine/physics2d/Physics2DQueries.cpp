// Point, circle and ray queries against the 2D world, brought up to date first.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DInternal.h"

namespace engine {

using namespace physics2d;

namespace {

// Gathers broad-phase candidates only: their boxes overlap, their shapes may not. Returning true
// keeps the query going, and a fixture with several children can be reported more than once.
struct AabbQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

// The unsigned cast makes the shift fill with zeros, so bit 31 of a negative mask reads correctly.
// With DefaultRaycastLayers (~4), layer 2 shifts down to a 0 bit and is refused, while layer 3
// gives 1.
bool InMask(const Collider2D* c, int mask) { return (static_cast<uint32_t>(mask) >> (c->gameObject()->layer & 31)) & 1u; }

bool HitsTriggers() {
  Engine* e = Engine::CurrentOrNull();
  return !e || e->settings.GetBool("physics2d.queriesHitTriggers", true);
}

// Nearest to a camera looking down +z first, then by creation.
void SortByDepth(std::vector<Collider2D*>& v) {
  std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return a->GetInstanceID() < b->GetInstanceID();
  });
}

// The colliders with a fixture in `box` that is in `mask` (a sensor only when queries hit
// triggers) and passes `touches`, each once, nearest first.
template <class Touches>
std::vector<Collider2D*> CollidersIn(b2World& world, const b2AABB& box, int mask, Touches touches) {
  AabbQuery q;
  world.QueryAABB(&q, box);
  bool triggers = HitsTriggers();
  std::vector<Collider2D*> out;
  for (b2Fixture* f : q.found) {
    Collider2D* c = ColliderOf(f);
    if (!c || !InMask(c, mask) || (f->IsSensor() && !triggers)) continue;
    // Only accepted colliders are skipped, so one whose first fixture fails `touches` still gets a
    // chance with its next.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (touches(f)) out.push_back(c);
  }
  SortByDepth(out);
  return out;
}

}  // namespace

std::vector<Collider2D*> Physics2DWorld::OverlapPointAll(Vector2 p, int mask) {
  SyncTransforms();
  b2AABB box;
  // The small margin only gives the broad phase a box with some area; TestPoint then decides on
  // the exact point. Box2D answers false there for edge and chain shapes, so those are never found
  // by point.
  box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
  box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
  return CollidersIn(*world_, box, mask, [&](b2Fixture* f) { return f->TestPoint(B(p)); });
}

std::vector<Collider2D*> Physics2DWorld::OverlapCircleAll(Vector2 center, float radius, int mask) {
  SyncTransforms();
  // Written as a negated comparison so that NaN is refused along with negative radii. Zero passes
  // and is raised to 1e-5 below.
  if (!(radius >= 0) || !std::isfinite(radius)) return {};
  b2CircleShape circle;
  circle.m_p = {0, 0};
  circle.m_radius = std::max(radius, 1e-5f);
  b2Transform xf({center.x, center.y}, b2Rot(0));
  b2AABB box;
  box.lowerBound = {center.x - circle.m_radius, center.y - circle.m_radius};
  box.upperBound = {center.x + circle.m_radius, center.y + circle.m_radius};
  return CollidersIn(*world_, box, mask, [&](b2Fixture* f) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
      if (b2TestOverlap(&circle, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) return true;
    return false;
  });
}

std::vector<RaycastHit2D> Physics2DWorld::RaycastAll(Vector2 origin, Vector2 dir, float distance, int mask) {
  std::vector<RaycastHit2D> out;
  // Infinity is a valid distance and passes; NaN and negative values give an empty result.
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !(distance >= 0)) return out;
  // The point test first: it also gives the colliders a ray starts inside of, which Box2D's ray
  // cast would miss.
  std::vector<Collider2D*> inside = OverlapPointAll(origin, mask);
  Vector2 n = dir.normalized();
  // Distance and fraction keep their default of 0, which also stops the cast below from replacing
  // these hits.
  for (auto* c : inside) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -n;
    out.push_back(h);
  }
  // Besides answering the point-only case, this keeps a zero-length segment from reaching Box2D's
  // ray cast, which asserts on one.
  if (n.sqrMagnitude() == 0 || distance == 0) return out;
  // A long finite cast stands in for an infinite one (levels are tens of units across).
  float len = std::min(distance, 1e4f);
  struct Cast : b2RayCastCallback {
    std::vector<RaycastHit2D>* out;
    int mask;
    bool triggers;
    float len;
    // Returning -1 skips the fixture; returning 1 carries on without shortening the ray, so
    // farther colliders are still reported. Box2D reports fixtures in no order of distance.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !InMask(c, mask) || (f->IsSensor() && !triggers)) return -1;
      for (auto& h : *out)
        if (h.collider == c) {
          // Keeps the nearest crossing per collider: with `len` 10, fractions 0.5 then 0.2 give
          // distances 5 then 2, and the second replaces the first. The fraction is of `len`, which
          // is at most 1e4, even if the caller asked for more.
          if (fraction * len < h.distance) {
            h.point = V(point);
            h.normal = V(normal);
            h.distance = fraction * len;
            h.fraction = fraction;
          }
          return 1;
        }
      RaycastHit2D h;
      h.collider = c;
      h.point = V(point);
      h.normal = V(normal);
      h.distance = fraction * len;
      h.fraction = fraction;
      out->push_back(h);
      return 1;
    }
  } cast;
  cast.out = &out;
  cast.mask = mask;
  cast.triggers = HitsTriggers();
  cast.len = len;
  world_->RayCast(&cast, B(origin), B(origin + n * len));
  // Equal distances fall back to instance ID, so several colliders around the origin, all at 0,
  // end up in ID order rather than by z.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  return out;
}

RaycastHit2D Physics2DWorld::Raycast(Vector2 origin, Vector2 dir, float distance, int mask) {
  // Runs the full cast and sort, then keeps the front. A miss gives a default hit, which tests
  // false.
  auto all = RaycastAll(origin, dir, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}
}  // namespace engine
