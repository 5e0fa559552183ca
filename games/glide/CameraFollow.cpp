/*
 * Eases the camera each frame towards a point derived from the target's position. Start fixes the
 * offsets from the opening placement, and LateUpdate uses the flags to choose between three views.
 * Without a target the camera stays put.
 */
#include "games/glide/CameraFollow.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace GameGlide {

void CameraFollow::Start() {
  engine::Vector3 c = transform()->position();
  engine::Vector3 t = target ? target->position() : engine::Vector3{};
  ofsset = {c.x, c.y - t.y, c.z - t.z};
  ofsset2 = {22, ofsset.y - 34, ofsset.z + 89};
  ofsset3 = {c.x, ofsset.y - 6, ofsset.z - 32};
  rotateCam2 = engine::Quaternion::Euler(45.3f, -126.4f, 0);
  rotateCam3 = engine::Quaternion::Euler(50, 0, 0);
}

void CameraFollow::LateUpdate() {
  if (!target) return;
  engine::Transform* cam = transform();
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 t = target->position();
  // Tested before game_end, so victory wins when both flags are set.
  if (is_victory) {
    engine::Vector3 to{3, t.y + ofsset3.y, t.z + ofsset3.z};
    cam->SetPosition(engine::Vector3::Lerp(cam->position(), to, 2 * dt));
    cam->SetRotation(engine::Quaternion::RotateTowards(cam->rotation(), rotateCam3, 2 * dt));
    return;
  }
  if (game_end) {
    cam->SetPosition(engine::Vector3::Lerp(cam->position(), t + ofsset2, 2 * dt));
    cam->SetRotation(engine::Quaternion::RotateTowards(cam->rotation(), rotateCam2, 2 * dt));
    cam->LookAt(t);
    return;
  }
  engine::Vector3 desired = t + ofsset;
  // With the default limit of 60, a target at height 50 and an offset of 20 ask for 70 and get 60.
  if (!in_win) desired.y = std::clamp(desired.y, 0.f, max_dist_y);
  cam->SetPosition(engine::Vector3::Lerp(cam->position(), desired, cam_speed * dt));
}

}  // namespace GameGlide
