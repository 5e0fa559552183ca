/*
 * Grows a drawn line from pointer input, keeping the visible line, its edge collider and the point
 * list in step. FollowPointer maps the pointer to the plane and calls Begin, Extend or End. A
 * non-null line_ marks a live stroke.
 */
#include "engine/kits/stroke/GrowingStroke.h"

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/render/Camera.h"

namespace engine {

std::optional<Vector2> PointerOnPlane(float planeZ) {
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vector3 m = Input::mousePosition();
  float depth = planeZ - cam->transform()->position().z;
  // A camera at z = -10 sees the plane z = 0 at depth 10; one at or past the plane uses 10 as
  // well.
  Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, depth > 0 ? depth : 10.f});
  return Vector2{w.x, w.y};
}

bool GrowingStroke::Begin(const Prefab& linePrefab, Vector2 p) {
  if (line_) Object::Destroy(line_.get());
  line_ = nullptr;
  if (!linePrefab) {
    Debug::LogWarning("DrawLine: no stroke template");
    return false;
  }
  line_ = Instantiate(linePrefab, Vector3::zero(), Quaternion::identity());
  if (!line_) return false;
  renderer_ = line_->GetComponent<LineRenderer>();
  collider_ = line_->GetComponent<EdgeCollider2D>();
  // The doubled point gives a segment at once and gives Extend a last point to measure from.
  points_.assign({p, p});
  if (LineRenderer* r = renderer_.get()) r->SetPositions({Vector3(p), Vector3(p)});
  if (EdgeCollider2D* c = collider_.get()) c->SetPoints(points_);
  return true;
}

bool GrowingStroke::Extend(Vector2 p) {
  if (!line_ || points_.empty()) return false;
  if (Vector2::Distance(p, points_.back()) <= minSpacing_) return false;
  points_.push_back(p);
  if (LineRenderer* r = renderer_.get()) r->positions.push_back(Vector3(p));
  if (EdgeCollider2D* c = collider_.get()) {
    c->points.push_back(p);
    // The triggers the new segment reaches count now: the finger may lift in the next frame, and
    // that frame may run no physics step before the game's judge reads the count.
    if (Physics2DWorld* w = Physics2DWorld::Find()) w->SenseNow(c);
  }
  return true;
}

void GrowingStroke::End() {
  if (line_) Object::Destroy(line_.get());
  // The points stay in the owner's list; the null line_ makes Extend refuse until the next Begin.
  line_ = nullptr;
}

GrowingStroke::Step GrowingStroke::FollowPointer(const Prefab& linePrefab) {
  Step s;
  if (Input::GetMouseButtonDown(0)) {
    if (auto p = PointerOnPlane()) s.began = Begin(linePrefab, *p);
  } else if (Input::GetMouseButton(0)) {
    if (auto p = PointerOnPlane()) s.grew = Extend(*p);
  }
  // Tested apart from the press, so a tap within one frame both begins and ends a stroke.
  if (Input::GetMouseButtonUp(0)) {
    End();
    s.ended = true;
  }
  return s;
}

}  // namespace engine
