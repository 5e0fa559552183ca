#pragma once
// The click of the hub and the shell: every button clicked on the hub scene, on the shell's own
// overlays and dialogs (the objects below the hub manager) and every in-scene exit button plays
// the clip `click` once. The games' own buttons keep the sounds their games give them. The
// global sound switch mutes it like every other sound.
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class UiClickSound : public engine::Component {
 public:
  engine::AudioClip click;  // default: "ui/click"
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<UiClickSound>& r) { r.Field("click", &UiClickSound::click); }

 private:
  engine::Ref<engine::AudioSource> source_;
  std::uint64_t seen_ = 0;
};
