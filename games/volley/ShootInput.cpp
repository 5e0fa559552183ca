/*
 * Turns the primary button into paired onPress and onRelease signals, with pressed_ carrying the
 * state from frame to frame.
 */
#include "games/volley/ShootInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiService.h"
#include "games/volley/Props.h"

namespace GameVolley {

namespace {
// Looking in the parents lets a collider on a child object count for the MoveBody above it.
bool OnDraggable() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  for (auto* c : engine::Physics2D::OverlapPointAll({p.x, p.y}, engine::Physics2D::AllLayers))
    if (c->gameObject()->GetComponentInParent<MoveBody>()) return true;
  return false;
}
}  // namespace

void ShootInput::Update() {
  if (engine::Input::GetMouseButtonDown(0) && !pressed_) {
    // A refused press leaves pressed_ false, so letting go of it fires no onRelease.
    if (engine::UiService::PointerOverUi(engine::Engine::Current()) || OnDraggable()) return;
    pressed_ = true;
    onPress.Invoke();
  } else if (pressed_ && !engine::Input::GetMouseButton(0)) {
    pressed_ = false;
    onRelease.Invoke();
  }
}

}  // namespace GameVolley
