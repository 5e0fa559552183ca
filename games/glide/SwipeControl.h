#pragma once
// Reads swipes of the pointer (a finger or the mouse): once the pointer has travelled more than
// `deadzone` pixels from where it went down, one swipe flag is set for that frame and the gesture
// ends, so a press gives at most one swipe, recognised while the finger still moves. The arrow
// keys of a keyboard give the same swipes.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GameGlide {

class SwipeControl : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -50;  // before the runner reads the flags

  bool is_swipe = false;
  bool swipe_left = false;
  bool swipe_right = false;
  bool swipe_up = false;
  bool swipe_down = false;
  engine::Vector2 Start_Position;
  engine::Vector2 Actual_Position;
  engine::Vector2 distance_of_2positions;
  float deadzone = 120;
  bool winlevel = false;

  int executionOrder() const override { return kExecutionOrder; }
  void Update() override;
  void Reset_Positions();

  static void Reflect(engine::Reflector<SwipeControl>& r) {
    r.Field("is_swipe", &SwipeControl::is_swipe);
    r.Field("deadzone", &SwipeControl::deadzone);
    r.Field("winlevel", &SwipeControl::winlevel);
    r.Method("Reset_Positions", &SwipeControl::Reset_Positions);
  }
};

}  // namespace GameGlide
