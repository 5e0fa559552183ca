#include "games/dash/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shell/hub/EventCenter.h"

namespace Dash {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { SoundManager::instance = nullptr; }), true);
}  // namespace

// The first live copy becomes the instance and survives scene loads; the copy every stage scene
// creates from its template removes itself at once.
void SoundManager::Awake() {
  if (instance && instance.get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void SoundManager::OnEnable() {
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &SoundManager::OnTranslationToHome));
  listening_ = true;
}

void SoundManager::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &SoundManager::OnTranslationToHome));
}

void SoundManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void SoundManager::OnTranslationToHome() { engine::Object::Destroy(gameObject()); }

void SoundManager::PlaySound(const engine::AudioClip& clip) {
  if (SFX && clip) SFX->PlayOneShot(clip);
}

// On starts the music unless it plays, off stops it unless it is silent. (A plain toggle would
// turn the music off for the race after a bonus stage, whose end leaves the music on.)
void SoundManager::PlayMusic(bool on) {
  if (!Music) return;
  if (on && !Music->isPlaying()) Music->Play();
  else if (!on && Music->isPlaying()) Music->Stop();
}

void CountDown::Play(size_t i) {
  if (i < clips.size() && SoundManager::instance) SoundManager::instance->PlaySound(clips[i]);
}

}  // namespace Dash
