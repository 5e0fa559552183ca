#pragma once
// The UI's part of the frame's draw list: the root canvases in drawing order and, for each, a
// Canvas item followed by its graphics' items, clipped by the RectMask2Ds above them.
#include "engine/core/Engine.h"

namespace engine {

// Makes the render world list the canvases of `e` (done when the UI service starts).
void InstallCanvasDrawing(Engine& e);

}  // namespace engine
