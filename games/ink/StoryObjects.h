#pragma once
// The small story pieces of Ink's levels: an object that drives off once the picture is complete,
// the camera size for a few phone screens, and the checkpoint and forbidden-zone triggers.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GameInk {

// Moves by moveDirection x speed per second while the level's objectMove is set; with `delay`,
// waits a second first.
class MoveObject : public engine::Component {
 public:
  engine::Vector3 moveDirection;
  int speed = 0;
  bool delay = false;

  void Update() override;

  static void Reflect(engine::Reflector<MoveObject>& r) {
    r.Field("moveDirection", &MoveObject::moveDirection);
    r.Field("speed", &MoveObject::speed);
    r.Field("delay", &MoveObject::delay);
  }

 private:
  engine::Coroutine ClearDelay();
  bool waiting_ = false;
};

// Fits the main camera's orthographic size to a few known phone screens when created.
class CameraScript : public engine::Component {
 public:
  int screeWidth = 0;
  int screenHeight = 0;

  void Awake() override;

  static void Reflect(engine::Reflector<CameraScript>& r) {
    r.Field("screeWidth", &CameraScript::screeWidth);
    r.Field("screenHeight", &CameraScript::screenHeight);
  }
};

// A checkpoint: +1 when the stroke (tagged "Line") enters it.
class PointsCounter : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  static void Reflect(engine::Reflector<PointsCounter>&) {}
};

// A forbidden zone: −10 when the stroke enters it.
class PointsDecrementer : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  static void Reflect(engine::Reflector<PointsDecrementer>&) {}
};

}  // namespace GameInk
