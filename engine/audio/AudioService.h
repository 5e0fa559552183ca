#pragma once
// Voices of an engine: every playing sound, its owner and its position in unscaled time, on a
// backend. The null backend (the default headless) plays nothing and keeps the same state; the
// SDL_mixer backend is used in windowed runs, or when the setting "audio" is "sdl" ("null"
// forces the null device). A device that cannot open is logged and replaced by the null one.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

// What a backend must do with a voice. Handles are the service's voice ids.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual bool Start(int voice, const AudioClip& clip, bool loop, float pitch) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float v) = 0;  // 0..1
  // Whether the device still plays the voice (null: decided by the clip's length).
  virtual bool Finished(int voice) { return false; }
};

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool Start(int, const AudioClip&, bool, float) override { return true; }
  void Stop(int) override {}
  void Pause(int, bool) override {}
  void SetVolume(int, float) override {}
};

// Opens the SDL_mixer device; null when it cannot (the error is in `error`).
std::unique_ptr<AudioBackend> OpenSdlAudio(std::string& error);

class AudioService : public EngineService {
 public:
  explicit AudioService(Engine& e);
  ~AudioService() override;
  FrameSlot frameSlot() const override { return FrameSlot::Audio; }
  void BeginFrame() override;
  void EndFrame() override;
  void OnPause(bool paused) override;
  void OnDestroyed(Object* obj) override;

  struct Voice {
    int id = 0;
    Ref<AudioSource> owner;
    AudioClip clip;
    bool loop = false;
    bool oneShot = false;
    float volumeScale = 1;
    float pitch = 1;
    double position = 0;  // seconds into the clip
    double delay = 0;     // seconds before it starts
    bool paused = false;  // by the source
    bool started = false;
    float appliedVolume = -1;
  };

  int Play(AudioSource* src, const AudioClip& clip, bool oneShot, float volumeScale, float delay = 0);

  // The record of what was asked to play, oldest first (the last kHistory plays): the clip, the
  // object that played it, the game time, and the global volume then (0: muted or paused).
  struct Played {
    std::string clip;
    std::string object;
    double time = 0;
    float listenerVolume = 1;
  };
  static constexpr size_t kHistory = 256;
  const std::vector<Played>& history() const { return history_; }
  void Stop(int voice);
  void StopAll(AudioSource* src);
  void Pause(int voice, bool paused);
  const Voice* Find(int voice) const;
  bool IsPlaying(int voice) const;
  const std::vector<Voice>& voices() const { return voices_; }
  const char* backendName() const { return backend_->name(); }
  // Replaces the device (tests, the window); running voices restart on the new one.
  void SetBackend(std::unique_ptr<AudioBackend> b);

  // Per-engine mixer state, loaded from content on first use.
  MixerState* Mixer(const std::string& name);

 private:
  float VolumeOf(const Voice& v) const;
  void Advance();
  Engine& e_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<Played> history_;
  std::vector<std::unique_ptr<MixerState>> mixers_;
  int nextId_ = 1;
  double lastTime_ = 0;
  bool appPaused_ = false;
  bool listenerPaused_ = false;
};

}  // namespace engine
