/*
 * Maps marker types to the four board directions and works out the direction in which a marker
 * sends a mover on. The direction functions depend on their arguments alone and keep no state. The
 * marker components prepare their own mesh renderers in Awake.
 */
#include "games/glide/Markers.h"

#include "engine/core/GameObject.h"

namespace GameGlide {

engine::Vector3 DirectionOf(type_of_collider t) {
  switch (t) {
    case type_of_collider::forward: return kForward;
    case type_of_collider::back: return kBack;
    case type_of_collider::right: return kRight;
    case type_of_collider::left: return kLeft;
  }
  // Reached only by a value outside the four enumerators, which then counts as forward.
  return kForward;
}

engine::Vector3 NextDirection(direction_type t, engine::Vector3 arriving, engine::Vector3 current) {
  switch (t) {
    // A corner turns two arrival directions: moving back leaves to the left, moving right leaves
    // forward. Arriving any other way keeps the current direction.
    case direction_type::forward_left:
      if (arriving == kBack) return kLeft;
      if (arriving == kRight) return kForward;
      return current;
    case direction_type::back_left:
      if (arriving == kForward) return kLeft;
      if (arriving == kRight) return kBack;
      return current;
    case direction_type::forward_right:
      if (arriving == kBack) return kRight;
      if (arriving == kLeft) return kForward;
      return current;
    case direction_type::back_right:
      if (arriving == kLeft) return kBack;
      if (arriving == kForward) return kRight;
      return current;
    case direction_type::forward: return kForward;
    case direction_type::back: return kBack;
    case direction_type::right: return kRight;
    case direction_type::left: return kLeft;
  }
  return current;
}

engine::Vector3 Reverse(engine::Vector3 d) {
  if (d == kForward) return kBack;
  if (d == kBack) return kForward;
  if (d == kRight) return kLeft;
  if (d == kLeft) return kRight;
  // A vector that is none of the four comes back unchanged.
  return d;
}

bool IsBoardDirection(engine::Vector3 d) { return d == kForward || d == kBack || d == kRight || d == kLeft; }

}  // namespace GameGlide

namespace {
void HideOwnMesh(engine::Component* c) {
  if (auto* r = c->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
}
}  // namespace

void type_collider::Awake() { HideOwnMesh(this); }

// This marker's mesh is not hidden here; its renderer is kept in mr instead.
void Change_direction::Awake() { mr = GetComponent<engine::MeshRenderer>(); }

void Fill_bridge::Awake() {
  // A tile loaded already filled (a copied level) keeps its mesh.
  if (!is_fill) HideOwnMesh(this);
}

void Hole::Awake() { HideOwnMesh(this); }
