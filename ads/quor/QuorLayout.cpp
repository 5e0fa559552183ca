/*
 * Pure functions that turn screen and canvas sizes into a canvas match and a background scale.
 */
#include "ads/quor/QuorLayout.h"

#include <algorithm>

namespace quor {

float LauncherMatch(float screenWidth, float screenHeight) {
  const float longer = std::max(screenWidth, screenHeight);
  return longer > 0 ? 1 - kMatchSide / longer : 0;
}

float BackgroundScale(bool landscape, engine::Vector2 canvasSize, engine::Vector2 backgroundSize) {
  const float side = landscape ? backgroundSize.y : backgroundSize.x;
  const float target = landscape ? 0.85f * canvasSize.y : 0.8f * canvasSize.x;
  // A background 540 high on a landscape canvas 1080 high has target 918 and scale 1.7.
  return side > 0 && side < target ? target / side : 1;
}

}  // namespace quor
