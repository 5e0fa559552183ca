#pragma once
// A music player that survives scene loads while a game runs and ends itself when the player goes
// back to the hub (OnTranslationToHome). One player at a time: a second one arriving with a later
// scene loses its component at once (its object stays) and the first keeps playing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

class MusicManager : public engine::Component {
 public:
  static engine::Ref<MusicManager> Instance;

  std::vector<engine::AudioClip> audioClips;
  std::vector<engine::Ref<engine::AudioSource>> audioSource;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { PlayMusic(0, 0, true); }

  // Puts clip _Ac on source _As, loops it when IsLoop and plays it; out-of-range numbers are
  // logged and ignored.
  void PlayMusic(int _As, int _Ac, bool IsLoop);
  void DestroyGameObj();

  static void Reflect(engine::Reflector<MusicManager>& r) {
    r.Field("audioClips", &MusicManager::audioClips);
    r.Field("audioSource", &MusicManager::audioSource);
    r.Method("DestroyGameObj", &MusicManager::DestroyGameObj);
  }

 private:
  bool listening_ = false;
};
