#pragma once
// Ink's sound effects (one instance, kept across scene loads) and its music player. Both go away
// when the player returns to the hub (OnTranslationToHome), so no Ink sound plays there.
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace GameInk {

class soundmanager : public engine::Component {
 public:
  static engine::Ref<soundmanager> instance;
  engine::Ref<engine::AudioSource> As;
  engine::AudioClip levelcomplete;
  engine::AudioClip draw;
  engine::AudioClip objectForm;
  engine::AudioClip fail;  // a stroke the finger drew did not reach enough checkpoints

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Plays `clip` once on As, over whatever it plays.
  void playmysound(const engine::AudioClip& clip);

  static void Reflect(engine::Reflector<soundmanager>& r) {
    r.Field("As", &soundmanager::As);
    r.Field("levelcomplete", &soundmanager::levelcomplete);
    r.Field("draw", &soundmanager::draw);
    r.Field("objectForm", &soundmanager::objectForm);
    r.Field("fail", &soundmanager::fail);
  }

 private:
  void OnTranslationToHome();
  bool listening_ = false;
};

class BackgroundSound : public engine::Component {
 public:
  static engine::Ref<BackgroundSound> instance;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<BackgroundSound>&) {}

 private:
  void OnTranslationToHome();
  bool listening_ = false;
};

}  // namespace GameInk
