#pragma once
// Glide's sound player: one instance kept across scene loads, one audio source per entry of
// `sounds`. Cube pickups in quick succession rise in pitch; after a pause of about a second the
// next pickup starts at pitch 1 again. It goes away on the way back to the hub.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace GameGlide {

struct Sounds {
  std::string name;
  float volume = 1;
  engine::AudioClip clip;
  float pitch = 1;
  engine::Ref<engine::AudioSource> audio;  // made at start
  static void Reflect(engine::Reflector<Sounds>& r) {
    r.Field("name", &Sounds::name);
    r.Field("volume", &Sounds::volume);
    r.Field("clip", &Sounds::clip);
    r.Field("pitch", &Sounds::pitch);
  }
};

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> instance;

  std::vector<Sounds> sounds;
  float timer = 0;
  bool still_pitch = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void Play(const std::string& name);

  // Plays `name` on the current sound player, if there is one.
  static void PlaySound(const std::string& name) {
    if (instance) instance->Play(name);
  }

  static void Reflect(engine::Reflector<SoundManager>& r) {
    r.Field("sounds", &SoundManager::sounds);
    r.Method("Play", &SoundManager::Play);
  }

 private:
  void OnTranslationToHome();
  bool listening_ = false;
};

}  // namespace GameGlide
