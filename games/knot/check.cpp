/*
 * Filters a segment's collision events down to contacts between different ropes and passes each
 * collider pair to the level's decider, which keeps the tally. Without a decider the events are
 * ignored.
 */
#include "games/knot/check.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Physics.h"
#include "games/knot/decider.h"

namespace GameKnot {

decider* FindDecider() {
  engine::GameObject* go = engine::GameObject::Find("ropedecider");
  decider* d = go ? go->GetComponent<decider>() : nullptr;
  if (!d) engine::Debug::LogWarning("no object \"ropedecider\" with a decider in this level");
  return d;
}

void check::Start() {
  if (!ropedecider) ropedecider = FindDecider();
}

bool check::OtherRope(const engine::Collision& c) const {
  engine::GameObject* other = c.gameObject();
  // Segments of one rope share a parent, so a rope that touches itself is not reported.
  return other && other->CompareTag("otherrope") && other->transform()->parent() != transform()->parent();
}

void check::OnCollisionEnter(const engine::Collision& c) {
  if (ropedecider && OtherRope(c)) ropedecider->stillincontact(c.otherCollider, c.collider);
}

void check::OnCollisionExit(const engine::Collision& c) {
  // In spite of the names, onincontact ends a pair and stillincontact begins one.
  if (ropedecider && OtherRope(c)) ropedecider->onincontact(c.otherCollider, c.collider);
}

}  // namespace GameKnot
