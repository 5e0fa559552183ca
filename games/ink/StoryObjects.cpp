/*
 * Small components that react to the level's shared GameManager or to physics contacts. MoveObject
 * and DJCharacters poll its flags in Update, while Zombie and the two point triggers call into it
 * when a collider with the right tag enters. BallKick and CameraScript work without it. The
 * manager is checked before each use, so in a scene without one those effects are skipped.
 */
#include "games/ink/StoryObjects.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "games/ink/GameManager.h"

namespace GameInk {

void MoveObject::Update() {
  if (!GameManager::instance || !GameManager::instance->objectMove) return;
  if (delay) {
    // Update keeps arriving here until ClearDelay resets delay a second later; waiting_ makes sure
    // that only one coroutine is started in that time.
    if (!waiting_) {
      waiting_ = true;
      StartCoroutine(ClearDelay());
    }
    return;
  }
  transform()->Translate(moveDirection * (float)speed * engine::Time::deltaTime());
}

engine::Coroutine MoveObject::ClearDelay() {
  co_await engine::WaitForSeconds(1);
  delay = false;
}

void BallKick::Kick() {
  if (!ball) return;
  ball->transform()->SetParent(nullptr, true);
  // The body is optional: without it the ball is only detached, with no gravity change and no
  // push.
  if (rb) {
    rb->SetUseGravity(true);
    rb->AddForce(ballDirection);
  }
}

void Zombie::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Car")) return;
  if (animator) animator->SetInteger("Zanim", 1);
  if (GameManager::instance) GameManager::instance->CharacterAnimate();
  if (rb) rb->AddForce(characterPosition * 200.f);
  if (destroy) {
    engine::Object::Destroy(other->gameObject());
    if (objects) engine::Object::Destroy(objects.get());
  }
}

void DJCharacters::Update() {
  if (animator && GameManager::instance && GameManager::instance->djCharactersMove) animator->SetInteger("Animate", 1);
}

void CameraScript::Awake() {
  screeWidth = engine::Screen::width();
  screenHeight = engine::Screen::height();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Only exact pixel sizes match: 720 x 1280 gets 5, 1080 x 2340 and 1080 x 2400 get 6, and
  // another size leaves the camera as the scene set it.
  if (screeWidth == 720 && screenHeight == 1280) cam->orthographicSize = 5;
  else if (screeWidth == 1080 && (screenHeight == 2400 || screenHeight == 2340)) cam->orthographicSize = 6;
}

namespace {
bool IsStroke(engine::Collider2D* other) { return other && other->gameObject()->CompareTag("Line"); }
}  // namespace

void PointsCounter::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsStroke(other) && GameManager::instance) GameManager::instance->PointsCounterIncrementer();
}

void PointsDecrementer::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsStroke(other) && GameManager::instance) GameManager::instance->WrongPath();
}

}  // namespace GameInk
