/*
 * Finds where a sprite's quad lies: localRect gives the rectangle before the transform, bounds
 * carries its corners into world space, and worldRect drops the depth.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void Bounds::Encapsulate(Vector3 p) {
  Vector3 lo = min(), hi = max();
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  *this = FromMinMax(lo, hi);
}

Rect SpriteRenderer::localRect() const {
  // Both axes must be positive, otherwise size is ignored. Size 4 x 2 with pivot (0.5, 0) starts
  // at (-2, 0).
  if (size.x > 0 && size.y > 0) {
    Vector2 p = sprite.pivot();
    return {-size.x * p.x, -size.y * p.y, size.x, size.y};
  }
  return sprite.localRect();
}

Bounds SpriteRenderer::bounds() const {
  Transform* t = transform();
  Rect r = localRect();
  Matrix4x4 m = t->localToWorldMatrix();
  Vector3 c0 = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
  // Starts as a point on one corner, so nothing outside the quad widens the box.
  Bounds b{c0, {}};
  b.Encapsulate(m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0}));
  b.Encapsulate(m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}));
  b.Encapsulate(m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}));
  return b;
}

Rect SpriteRenderer::worldRect() const {
  Bounds b = bounds();
  Vector3 lo = b.min();
  Vector3 s = b.size();
  return {lo.x, lo.y, s.x, s.y};
}

}  // namespace engine
