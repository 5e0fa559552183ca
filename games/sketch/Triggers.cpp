/*
 * Passes a stroke's entry into a zone on to the level's checker, which keeps the count; other
 * colliders are ignored.
 */
#include "games/sketch/Triggers.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "games/sketch/checker.h"

namespace GameSketch {
namespace {
bool IsStroke(engine::Collider2D* other) { return other && other->gameObject()->CompareTag("line"); }

// The lookup goes by object name on each hit, so renaming that object leaves hits uncounted, with
// a warning for each.
checker* FindChecker() {
  engine::GameObject* go = engine::GameObject::Find("checker");
  checker* c = go ? go->GetComponent<checker>() : nullptr;
  if (!c) engine::Debug::LogWarning("no object \"checker\" with a checker in this level");
  return c;
}
}  // namespace

void onlineornot::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!IsStroke(other)) return;
  if (checker* c = FindChecker()) c->counter();
}

void wrongdrawing::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!IsStroke(other)) return;
  if (checker* c = FindChecker()) c->wrongdrawing();
}

}  // namespace GameSketch
