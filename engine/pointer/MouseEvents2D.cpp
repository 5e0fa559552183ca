/*
 * Sends presses of the primary pointer to the 2D collider drawn on top. BeginFrame hands
 * RoutePointerPress the held object and a callback, and that callback runs Pick only when a press
 * needs a target. Pick projects the screen point onto the world plane, gathers the colliders
 * overlapping it and keeps the one that ranks highest.
 */
#include "engine/pointer/MouseEvents2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/pointer/PressRouting.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Where a screen point meets the plane z = 0 of the 2D world.
bool WorldPoint(Camera* cam, Vector2 screen, Vector2& out) {
  if (cam->orthographic) {
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, cam->nearClipPlane});
    out = {w.x, w.y};
    return true;
  }
  Ray r = cam->ScreenPointToRay({screen.x, screen.y, 0});
  // A ray almost parallel to the plane has no usable crossing, and the division below would give a
  // huge or infinite t.
  if (std::fabs(r.direction.z) < 1e-6f) return false;
  float t = -r.origin.z / r.direction.z;
  // A negative t lies behind the ray's origin: from z = -10, direction z 0.5 gives t = 20, while
  // -0.5 gives -20 and is refused.
  if (t < 0) return false;
  Vector3 p = r.GetPoint(t);
  out = {p.x, p.y};
  return true;
}

}  // namespace

Collider2D* MouseEvents2D::Pick(Vector2 screen, Camera* cam) {
  if (!cam) cam = Camera::main();
  if (!cam) return nullptr;
  Vector2 p;
  if (!WorldPoint(cam, screen, p)) return nullptr;
  auto* world = Physics2DWorld::Find();
  if (!world) return nullptr;
  auto hits = world->OverlapPointAll(p, cam->cullingMask & Physics2D::DefaultRaycastLayers);
  if (hits.empty()) return nullptr;
  RenderWorld& rw = engine_.Service<RenderWorld>();
  Vector3 camPos = cam->transform()->position();
  Vector3 fwd = cam->transform()->forward();
  Collider2D* best = nullptr;
  int bestLayer = 0, bestOrder = 0;
  float bestDepth = 0;
  for (Collider2D* c : hits) {
    // A collider without a SpriteRenderer competes as layer "Default", order 0.
    int layer = rw.SortingLayerIndex("Default"), order = 0;
    if (auto* sr = c->gameObject()->GetComponent<SpriteRenderer>()) {
      layer = rw.SortingLayerIndex(sr->sortingLayerName);
      order = sr->sortingOrder;
    }
    // Depth is measured along the camera's forward axis, so a sideways offset does not count.
    float depth = Vector3::Dot(c->transform()->position() - camPos, fwd);
    // The comparisons are strict, so on a full tie the earlier hit stays.
    bool better = !best || layer > bestLayer || (layer == bestLayer && order > bestOrder) ||
                  (layer == bestLayer && order == bestOrder && depth < bestDepth);
    if (better) {
      best = c;
      bestLayer = layer;
      bestOrder = order;
      bestDepth = depth;
    }
  }
  return best;
}

void MouseEvents2D::BeginFrame() {
  RoutePointerPress(engine_, pressed_, [this]() -> GameObject* {
    Collider2D* c = Pick(Vector2(Input::mousePosition()));
    return c ? c->gameObject() : nullptr;
  });
}

}  // namespace engine
