#pragma once
// The picker, on the main camera: a press casts a ray from the camera through the pointer, 20
// units long. Hitting a plug (tagged "pin") while none is lifted lifts it; hitting a socket
// (tagged "drop") while one is lifted sends that plug there. Presses on the HUD are the HUD's.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/physics3d/Physics.h"

namespace GameKnot {

class moveup;

class selecter : public engine::Component {
 public:
  engine::Ref<moveup> lefted;  // the lifted plug, or none
  bool leftingon = false;
  bool leftingoff = false;
  engine::RaycastHit hit;

  void Update() override;
  void resetting();

  static constexpr float kReach = 20;

  // Defined with the registration, where every class it refers to is complete.
  static void Reflect(engine::Reflector<selecter>& r);
};

}  // namespace GameKnot
