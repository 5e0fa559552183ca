#pragma once
// Draws a sprite at its transform: tinted by `color` (alpha included), flipped on either axis,
// ordered by sorting layer, then sorting order, then hierarchy. Its world bounds are what
// picking and physics shape defaults use.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 size() const { return extents * 2; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(Vector3 p) const {
    return std::fabs(p.x - center.x) <= extents.x && std::fabs(p.y - center.y) <= extents.y && std::fabs(p.z - center.z) <= extents.z;
  }
  void Encapsulate(Vector3 p);
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

// Common part of the things a camera draws.
class RendererBase : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  virtual Bounds bounds() const = 0;

  static void Reflect(Reflector<RendererBase>& r) {
    r.Field("sortingLayerName", &RendererBase::sortingLayerName);
    r.Field("sortingOrder", &RendererBase::sortingOrder);
  }
};

class SpriteRenderer : public RendererBase {
 public:
  Sprite sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  // Draw size in world units instead of the sprite's own size (zero: the sprite's size).
  Vector2 size;

  // The world axis-aligned bounds of the drawn quad (a point at the transform when no sprite).
  Bounds bounds() const override;
  // The same as a 2D rectangle in world units.
  Rect worldRect() const;
  // The local rectangle (world units before the transform).
  Rect localRect() const;

  static void Reflect(Reflector<SpriteRenderer>& r) {
    r.Base<RendererBase>();
    r.Field("sprite", &SpriteRenderer::sprite);
    r.Field("color", &SpriteRenderer::color);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("flipY", &SpriteRenderer::flipY);
    r.Field("size", &SpriteRenderer::size);
  }
};

}  // namespace engine
