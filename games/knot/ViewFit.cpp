/*
 * Recomputes the field of view on Awake and on each LateUpdate, so a changed aspect is picked up;
 * orthographic cameras are left alone.
 */
#include "games/knot/ViewFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace GameKnot {

float ViewFit::FieldOfViewFor(float aspect) const {
  // The negated comparisons also catch NaN, which a plain <= 0 test would let through.
  if (!(aspect > 0) || !(distance > 0)) return minFieldOfView;
  // With the default fields, aspect 0.45 needs about 76 degrees, while 0.5625 needs about 64 and
  // so gets the minimum of 70.
  float needed = 2 * std::atan(width / 2 / (distance * aspect)) * 180 / engine::Mathf::PI;
  return std::clamp(std::max(minFieldOfView, needed), 1.f, 150.f);
}

void ViewFit::Fit() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam || cam->orthographic) return;
  cam->fieldOfView = FieldOfViewFor(cam->aspect());
}

}  // namespace GameKnot
