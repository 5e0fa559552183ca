/*
 * Does for 3D colliders what a press needs each frame: Pick casts a ray from the camera, and
 * RoutePointerPress calls it on a press and keeps the held object in pressed_.
 */
#include "engine/pointer/MouseEvents3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/pointer/PressRouting.h"
#include "engine/render/Camera.h"

namespace engine {

Collider* MouseEvents3D::Pick(Vector2 screen, Camera* cam) {
  if (!cam) cam = Camera::main();
  auto* world = PhysicsWorld::Find();
  if (!cam || !world) return nullptr;
  Ray r = cam->ScreenPointToRay({screen.x, screen.y, 0});
  auto hits = world->RaycastAll(r.origin, r.direction, cam->farClipPlane, cam->cullingMask & Physics::DefaultRaycastLayers);
  // Only the first hit is used, so the result depends on the order in which RaycastAll returns
  // them.
  return hits.empty() ? nullptr : hits.front().collider;
}

void MouseEvents3D::BeginFrame() {
  RoutePointerPress(engine_, pressed_, [this]() -> GameObject* {
    Collider* c = Pick(Vector2(Input::mousePosition()));
    return c ? c->gameObject() : nullptr;
  });
}

}  // namespace engine
