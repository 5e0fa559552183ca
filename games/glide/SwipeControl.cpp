/*
 * Turns arrow keys and pointer drags into direction flags that last one frame. Update clears the
 * flags, tries the keys, handles press and release, and measures the drag last. `is_swipe` marks a
 * drag in progress, and Reset_Positions ends it after a swipe or a release.
 */
#include "games/glide/SwipeControl.h"

#include <cmath>

#include "engine/core/Input.h"

namespace GameGlide {

void SwipeControl::Reset_Positions() {
  Start_Position = {};
  Actual_Position = {};
  is_swipe = false;
}

void SwipeControl::Update() {
  swipe_left = swipe_right = swipe_up = swipe_down = false;

  // A key press is a whole swipe by itself.
  if (!winlevel) {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Left)) { swipe_left = true; return; }
    if (Input::GetKeyDown(KeyCode::Right)) { swipe_right = true; return; }
    if (Input::GetKeyDown(KeyCode::Up)) { swipe_up = true; return; }
    if (Input::GetKeyDown(KeyCode::Down)) { swipe_down = true; return; }
  }

  engine::Vector3 p = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && !winlevel) {
    is_swipe = true;
    Start_Position = {p.x, p.y};
  } else if (engine::Input::GetMouseButtonUp(0)) {
    // A release ends the gesture before any measuring, so the release frame itself gives no swipe.
    Reset_Positions();
    return;
  }

  distance_of_2positions = {};
  if (is_swipe) {
    Actual_Position = {p.x, p.y};
    distance_of_2positions = {Actual_Position.x - Start_Position.x, Actual_Position.y - Start_Position.y};
  }
  float dx = distance_of_2positions.x, dy = distance_of_2positions.y;
  // The straight-line length counts: (100, -80) is about 128, which passes the default 120
  // although neither axis does.
  if (std::sqrt(dx * dx + dy * dy) <= deadzone) return;

  // The longer axis picks the direction, so (100, -80) is a right swipe; an exact tie such as (90,
  // 90) counts as vertical and gives up.
  if (std::fabs(dx) > std::fabs(dy)) {
    if (dx <= 0) swipe_left = true;
    else swipe_right = true;
  } else {
    if (dy <= 0) swipe_down = true;
    else swipe_up = true;
  }
  // With `is_swipe` cleared, the distance stays zero until the next press, however long this one
  // is held.
  Reset_Positions();
}

}  // namespace GameGlide
