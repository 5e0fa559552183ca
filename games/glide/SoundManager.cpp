/*
 * Plays Glide's sounds by name through audio sources built in Awake. The first player to wake
 * becomes `instance`, and that choice decides who listens for the return to the hub. Play and
 * Update share `still_pitch` and `timer` to tell a run of pickups from a single one.
 */
#include "games/glide/SoundManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "shell/hub/EventCenter.h"

namespace GameGlide {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
// The comma expression registers the hook during static initialisation; the constant itself
// carries no information.
const bool kReset = (engine::Engine::AddResetHook([] { SoundManager::instance = nullptr; }), true);
}  // namespace

void SoundManager::Awake() {
  // A second player, such as one from a reloaded scene, removes itself before it builds any
  // sources.
  if (instance && instance.get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  for (auto& s : sounds) {
    auto* src = gameObject()->AddComponent<engine::AudioSource>();
    src->playOnAwake = false;
    src->clip = s.clip;
    src->volume = s.volume;
    src->pitch = s.pitch;
    s.audio = src;
  }
}

void SoundManager::OnEnable() {
  if (instance.get() != this) return;
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &SoundManager::OnTranslationToHome));
  listening_ = true;
}

void SoundManager::OnDisable() {
  // Only a player that did register removes its listener, so a rejected duplicate leaves the event
  // alone.
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &SoundManager::OnTranslationToHome));
}

void SoundManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the surviving player.
  if (instance.get() == this) instance = nullptr;
}

void SoundManager::OnTranslationToHome() { engine::Object::Destroy(gameObject()); }

void SoundManager::Play(const std::string& name) {
  for (auto& s : sounds) {
    if (s.name != name) continue;
    engine::AudioSource* src = s.audio.get();
    if (!src) return;
    if (name == "collect_cube") {
      if (still_pitch) {
        timer = 0;
        // Each pickup in a run restarts the pause and adds 0.01: 1.00, 1.01, 1.02 and so on.
        src->pitch += 0.01f;
      } else {
        src->pitch = 1;
        still_pitch = true;
      }
    }
    src->Play();
    return;
  }
}

void SoundManager::Update() {
  // The time since the last pickup is counted only during a run; once it passes 1 second the run
  // ends.
  if (still_pitch && timer <= 1) {
    timer += engine::Time::deltaTime();
  } else {
    timer = 0;
    still_pitch = false;
  }
}

}  // namespace GameGlide
