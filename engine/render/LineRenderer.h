#pragma once
// A polyline drawn as a strip of quads: width and colour interpolate from start to end; with
// `loop` the last point joins the first. Positions are world points, or local to the transform
// when useWorldSpace is off.
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace engine {

class LineRenderer : public RendererBase {
 public:
  std::vector<Vector3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool loop = false;
  bool useWorldSpace = true;

  int positionCount() const { return (int)positions.size(); }
  void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : (size_t)n); }
  // Out-of-range indices are ignored (logged), as a wrong index must not corrupt memory.
  void SetPosition(int i, Vector3 p);
  Vector3 GetPosition(int i) const;
  void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }
  float widthMultiplier = 1;
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }
  // A point of the line in world space.
  Vector3 WorldPoint(int i) const;
  Bounds bounds() const override;

  static void Reflect(Reflector<LineRenderer>& r) {
    r.Base<RendererBase>();
    r.Field("positions", &LineRenderer::positions);
    r.Field("startWidth", &LineRenderer::startWidth);
    r.Field("endWidth", &LineRenderer::endWidth);
    r.Field("widthMultiplier", &LineRenderer::widthMultiplier);
    r.Field("startColor", &LineRenderer::startColor);
    r.Field("endColor", &LineRenderer::endColor);
    r.Field("loop", &LineRenderer::loop);
    r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  }
};

}  // namespace engine
