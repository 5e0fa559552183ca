/*
 * Keeps a single music player across scenes and plays clips by index. Awake settles which player
 * stays, OnEnable and OnDisable pair the hub listener through listening_, and the hub event
 * destroys the object.
 */
#include "shell/widgets/MusicManager.h"

#include "engine/core/Debug.h"
#include "shell/hub/EventCenter.h"

using namespace engine;

Ref<MusicManager> MusicManager::Instance;

void MusicManager::Awake() {
  if (Instance && Instance.get() != this) {
    Object::DestroyImmediate(this);
    return;
  }
  Instance = this;
  Object::DontDestroyOnLoad(gameObject());
}

void MusicManager::OnEnable() {
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &MusicManager::DestroyGameObj));
  listening_ = true;
}

void MusicManager::OnDisable() {
  // Only what was added is removed: removing from an event that never had this listener is an
  // error of the event centre.
  if (!listening_) return;
  listening_ = false;
  // Names the same object and method as OnEnable did, so that the two match.
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &MusicManager::DestroyGameObj));
}

void MusicManager::PlayMusic(int _As, int _Ac, bool IsLoop) {
  if (_As < 0 || _As >= (int)audioSource.size() || !audioSource[_As]) {
    Debug::LogWarning("MusicManager: no audio source " + std::to_string(_As));
    return;
  }
  // Both indices are checked before the source is touched, so a bad clip number leaves the source
  // as it was.
  if (_Ac < 0 || _Ac >= (int)audioClips.size()) {
    Debug::LogWarning("MusicManager: no clip " + std::to_string(_Ac));
    return;
  }
  AudioSource* src = audioSource[_As].get();
  src->clip = audioClips[_Ac];
  src->loop = IsLoop;
  src->Play();
}

void MusicManager::DestroyGameObj() { Object::Destroy(gameObject()); }
