#pragma once
// A sound player on an object. Play restarts its clip (looping when `loop`); PlayOneShot plays
// another clip over it without stopping it; Pause and UnPause keep the position. isPlaying is
// kept headless too (sounds end after their length in unscaled time), so tests can read it.
// The heard volume is volume x the group's mixer gain x the global listener volume; the global
// listener pause pauses every source.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClip clip;
  AudioMixerGroup outputAudioMixerGroup;
  bool playOnAwake = true;
  bool loop = false;
  bool mute = false;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;  // accepted for content; sounds are not positioned
  int priority = 128;

  void Play();
  void PlayDelayed(float seconds);
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Reflector<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip);
    r.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("loop", &AudioSource::loop);
    r.Field("mute", &AudioSource::mute);
    r.Field("volume", &AudioSource::volume);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("spatialBlend", &AudioSource::spatialBlend);
    r.Field("priority", &AudioSource::priority);
    r.Method("Play", &AudioSource::Play);
    r.Method("Stop", &AudioSource::Stop);
    r.Method("Pause", &AudioSource::Pause);
    r.Method("UnPause", &AudioSource::UnPause);
    r.Method("PlayDelayed", &AudioSource::PlayDelayed);
  }

 private:
  friend class AudioService;
  int voice_ = 0;  // the main voice in the audio service, 0 when none
  bool awakePlayed_ = false;
};

// Marks the object that hears: accepted in content for compatibility; the global listener state
// (engine/core/AudioListener.h) is what applies.
class AudioListenerComponent : public Component {
 public:
  static void Reflect(Reflector<AudioListenerComponent>&) {}
};

}  // namespace engine
