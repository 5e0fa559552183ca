#pragma once
// The stage camera: virtual cameras of the rig named after the angles ("Back", "Side", "Top",
// "Win"); the first three follow and look at the current target (the player's runner, or the
// bonus crowd's target group). Triggers along the course switch the angle when the player passes.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/kits/camerarig/BezierPath.h"
#include "engine/kits/camerarig/CameraRig.h"
#include "games/dash/DashTypes.h"

namespace Dash {

class CameraController : public engine::Component {
 public:
  static engine::Ref<CameraController> instance;
  std::vector<engine::Ref<engine::VirtualCamera>> cameras;
  CameraAngle cameraAngle = CameraAngle::Back;
  engine::Ref<engine::Transform> currentTarget;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void SetTarget(engine::Transform* t);
  void SwitchCamera(CameraAngle angle);
  void StopTracking();
  void StartTracking();
  engine::Transform* GetTarget() const { return currentTarget.get(); }

  static void Reflect(engine::Reflector<CameraController>& r) {
    r.Field("cameras", &CameraController::cameras);
    r.Field("cameraAngle", &CameraController::cameraAngle);
    r.Method("SwitchCamera", &CameraController::SwitchCamera);
    r.Method("StopTracking", &CameraController::StopTracking);
    r.Method("StartTracking", &CameraController::StartTracking);
  }

 private:
  void Aim(engine::Transform* t);
};

class mEventTrigger : public engine::Component {
 public:
  CameraAngle cameraAngle = CameraAngle::Back;
  void OnTriggerEnter(engine::Collider* other) override;
  static void Reflect(engine::Reflector<mEventTrigger>& r) { r.Field("cameraAngle", &mEventTrigger::cameraAngle); }
};

struct PathEvent {
  float distance = 0;
  engine::Ref<engine::GameObject> eventTrigger;
  CameraAngle cameraAngle = CameraAngle::Back;
  static void Reflect(engine::Reflector<PathEvent>& r) {
    r.Field("distance", &PathEvent::distance);
    r.Field("eventTrigger", &PathEvent::eventTrigger);
    r.Field("cameraAngle", &PathEvent::cameraAngle);
  }
};

// The camera events of a course, placed along the path named "Event Path".
class PathEvents : public engine::Component {
 public:
  engine::Ref<engine::BezierPath> path;
  engine::Prefab evenTriggerPrefab;
  std::vector<PathEvent> pathEvents;

  void Awake() override;
  // Puts each trigger on the event path at its distance (the path looping), creating missing
  // ones from the template under this object.
  void PlaceTriggers();

  static void Reflect(engine::Reflector<PathEvents>& r) {
    r.Field("path", &PathEvents::path);
    r.Field("evenTriggerPrefab", &PathEvents::evenTriggerPrefab);
    r.Field("pathEvents", &PathEvents::pathEvents);
    r.Method("PlaceTriggers", &PathEvents::PlaceTriggers);
  }
};

}  // namespace Dash
