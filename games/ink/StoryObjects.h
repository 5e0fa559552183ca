#pragma once
// The small story pieces of Ink's levels: an object that drives off once the picture is complete,
// the camera size for a few phone screens, and the checkpoint and forbidden-zone triggers.
#include "engine/anim/Animator.h"
#include "engine/content/Codecs.h"
#include "engine/physics3d/Rigidbody.h"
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

// A ball that a character kicks: Kick (an animation event) frees it from its parent, lets gravity
// act on it and pushes it by ballDirection.
class BallKick : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ball;
  engine::Vector3 ballDirection;
  engine::Ref<engine::Rigidbody> rb;

  void Kick();

  static void Reflect(engine::Reflector<BallKick>& r) {
    r.Field("ball", &BallKick::ball);
    r.Field("ballDirection", &BallKick::ballDirection);
    r.Field("rb", &BallKick::rb);
    r.Method("Kick", &BallKick::Kick);
  }
};

// A character that a car (an object tagged "Car") runs into: it plays its fall ("Zanim" = 1),
// starts the level's character step and is thrown by characterPosition x 200; with `destroy` the
// car and `objects` go too.
class Zombie : public engine::Component {
 public:
  engine::Vector3 characterPosition;
  bool destroy = false;
  engine::Ref<engine::GameObject> objects;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> rb;

  void OnTriggerEnter(engine::Collider* other) override;

  static void Reflect(engine::Reflector<Zombie>& r) {
    r.Field("characterPosition", &Zombie::characterPosition);
    r.Field("destroy", &Zombie::destroy);
    r.Field("objects", &Zombie::objects);
    r.Field("animator", &Zombie::animator);
    r.Field("rb", &Zombie::rb);
  }
};

// A dancer: dances ("Animate" = 1) once the level's djCharactersMove is set.
class DJCharacters : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;

  void Update() override;

  static void Reflect(engine::Reflector<DJCharacters>& r) { r.Field("animator", &DJCharacters::animator); }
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
