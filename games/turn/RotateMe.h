#pragma once
// On every pipe piece: the solution check. Each frame every piece's component reads all pieces'
// yaws in order and counts a run of pieces at one of their two accepted angles; the run carries
// over between frames, so it reaches the piece count only when every piece matches. Then the
// level is solved: taps stop, the success sound plays and the colour wave may start.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "games/turn/PlayConnectSound.h"
#include "games/turn/Rotateit.h"

namespace GameTurn {

class RotateMe : public engine::Component {
 public:
  float rotation1 = 0;  // the accepted angles, degrees (-90, 0, 90 or 180)
  float rotation2 = 0;
  int totalPipes = 0;
  int current = 0;       // the angle last read
  int CurrentPipes = 0;  // running count of matching pieces
  bool changeMaterialColor = false;
  std::vector<engine::Ref<RotateMe>> _rotateme;
  engine::Ref<Rotateit> _rotateit;
  engine::Ref<PlayConnectSound> _playconnectsnd;

  void Start() override;
  void LateUpdate() override;

  // The local yaw of `t` as the check reads it: whole degrees, rounded to the nearest (a turn
  // may end at 89.99998), in [-90, 180] with 270 read as -90.
  static int ReadYaw(const engine::Transform* t);
  // This piece's ReadYaw, read once a frame: every piece's check reads every piece, and no piece
  // turns between the checks (the tweens advance after the frame's logic).
  int FrameYaw();

  static void Reflect(engine::Reflector<RotateMe>& r) {
    r.Field("rotation1", &RotateMe::rotation1);
    r.Field("rotation2", &RotateMe::rotation2);
  }

 private:
  long yawFrame_ = -1;
  int yaw_ = 0;
};

}  // namespace GameTurn
