/*
 * Runs two persistent singletons, for sound effects and for music, through the same life cycle.
 * Awake claims the static instance through TakeInstance or destroys the duplicate, and OnEnable
 * and OnDisable add and remove the listener for the return to the hub. That event destroys the
 * object, and OnDestroy then clears the instance so that a later copy can claim it.
 */
#include "games/ink/soundmanager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shell/hub/EventCenter.h"

namespace GameInk {

engine::Ref<soundmanager> soundmanager::instance;
engine::Ref<BackgroundSound> BackgroundSound::instance;

namespace {
// The static references outlive a reset of the engine, so the hook clears them; the comma
// expression lets a constant's initialiser do the registering.
const bool kReset = (engine::Engine::AddResetHook([] {
                       soundmanager::instance = nullptr;
                       BackgroundSound::instance = nullptr;
                     }),
                     true);

// The first live copy becomes the instance and survives scene loads; a later copy (arriving with
// the next scene) removes its own object at once.
template <class T>
bool TakeInstance(T* self) {
  if (T::instance && T::instance.get() != self) {
    // The component goes with its object here, so a caller that gets false must not touch its
    // members afterwards.
    engine::Object::DestroyImmediate(self->gameObject());
    return false;
  }
  T::instance = self;
  engine::Object::DontDestroyOnLoad(self->gameObject());
  return true;
}
}  // namespace

void soundmanager::Awake() { TakeInstance(this); }

void soundmanager::OnEnable() {
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &soundmanager::OnTranslationToHome));
  listening_ = true;
}

void soundmanager::OnDisable() {
  // Only a listener that OnEnable added is removed; a duplicate destroyed during Awake may never
  // have added one.
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &soundmanager::OnTranslationToHome));
}

void soundmanager::OnDestroy() {
  // Duplicates can end here too, and the comparison keeps them from clearing the surviving copy's
  // reference.
  if (instance.get() == this) instance = nullptr;
}

void soundmanager::OnTranslationToHome() { engine::Object::Destroy(gameObject()); }

void soundmanager::playmysound(const engine::AudioClip& clip) {
  if (As && clip) As->PlayOneShot(clip);
}

void BackgroundSound::Awake() { TakeInstance(this); }

void BackgroundSound::OnEnable() {
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &BackgroundSound::OnTranslationToHome));
  listening_ = true;
}

void BackgroundSound::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &BackgroundSound::OnTranslationToHome));
}

void BackgroundSound::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void BackgroundSound::OnTranslationToHome() { engine::Object::Destroy(gameObject()); }

}  // namespace GameInk
