/*
 * Widens a camera's view on screens narrower than a reference shape and leaves it as given on
 * others. Fit keeps the given view apart from the one it wrote, so repeated runs do not widen an
 * already widened value.
 */
#include "shell/layout/CameraFitWidth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

using namespace engine;

float CameraFitWidth::FieldOfViewFor(float fov, float aspect, float referenceAspect) {
  // The negated tests also turn away NaN.
  if (!(aspect > 0) || !(referenceAspect > 0) || aspect >= referenceAspect) return fov;
  float half = fov / 2 * Mathf::PI / 180;
  // Visible width follows the tangent of the half angle, so the tangent is scaled, not the angle:
  // 60 degrees at aspect 0.45 against 0.5625 gives about 71.6.
  float widened = 2 * std::atan(std::tan(half) * referenceAspect / aspect) * 180 / Mathf::PI;
  return std::clamp(widened, fov, 170.f);
}

float CameraFitWidth::SizeFor(float size, float aspect, float referenceAspect) {
  if (!(aspect > 0) || !(referenceAspect > 0) || aspect >= referenceAspect) return size;
  return size * referenceAspect / aspect;
}

void CameraFitWidth::Fit() {
  auto* cam = GetComponent<Camera>();
  if (!cam) return;
  float& view = cam->orthographic ? cam->orthographicSize : cam->fieldOfView;
  // With 5 given and 6.25 written, finding 6.25 next frame keeps 5 as the base; another value
  // replaces it.
  if (view != written_) given_ = view;
  view = cam->orthographic ? SizeFor(given_, cam->aspect(), referenceAspect) : FieldOfViewFor(given_, cam->aspect(), referenceAspect);
  written_ = view;
}
