/*
 * Grows the stroke under the pointer each frame and lets the result of that step drive the draw
 * sound and the checkpoint count.
 */
#include "games/ink/DrawLine.h"

#include "games/ink/GameManager.h"
#include "games/ink/soundmanager.h"

namespace GameInk {

void DrawLine::Update() {
  engine::GrowingStroke::Step step = Stroke().FollowPointer(linePrefab);
  soundmanager* sm = soundmanager::instance.get();
  // The isPlaying test lets the loop run on instead of restarting at every new point.
  if (step.grew && sm && sm->As && !sm->As->isPlaying()) {
    sm->As->clip = sm->draw;
    sm->As->loop = true;
    sm->As->Play();
  }
  if (step.ended) {
    if (GameManager::instance) GameManager::instance->pointsCounter = 0;
    if (sm && sm->As) {
      sm->As->Stop();
      sm->As->loop = false;
    }
  }
}

}  // namespace GameInk
