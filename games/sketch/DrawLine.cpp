/*
 * Advances the stroke each frame and loops its sound from the first growth until the stroke ends,
 * without restarting it.
 */
#include "games/sketch/DrawLine.h"

namespace GameSketch {

void DrawLine::Update() {
  engine::GrowingStroke::Step step = Stroke().FollowPointer(linePrefab);
  if (step.grew && drawSound && !drawSound->isPlaying()) {
    drawSound->loop = true;
    drawSound->Play();
  }
  if (step.ended && drawSound) {
    drawSound->Stop();
    drawSound->loop = false;
  }
}

}  // namespace GameSketch
