#pragma once
// The layout arithmetic of the kit's panels, apart from the engine so that it reads (and is
// tested) as a table of screen sizes.
#include "engine/core/Math.h"

namespace quor {

// The screen side the launcher's canvas is matched against.
inline constexpr float kMatchSide = 1920;

// The width-or-height match of the launcher's canvas scaler: 1 - 1920 / (the longer screen side in
// pixels). 0.2 on a 2400 x 1080 screen, 0 on a 1920-pixel one, -0.5 on a 1280-pixel one. A screen
// without pixels gives 0.
float LauncherMatch(float screenWidth, float screenHeight);

// The uniform scale of a panel's background on a canvas of `canvasSize` units. In landscape a
// background less tall than 0.85 of the canvas grows to that height; in portrait one narrower than
// 0.8 of the canvas grows to that width; one already large enough (or without size) keeps scale 1.
float BackgroundScale(bool landscape, engine::Vector2 canvasSize, engine::Vector2 backgroundSize);

}  // namespace quor
