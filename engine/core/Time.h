#pragma once
// Frame timing. The engine owns the values; Time reads them.
namespace engine {

struct TimeState {
  double time = 0;                  // scaled time at the start of this frame
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;  // unscaled; drives scripted input and realtime waits
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  float timeScale = 1;
  double fixedTime = 0;
  long frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float v);
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static long frameCount();
  static float timeScale();
  static void SetTimeScale(float v);
  static int targetFrameRate();
  static void SetTargetFrameRate(int v);
};

}  // namespace engine
