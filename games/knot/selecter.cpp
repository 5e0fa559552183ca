/*
 * Turns a press into a lift or a drop, depending on whether a plug is already held in lefted. The
 * plug does the moving itself and calls resetting when it starts to slide, so a drag that ends
 * without a second press also frees the picker.
 */
#include "games/knot/selecter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "games/knot/moveup.h"

namespace GameKnot {

void selecter::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  if (auto* es = engine::EventSystem::current(); es && es->IsPointerOverGameObject()) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
  if (!engine::Physics::Raycast(ray, hit, kReach)) return;
  engine::GameObject* go = hit.collider->gameObject();
  if (!lefted && go->CompareTag("pin")) {
    if (auto* plug = go->GetComponent<moveup>()) {
      lefted = plug;
      plug->movetop();
    }
  } else if (lefted && go->CompareTag("drop")) {
    // Held in a local because dropdown calls back into resetting, which can clear lefted before
    // the call returns.
    moveup* plug = lefted.get();
    plug->dropdown(go->transform()->position());
    lefted = nullptr;
  }
}

void selecter::resetting() {
  leftingon = true;
  leftingoff = false;
  lefted = nullptr;
}

}  // namespace GameKnot
