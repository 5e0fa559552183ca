#pragma once
// Riddle's sound player: background music on one source, one-shot effects on another. One
// instance survives scene loads; it goes away when the player returns to the hub
// (OnTranslationToHome), so the next visit starts with both switches on again.
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace Riddle {

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> instance;
  static SoundManager* Instance() { return instance.get(); }

  engine::Ref<engine::AudioSource> audSM;  // music
  engine::Ref<engine::AudioSource> audSS;  // effects
  engine::AudioClip audClick;
  engine::AudioClip audWin;
  engine::AudioClip audWrong;
  bool isMusic = true;
  bool isSound = true;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void PlayMusic();
  void ChangeIsMusic(bool vl);
  void ChangeIsSound(bool vl);
  void PlayAud(const engine::AudioClip& aud);
  void PlayClick() { PlayAud(audClick); }
  void PlayWin() { PlayAud(audWin); }
  void PlayWrong() { PlayAud(audWrong); }
  void DestroyGameObj();

  static void Reflect(engine::Reflector<SoundManager>& r) {
    r.Field("audSM", &SoundManager::audSM);
    r.Field("audSS", &SoundManager::audSS);
    r.Field("audClick", &SoundManager::audClick);
    r.Field("audWin", &SoundManager::audWin);
    r.Field("audWrong", &SoundManager::audWrong);
    r.Field("isMusic", &SoundManager::isMusic);
    r.Field("isSound", &SoundManager::isSound);
    r.Method("PlayMusic", &SoundManager::PlayMusic);
    r.Method("ChangeIsMusic", &SoundManager::ChangeIsMusic);
    r.Method("ChangeIsSound", &SoundManager::ChangeIsSound);
    r.Method("PlayClick", &SoundManager::PlayClick);
    r.Method("PlayWin", &SoundManager::PlayWin);
    r.Method("DestroyGameObj", &SoundManager::DestroyGameObj);
  }

 private:
  void OnTranslationToHome();
  bool listening_ = false;
};

// The click, win and wrong sounds through the live instance; nothing when a scene runs without it.
void PlayClick();
void PlayWin();
void PlayWrong();

}  // namespace Riddle
