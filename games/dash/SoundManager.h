#pragma once
// Dash's sound: one instance kept across the stage scenes, gone when the player returns to the hub
// (OnTranslationToHome), so no Dash music plays there. CountDown plays the authored count-in.
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace Dash {

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> instance;
  engine::Ref<engine::AudioSource> SFX;
  engine::Ref<engine::AudioSource> Music;
  engine::AudioMixer mainMixer;
  engine::AudioClip win;
  engine::AudioClip lost;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void PlaySound(const engine::AudioClip& clip);
  // Starts the music (on) or stops it (off); asking for what is already so changes nothing.
  void PlayMusic(bool on);

  static void Reflect(engine::Reflector<SoundManager>& r) {
    r.Field("SFX", &SoundManager::SFX);
    r.Field("Music", &SoundManager::Music);
    r.Field("mainMixer", &SoundManager::mainMixer);
    r.Field("win", &SoundManager::win);
    r.Field("lost", &SoundManager::lost);
  }

 private:
  void OnTranslationToHome();
  bool listening_ = false;
};

class CountDown : public engine::Component {
 public:
  std::vector<engine::AudioClip> clips;
  void Three() { Play(0); }
  void Two() { Play(1); }
  void One() { Play(2); }
  void Go() { Play(3); }
  static void Reflect(engine::Reflector<CountDown>& r) {
    r.Field("clips", &CountDown::clips);
    r.Method("Three", &CountDown::Three);
    r.Method("Two", &CountDown::Two);
    r.Method("One", &CountDown::One);
    r.Method("Go", &CountDown::Go);
  }

 private:
  void Play(size_t i);
};

}  // namespace Dash
