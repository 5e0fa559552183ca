#pragma once
// Two small level components: the shake detector that the shake levels poll, and an object that
// fades a little with every press until it is gone.
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

// A low-pass filter over the accelerometer: a shake is a reading far from the filtered one.
class ShakeControl : public engine::Component {
 public:
  static engine::Ref<ShakeControl> Instance;
  float accelerometerUpdateInterval = 1.f / 60;
  float lowPassKernelWidthInSeconds = 1;
  float shakeDetectionThreshold = 2;
  float lowPassFilterFactor = 0;
  engine::Vector3 lowPassValue;
  bool _checkShake = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // One filter step; updates _checkShake.
  void CheckShake();

  static void Reflect(engine::Reflector<ShakeControl>& r) {
    r.Field("accelerometerUpdateInterval", &ShakeControl::accelerometerUpdateInterval);
    r.Field("lowPassKernelWidthInSeconds", &ShakeControl::lowPassKernelWidthInSeconds);
    r.Field("shakeDetectionThreshold", &ShakeControl::shakeDetectionThreshold);
  }

 private:
  bool started_ = false;
};

// Each press takes 0.2 off its opacity; released when nearly invisible, it is the right answer.
class Cigarette : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  float _valueA = 1;
  void Start() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  static void Reflect(engine::Reflector<Cigarette>& r) { r.Field("_spriteRenderer", &Cigarette::_spriteRenderer); }
};
