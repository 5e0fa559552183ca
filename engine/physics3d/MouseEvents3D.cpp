/*
 * Turns the state of mouse button 0 into OnMouseDown, OnMouseDrag and OnMouseUp calls on the
 * components of a 3D object. A press that is not over the UI picks a collider through the camera
 * and remembers its object in pressed_; later frames send drags to that object, wherever the
 * pointer is, until the release.
 */
#include "engine/physics3d/MouseEvents3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiService.h"

namespace engine {
namespace {

bool OverUi(Engine& e) {
  auto* ui = e.FindService<UiService>();
  if (!ui) return false;
  EventSystem* es = ui->currentEventSystem();
  return es && es->IsPointerOverGameObject(-1);
}

template <class F>
void Send(Engine& e, GameObject* go, const char* hook, F&& call) {
  if (!go || !go->activeInHierarchy()) return;
  // The hooks may add, remove or destroy components, so the loop runs over a copied list of
  // references and checks each again before its call.
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      call(c);
    } catch (const std::exception& ex) {
      e.ReportUnhandled(go->name + "." + hook, ex.what());
    }
  }
}

}  // namespace

Collider* MouseEvents3D::Pick(Vector2 screen, Camera* cam) {
  if (!cam) cam = Camera::main();
  auto* world = PhysicsWorld::Find();
  if (!cam || !world) return nullptr;
  Ray r = cam->ScreenPointToRay({screen.x, screen.y, 0});
  // Only layers that the camera draws and that are in the default raycast set can be hit.
  auto hits = world->RaycastAll(r.origin, r.direction, cam->farClipPlane, cam->cullingMask & Physics::DefaultRaycastLayers);
  return hits.empty() ? nullptr : hits.front().collider;
}

void MouseEvents3D::BeginFrame() {
  if (Input::GetMouseButtonDown(0) && !OverUi(engine_)) {
    if (Collider* c = Pick(Vector2(Input::mousePosition()))) {
      pressed_ = c->gameObject();
      Send(engine_, pressed_.get(), "OnMouseDown", [](Component* x) { x->OnMouseDown(); });
      return;
    }
  }
  if (!pressed_) return;
  if (Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
    Send(engine_, pressed_.get(), "OnMouseDrag", [](Component* x) { x->OnMouseDrag(); });
  } else {
    Ref<GameObject> go = pressed_;
    // Cleared before the hooks run, so the press is already over when they are called.
    pressed_.reset();
    Send(engine_, go.get(), "OnMouseUp", [](Component* x) { x->OnMouseUp(); });
  }
}

}  // namespace engine
