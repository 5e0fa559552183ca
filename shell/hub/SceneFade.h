#pragma once
// The veil over scene changes: when a scene has loaded, a full-screen veil in the colour of its
// Image starts opaque and fades out over `duration` seconds, so the cut is not seen. The new
// scene loads exactly when it would without it; the veil never takes a pointer, and it fades in
// unscaled time on the frame loop's own clock, the same headless as in the window. Off with the
// setting "reduceMotion". Made by the hub manager from the template "Hub/SceneFade".
#include "engine/anim/Tween.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

class SceneFade : public engine::Component {
 public:
  float duration = 0.2f;
  engine::Ref<engine::Image> veil;  // default: the first Image below this object

  void Start() override;
  // Starts the fade (called on each scene load).
  void Play();
  // The veil's opacity now (0 once the fade is over).
  float alpha() const;

  static void Reflect(engine::Reflector<SceneFade>& r) {
    r.Field("duration", &SceneFade::duration);
    r.Field("veil", &SceneFade::veil);
  }

 private:
  engine::Tween tween_;
};
