#pragma once
// The hint: shows the level's checkpoints as dots. The dots hide again when the level is won,
// if the hint was used.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace GameSketch {

class hint : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> points;
  bool onoroff = false;

  void Start() override;
  void hinton();
  void turnoffagain();

  static void Reflect(engine::Reflector<hint>& r) {
    r.Field("points", &hint::points);
    r.Field("onoroff", &hint::onoroff);
    r.Method("hinton", &hint::hinton);
    r.Method("turnoffagain", &hint::turnoffagain);
  }

 private:
  void ShowDots(bool on);
};

}  // namespace GameSketch
