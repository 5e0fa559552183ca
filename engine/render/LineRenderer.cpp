/*
 * Reads and writes points by checked index and computes the line's world box through WorldPoint,
 * so both coordinate modes give a box in world space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPosition(int i, Vector3 p) {
  if (i < 0 || i >= positionCount()) {
    Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(i) + " out of range (positionCount " +
                    std::to_string(positionCount()) + ")");
    return;
  }
  positions[i] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
  if (i < 0 || i >= positionCount()) {
    Debug::LogError("LineRenderer.GetPosition: index " + std::to_string(i) + " out of range (positionCount " +
                    std::to_string(positionCount()) + ")");
    return {};
  }
  return positions[i];
}

// Takes the index unchecked, unlike GetPosition, so the caller keeps it within 0 ..
// positionCount() - 1.
Vector3 LineRenderer::WorldPoint(int i) const {
  Vector3 p = positions[i];
  return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return {transform()->position(), {}};
  Bounds b{WorldPoint(0), {}};
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPoint(i));
  // Half of the wider end pads x and y but not z: widths 0.1 and 0.3 with multiplier 2 add 0.3.
  float w = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.extents += Vector3{w, w, 0};
  return b;
}

}  // namespace engine
