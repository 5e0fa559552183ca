/*
 * Picks the orthographic size that satisfies both minimum extents, whichever needs more.
 */
#include "games/riddle/CameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void CameraFit::Fit() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  float aspect = cam->aspect();
  if (aspect <= 0) return;
  // At aspect 0.5 the width needs 2.8125 / 0.5 = 5.625, beating 5.
  cam->orthographicSize = std::max(minHalfHeight, minHalfWidth / aspect);
}
