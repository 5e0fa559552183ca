#pragma once
// Knot's music: one instance kept across scene loads (a later copy removes itself at once),
// gone when the player returns to the hub (OnTranslationToHome).
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace GameKnot {

class Audiomanager : public engine::Component {
 public:
  static engine::Ref<Audiomanager> Instance;
  engine::Ref<engine::AudioSource> BgAudio;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<Audiomanager>& r) { r.Field("BgAudio", &Audiomanager::BgAudio); }

 private:
  void OnTranslationToHome();
  bool listening_ = false;
};

}  // namespace GameKnot
