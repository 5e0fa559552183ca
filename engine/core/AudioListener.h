#pragma once
// The global audio listener: a pause switch and a volume that every sound obeys. The state lives
// in the engine; the audio backend reads it each frame.
namespace engine {

struct AudioListenerState {
  bool pause = false;
  float volume = 1;
};

class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool on);
  static float volume();
  static void SetVolume(float v);  // clamped to 0..1
};

}  // namespace engine
