/*
 * Turns the colliders' local fields into Box2D shapes in body space. Each AppendShapes places its
 * geometry with ColliderPlacement2D, drops or refuses degenerate input and appends what is left to
 * the caller's list, so a shape that cannot be built simply adds nothing. Closed outlines are
 * cleaned, turned counter-clockwise and then either used whole or cut into triangles; open ones
 * become separate segments, and a growing one can get only its new segments. Enabling and
 * disabling register the collider with Physics2DWorld, while OverlapPoint and bounds read the
 * fixtures held in fixtures_.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {
namespace {

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops points that Box2D would weld together, keeping the outline's order.
std::vector<Vector2> Distinct(const std::vector<Vector2>& in, bool closed) {
  // Squared, to match sqrMagnitude(): a point must lie more than twice b2_linearSlop from the last
  // one kept.
  const float minSq = 4.f * b2_linearSlop * b2_linearSlop;
  std::vector<Vector2> out;
  for (auto& p : in) {
    // A NaN distance compares false below and would let the point through, so non-finite points go
    // first.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && (p - out.back()).sqrMagnitude() <= minSq) continue;
    out.push_back(p);
  }
  // The end of a closed outline also meets its start, so trailing points too near the first are
  // dropped; the first point itself stays.
  if (closed)
    while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= minSq) out.pop_back();
  return out;
}

// Shoelace formula: positive for counter-clockwise outlines, negative for clockwise ones. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Splits a simple counter-clockwise outline into triangles by ear clipping. Box2D takes only
// convex pieces; a self-crossing outline yields whatever ears it has.
std::vector<std::array<Vector2, 3>> Triangulate(std::vector<Vector2> p) {
  std::vector<std::array<Vector2, 3>> tris;
  size_t guard = 0;
  // Each pass removes one corner or stops, so a convex four-point outline gives one ear here and
  // its last triangle after the loop.
  while (p.size() > 3 && guard++ < 10000) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;
      bool ear = true;
      for (size_t k = 0; k < n && ear; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        if (InTriangle(p[k], a, b, c)) ear = false;
      }
      if (!ear) continue;
      tris.push_back({a, b, c});
      p.erase(p.begin() + (long)i);
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  if (p.size() == 3) tris.push_back({p[0], p[1], p[2]});
  return tris;
}

// A convex polygon from points, or nothing when Box2D could not make a proper one of them.
void AddPolygon(const Vector2* pts, int n, float radius, std::vector<std::unique_ptr<b2Shape>>& out) {
  if (n < 3 || n > b2_maxPolygonVertices) return;
  std::vector<Vector2> v(pts, pts + n);
  if (std::fabs(SignedArea(v)) < 1e-5f) return;  // Box2D cannot hull a sliver
  b2Vec2 bv[b2_maxPolygonVertices];
  for (int i = 0; i < n; ++i) bv[i] = B(pts[i]);
  auto s = std::make_unique<b2PolygonShape>();
  s->Set(bv, n);
  s->m_radius = std::max(b2_polygonRadius, radius);
  out.push_back(std::move(s));
}

}  // namespace

// Scales, then rotates, then moves; the order matters. With scale (2,1), a quarter turn and
// position (5,0), local (1,0) becomes (2,0), then (0,2), then (5,2).
Vector2 ColliderPlacement2D::Apply(Vector2 local) const {
  Vector2 s{local.x * scale.x, local.y * scale.y};
  float c = std::cos(angle), sn = std::sin(angle);
  return {position.x + s.x * c - s.y * sn, position.y + s.x * sn + s.y * c};
}

float ColliderPlacement2D::ScaleRadius(float r) const { return r * std::max(std::fabs(scale.x), std::fabs(scale.y)); }

// ---------------------------------------------------------------------------------------------
void Collider2D::OnEnable() { Engine::Current().Service<Physics2DWorld>().AddCollider(this); }

void Collider2D::OnDisable() {
  if (auto* w = Physics2DWorld::Find()) w->RemoveCollider(this);
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  if (auto* w = Physics2DWorld::Find()) w->SyncTransforms();
  for (auto* f : fixtures_)
    if (f->TestPoint(B(p))) return true;
  return false;
}

Rect Collider2D::bounds() const {
  if (fixtures_.empty()) {
    Vector3 p = transform()->position();
    return {p.x, p.y, 0, 0};
  }
  b2AABB box;
  box.lowerBound.Set(0, 0);
  box.upperBound.Set(0, 0);
  // The first box replaces the zero one; combining with it would stretch the result to the world
  // origin.
  bool first = true;
  for (auto* f : fixtures_)
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      if (first) box = a;
      else box.Combine(a);
      first = false;
    }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

void BoxCollider2D::AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const {
  Vector2 h{size.x * 0.5f, size.y * 0.5f};
  // Written as !(x > y) so that NaN sizes are refused too; fabs lets mirrored scales through.
  if (!(std::fabs(h.x * place.scale.x) > b2_linearSlop) || !(std::fabs(h.y * place.scale.y) > b2_linearSlop)) return;
  Vector2 pts[4] = {place.Apply(offset + Vector2{-h.x, -h.y}), place.Apply(offset + Vector2{h.x, -h.y}), place.Apply(offset + Vector2{h.x, h.y}),
                    place.Apply(offset + Vector2{-h.x, h.y})};
  AddPolygon(pts, 4, edgeRadius, out);
}

void CircleCollider2D::AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const {
  float r = place.ScaleRadius(radius);
  if (!(r > 0) || !std::isfinite(r)) return;
  auto s = std::make_unique<b2CircleShape>();
  s->m_p = B(place.Apply(offset));
  s->m_radius = r;
  out.push_back(std::move(s));
}

void PolygonCollider2D::AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const {
  std::vector<Vector2> pts;
  pts.reserve(points.size());
  for (auto& p : points) pts.push_back(place.Apply(p + offset));
  // Filtered after placement, because Box2D's tolerance applies to the scaled points.
  pts = Distinct(pts, true);
  if (pts.size() < 3) return;
  // A clockwise outline or a scale mirrored on one axis can give a negative area; IsConvex and
  // Triangulate both read left turns as convex, so the order is reversed.
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if ((int)pts.size() <= b2_maxPolygonVertices && IsConvex(pts)) {
    AddPolygon(pts.data(), (int)pts.size(), 0, out);
    return;
  }
  for (auto& t : Triangulate(pts)) AddPolygon(t.data(), 3, 0, out);
}

namespace {

// Two-sided segments between consecutive points: Box2D's chains are one-sided, and a stroke or a
// floor must block (and be touched) from both sides.
void AddSegments(const std::vector<Vector2>& pts, float radius, std::vector<std::unique_ptr<b2Shape>>& out) {
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    auto s = std::make_unique<b2EdgeShape>();
    s->SetTwoSided(B(pts[i]), B(pts[i + 1]));
    s->m_radius = radius;
    out.push_back(std::move(s));
  }
}

}  // namespace

void EdgeCollider2D::AppendShapes(const ColliderPlacement2D& place, std::vector<std::unique_ptr<b2Shape>>& out) const {
  std::vector<Vector2> pts;
  pts.reserve(points.size());
  for (auto& p : points) pts.push_back(place.Apply(p + offset));
  AddSegments(Distinct(pts, false), std::max(b2_polygonRadius, place.ScaleRadius(edgeRadius)), out);
}

bool EdgeCollider2D::AppendGrownShapes(const ColliderPlacement2D& place, Vector2 last, std::vector<std::unique_ptr<b2Shape>>& out) const {
  const size_t built = builtPoints_.size();
  // The size test comes before std::equal, which reads as many elements of points as builtPoints_
  // holds. Offset and placement are not compared, so the caller must use this only while both are
  // unchanged.
  if (edgeRadius != builtRadius_ || points.size() < built || !std::equal(builtPoints_.begin(), builtPoints_.end(), points.begin()))
    return false;
  // The new points go through the same filter as a full build, which compares each point with
  // the last one kept: that is the end of the last built segment.
  std::vector<Vector2> pts{last};
  pts.reserve(points.size() - built + 1);
  for (size_t i = built; i < points.size(); ++i) pts.push_back(place.Apply(points[i] + offset));
  pts = Distinct(pts, false);
  AddSegments(pts, std::max(b2_polygonRadius, place.ScaleRadius(edgeRadius)), out);
  // True even when the new points all merged into last and nothing was appended.
  return true;
}

}  // namespace engine
