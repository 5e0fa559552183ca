#pragma once
// The first level's tutorial hand: it points at the blue plug; once that plug is lifted it moves
// over the free socket at x = -1.33, and once the plug is back in a socket it goes away.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace GameKnot {

class moveup;

class helpinghand : public engine::Component {
 public:
  engine::Ref<moveup> blueplugin;
  bool a = true;
  bool b = false;

  void Update() override;

  static constexpr float kTargetX = -1.33f;

  // Defined with the registration, where every class it refers to is complete.
  static void Reflect(engine::Reflector<helpinghand>& r);
};

}  // namespace GameKnot
