/*
 * Keeps one sound player alive across scenes and routes music and effects through its two
 * switches. Awake settles which copy is the instance, Start begins the music, and the enable and
 * disable pair ties the hub event to the object's life. The free functions reach the saved tips
 * and wins, and play sounds through the instance if there is one.
 */
#include "games/riddle/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/riddle/KeySave.h"
#include "shell/hub/EventCenter.h"

namespace Riddle {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
// The bool exists so that the hook is registered during static initialization; the hook empties
// the handle on an engine reset.
const bool kReset = (engine::Engine::AddResetHook([] { SoundManager::instance = nullptr; }), true);
}  // namespace

int TipStock() { return engine::PlayerPrefs::GetIntInRange(KeySave::KeyHelp, kStartTips, 0, 1000000); }
int LevelsWon() { return engine::PlayerPrefs::GetIntInRange(KeySave::levelWin, 0, 0, 1000000); }

int AddTips() {
  // Adds to what TipStock reports, so a first reward counts on top of the kStartTips default.
  int n = TipStock() + kTipsPerReward;
  engine::PlayerPrefs::SetInt(KeySave::KeyHelp, n);
  return n;
}

// The first copy becomes the instance and survives scene loads; a copy arriving with a later
// scene removes its own object at once.
void SoundManager::Awake() {
  if (instance && instance.get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() { PlayMusic(); }

void SoundManager::OnEnable() {
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &SoundManager::OnTranslationToHome));
  listening_ = true;
}

void SoundManager::OnDisable() {
  // The flag pairs each removal with one earlier registration.
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &SoundManager::OnTranslationToHome));
}

void SoundManager::OnDestroy() {
  // A surplus copy being destroyed must not clear the handle of the live one.
  if (instance.get() == this) instance = nullptr;
}

void SoundManager::OnTranslationToHome() { DestroyGameObj(); }

void SoundManager::PlayMusic() {
  if (!audSM) return;
  if (isMusic) {
    // Switching music on while it plays leaves the track running instead of starting it over.
    if (!audSM->isPlaying()) audSM->Play();
  } else {
    audSM->Stop();
  }
}

void SoundManager::ChangeIsMusic(bool vl) {
  isMusic = vl;
  PlayMusic();
}

// Checked when a sound is about to start, so an effect already playing is not cut off.
void SoundManager::ChangeIsSound(bool vl) { isSound = vl; }

void SoundManager::PlayAud(const engine::AudioClip& aud) {
  if (isSound && audSS && aud) audSS->PlayOneShot(aud);
}

void SoundManager::DestroyGameObj() { engine::Object::Destroy(gameObject()); }

void PlayClick() {
  if (auto* s = SoundManager::Instance()) s->PlayClick();
}
void PlayWin() {
  if (auto* s = SoundManager::Instance()) s->PlayWin();
}
void PlayWrong() {
  if (auto* s = SoundManager::Instance()) s->PlayWrong();
}

}  // namespace Riddle
