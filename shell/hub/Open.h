#pragma once
// The start scene: sets the time scale to 1, waits two seconds and opens the hub.
#include "engine/core/Component.h"
#include "engine/content/Reflect.h"

class Open : public engine::Component {
 public:
  void Start() override { StartCoroutine(Start1()); }
  engine::Coroutine Start1();
  static void Reflect(engine::Reflector<Open>& r) { r.Method("Start1", &Open::Start1); }
};
