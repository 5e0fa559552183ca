#pragma once
// The level's touch area: a press of the primary pointer that is not on a UI element nor on a
// draggable body starts aiming (onPress), and its release fires (onRelease). The scene binds both
// to the shooting figure's PlayerAim (aim and show the line; shoot, stop aiming, hide the line).
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace GameVolley {

class ShootInput : public engine::Component {
 public:
  engine::Signal<> onPress;
  engine::Signal<> onRelease;

  void Update() override;

  static void Reflect(engine::Reflector<ShootInput>& r) {
    r.Field("onPress", &ShootInput::onPress);
    r.Field("onRelease", &ShootInput::onRelease);
  }

 private:
  bool pressed_ = false;
};

}  // namespace GameVolley
