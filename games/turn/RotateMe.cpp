/*
 * Detects the solved puzzle by polling: Start collects every piece and the tap handler, then each
 * LateUpdate compares all yaws with their accepted angles. On success it sets the handler's rotate
 * flag, which ends tapping.
 */
#include "games/turn/RotateMe.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace GameTurn {

void RotateMe::Start() {
  _rotateme.clear();
  for (auto* p : engine::FindObjectsOfType<RotateMe>()) _rotateme.emplace_back(p);
  totalPipes = (int)_rotateme.size();
  _rotateit = engine::FindObjectOfType<Rotateit>();
  _playconnectsnd = engine::FindObjectOfType<PlayConnectSound>();
}

int RotateMe::ReadYaw(const engine::Transform* t) {
  int yaw = (int)std::lround(t->localEulerAngles().y) % 360;
  // The remainder keeps the sign, so a negative yaw is lifted first: -90 becomes 270 and then -90
  // again, while 359.6 rounds to 360 and reads as 0.
  if (yaw < 0) yaw += 360;
  return yaw == 270 ? -90 : yaw;
}

int RotateMe::FrameYaw() {
  long frame = engine::Time::frameCount();
  if (frame != yawFrame_) {
    yawFrame_ = frame;
    yaw_ = ReadYaw(transform());
  }
  return yaw_;
}

void RotateMe::LateUpdate() {
  for (auto& ref : _rotateme) {
    RotateMe* p = ref.get();
    if (!p) continue;
    int yaw = p->FrameYaw();
    p->current = yaw;
    if (yaw == (int)std::lround(p->rotation1) || yaw == (int)std::lround(p->rotation2)) {
      CurrentPipes += 1;
      // Equality, not >=, makes this fire once: the count keeps climbing past the total while
      // everything matches, and only a mismatch resets it.
      if (CurrentPipes == totalPipes) {
        if (auto* r = _rotateit.get()) r->rotate = true;
        changeMaterialColor = true;
        if (auto* s = _playconnectsnd.get()) s->ConnectedSoundPlay();
      }
    } else {
      CurrentPipes = 0;
    }
  }
}

}  // namespace GameTurn
