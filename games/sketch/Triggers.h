#pragma once
// The level's hidden zones. A checkpoint (`onlineornot`) adds 1 to the checker's count when the
// stroke (an object tagged "line") enters it; a penalty zone (`wrongdrawing`) takes 10 away.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace GameSketch {

class onlineornot : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  static void Reflect(engine::Reflector<onlineornot>&) {}
};

class wrongdrawing : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  static void Reflect(engine::Reflector<wrongdrawing>&) {}
};

}  // namespace GameSketch
