/*
 * Drives the voices of one source through the AudioService. Play and PlayDelayed keep a single
 * main voice, whose id is in voice_ (0 for none), and replace it on each call. One-shots are
 * handed over without keeping their id, so they overlap freely, and Pause, UnPause and time leave
 * them alone, while Stop and isPlaying cover them too.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
AudioService& Svc() { return Engine::Current().Service<AudioService>(); }
}  // namespace

void AudioSource::Play() {
  auto& s = Svc();
  if (voice_) s.Stop(voice_);
  voice_ = 0;
  if (!clip) return;
  voice_ = s.Play(this, clip, false, 1);
}

void AudioSource::PlayDelayed(float seconds) {
  auto& s = Svc();
  if (voice_) s.Stop(voice_);
  // Negative and NaN delays fail the comparison and become 0.
  voice_ = clip ? s.Play(this, clip, false, 1, seconds > 0 ? seconds : 0) : 0;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (!c) {
    Debug::LogWarning("AudioSource.PlayOneShot on \"" + (gameObject() ? gameObject()->name : std::string()) + "\": no clip");
    return;
  }
  Svc().Play(this, c, true, volumeScale);
}

void AudioSource::Stop() {
  if (auto* s = Engine::Current().FindService<AudioService>()) s->StopAll(this);
  voice_ = 0;
}

void AudioSource::Pause() {
  if (voice_)
    if (auto* s = Engine::Current().FindService<AudioService>()) s->Pause(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_)
    if (auto* s = Engine::Current().FindService<AudioService>()) s->Pause(voice_, false);
}

bool AudioSource::isPlaying() const {
  auto* s = Engine::Current().FindService<AudioService>();
  if (!s) return false;
  // Matches by owner instead of voice_, so a running one-shot counts.
  for (auto& v : s->voices())
    if (v.owner.get() == this && !v.paused) return true;
  return false;
}

float AudioSource::time() const {
  auto* s = Engine::Current().FindService<AudioService>();
  const AudioService::Voice* v = s && voice_ ? s->Find(voice_) : nullptr;
  return v ? (float)v->position : 0.f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && !awakePlayed_ && clip) {
    // Set only once a clip is present.
    awakePlayed_ = true;
    Play();
  } else if (playOnAwake && awakePlayed_ && clip) {
    Play();  // re-enabling a play-on-awake source plays it again
  }
}

// Disabling ends one-shots as well as the main voice.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
