/*
 * Chooses the stage's view by priority: the camera whose object bears the wanted angle's name gets
 * 1, the others 0. Triggers on the course reach the controller through its static instance, and
 * each carries the angle that PathEvents copied into it. Aiming is separate from this choice: it
 * changes the first three cameras whichever has priority.
 */
#include "games/dash/CameraController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "games/dash/GameManager.h"

namespace Dash {

engine::Ref<CameraController> CameraController::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { CameraController::instance = nullptr; }), true);
constexpr size_t kFollowing = 3;  // the first three virtual cameras follow the target
}  // namespace

void CameraController::Awake() {
  // A second controller removes its own object and leaves the first in charge.
  if (instance && instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
}

void CameraController::OnDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the reference to the controller in
  // charge.
  if (instance.get() == this) instance = nullptr;
}

void CameraController::Start() {
  SwitchCamera(cameraAngle);
  if (GameManager::instance && GameManager::instance->levelType == LevelType::Bonus)
    if (auto* group = engine::FindObjectOfType<engine::CameraTargetGroup>()) Aim(group->transform());
}

void CameraController::Aim(engine::Transform* t) {
  for (size_t i = 0; i < cameras.size() && i < kFollowing; ++i) {
    if (!cameras[i]) continue;
    cameras[i]->follow = t;
    cameras[i]->lookAt = t;
  }
}

void CameraController::SetTarget(engine::Transform* t) {
  Aim(t);
  currentTarget = t;
}

void CameraController::SwitchCamera(CameraAngle angle) {
  const std::string name = CameraAngleName(angle);
  cameraAngle = angle;
  for (auto& c : cameras)
    if (c) c->priority = c->gameObject()->name == name ? 1 : 0;
}

void CameraController::StopTracking() {
  // Priorities stay as they are, so StartTracking returns to the angle last chosen.
  for (auto& c : cameras)
    if (c) c->gameObject()->SetActive(false);
}

void CameraController::StartTracking() {
  for (auto& c : cameras)
    if (c) c->gameObject()->SetActive(true);
}

void mEventTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  if (CameraController::instance) CameraController::instance->SwitchCamera(cameraAngle);
  engine::Debug::Log("[mEventTrigger] camera " + CameraAngleName(cameraAngle));
  // Fires once: the trigger switches itself off.
  gameObject()->SetActive(false);
}

void PathEvents::Awake() {
  for (auto& e : pathEvents)
    if (e.eventTrigger)
      if (auto* t = e.eventTrigger->GetComponent<mEventTrigger>()) t->cameraAngle = e.cameraAngle;
}

void PathEvents::PlaceTriggers() {
  if (!path) return;
  for (auto& e : pathEvents) {
    // The new trigger is stored in its entry, so a second call moves it instead of creating
    // another.
    if (!e.eventTrigger) e.eventTrigger = engine::Instantiate(evenTriggerPrefab, transform());
    if (!e.eventTrigger) continue;
    e.eventTrigger->transform()->SetPosition(path->GetPointAtDistance(e.distance, engine::EndOfPathInstruction::Loop));
    e.eventTrigger->transform()->SetRotation(path->GetRotationAtDistance(e.distance, engine::EndOfPathInstruction::Loop));
    // Awake could not reach triggers created just above, so the angle is copied here as well.
    if (auto* t = e.eventTrigger->GetComponent<mEventTrigger>()) t->cameraAngle = e.cameraAngle;
  }
}

}  // namespace Dash
