#pragma once
// The win's stars pop in one after another when their display is shown: each child grows from
// nothing to its authored size with a small overshoot.
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GameSketch {

class StarPop : public engine::Component {
 public:
  float duration = 0.45f;  // seconds for one star
  float stagger = 0.15f;   // seconds between stars

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::Reflector<StarPop>& r) {
    r.Field("duration", &StarPop::duration);
    r.Field("stagger", &StarPop::stagger);
  }

 private:
  std::vector<engine::Vector3> sizes_;  // the children's authored scales
  std::vector<engine::Tween> tweens_;
};

}  // namespace GameSketch
