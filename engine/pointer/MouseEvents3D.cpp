#include "engine/pointer/MouseEvents3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiService.h"

namespace engine {
Collider* MouseEvents3D::Pick(Vector2 screen, Camera* cam) {
  if (!cam) cam = Camera::main();
  auto* world = PhysicsWorld::Find();
  if (!cam || !world) return nullptr;
  Ray r = cam->ScreenPointToRay({screen.x, screen.y, 0});
  auto hits = world->RaycastAll(r.origin, r.direction, cam->farClipPlane, cam->cullingMask & Physics::DefaultRaycastLayers);
  return hits.empty() ? nullptr : hits.front().collider;
}

void MouseEvents3D::BeginFrame() {
  if (Input::GetMouseButtonDown(0) && !UiService::PointerOverUi(engine_)) {
    if (Collider* c = Pick(Vector2(Input::mousePosition()))) {
      pressed_ = c->gameObject();
      engine_.CallOnComponents(pressed_.get(), "OnMouseDown", [](Component* x) { x->OnMouseDown(); });
      return;
    }
  }
  if (!pressed_) return;
  if (Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
    engine_.CallOnComponents(pressed_.get(), "OnMouseDrag", [](Component* x) { x->OnMouseDrag(); });
  } else {
    Ref<GameObject> go = pressed_;
    pressed_.reset();
    engine_.CallOnComponents(go.get(), "OnMouseUp", [](Component* x) { x->OnMouseUp(); });
  }
}

}  // namespace engine
