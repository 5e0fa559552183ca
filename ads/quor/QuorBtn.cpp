/*
 * Turns a press into a message to the "QuorTools" object. Start binds a screen button for UGUI and
 * Update polls the pointer for COLLISION; both paths end in OnPress, and useType decides which one
 * is live.
 */
#include "ads/quor/QuorBtn.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"

void QuorBtn::Start() {
  if (useType != UseType::UGUI) return;
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) button = gameObject()->AddComponent<engine::Button>();
  // The Ref is tested on each click, so an empty one makes the press do nothing.
  button->onClick.AddListener([self = engine::Ref<QuorBtn>(this)] {
    if (self) self->OnPress();
  });
}

void QuorBtn::Update() {
  if (useType != UseType::COLLISION || !engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::RaycastHit hit;
  // The collider that is hit must sit on this very object; one on a child object does not count.
  if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit) && hit.collider &&
      hit.collider->gameObject() == gameObject())
    OnPress();
}

void QuorBtn::OnPress() {
  const char* method = btnType == BtnType::AGE       ? "ShowAgeAppropriateTips"
                       : btnType == BtnType::PRIVACY ? "ShowPrivacyPolicy"
                                                     : nullptr;
  if (method) engine::Engine::Current().SendMessage("QuorTools", method, {});
}
