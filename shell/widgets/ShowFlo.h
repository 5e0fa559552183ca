#pragma once
// A persistent marker of the floating-icon state: when it starts it stores 1 under "ShowIcon"
// and survives scene loads until the player goes back to the hub (OnTranslationToHome), when it
// destroys its own object. `timer` counts to 10 seconds and starts again while "ShowIcon" is 1,
// and stays at 0 while it is 0.
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

class ShowFlo : public engine::Component {
 public:
  float timer = 10;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTranslationToHome();

  static void Reflect(engine::Reflector<ShowFlo>& r) { r.Field("timer", &ShowFlo::timer); }

 private:
  bool listening_ = false;
};
