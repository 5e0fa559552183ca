#pragma once
// The level camera: follows its target at the offset it had at start, its height clamped during
// normal play; on the finish runway the clamp is lifted, and when the run ends the camera swings
// round to the end view, looking back at the character.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace GameGlide {

class CameraFollow : public engine::Component {
 public:
  static constexpr int kExecutionOrder = 50;  // after the runner has set the target

  engine::Ref<engine::Transform> target;
  float cam_speed = 10;
  float max_dist_y = 60;
  engine::Vector3 ofsset, ofsset2, ofsset3;
  engine::Quaternion rotateCam2, rotateCam3;
  bool in_win = false;
  bool game_end = false;
  bool is_victory = false;

  int executionOrder() const override { return kExecutionOrder; }
  void Start() override;
  void LateUpdate() override;

  static void Reflect(engine::Reflector<CameraFollow>& r) {
    r.Field("target", &CameraFollow::target);
    r.Field("cam_speed", &CameraFollow::cam_speed);
    r.Field("max_dist_y", &CameraFollow::max_dist_y);
    r.Field("in_win", &CameraFollow::in_win);
    r.Field("game_end", &CameraFollow::game_end);
    r.Field("is_victory", &CameraFollow::is_victory);
  }
};

}  // namespace GameGlide
