#pragma once
// What the level scripts, pads and boards share: the live controller and UI, the picked object
// compared by name, positions in the play plane, and the pointer's edges this frame.
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "games/riddle/GameControllers.h"
#include "games/riddle/UiControllers.h"

namespace Riddle {

inline GameControllers* GC() { return GameControllers::Instance.get(); }
inline UiControllers* UI() { return UiControllers::Instance.get(); }
// The level is over: a right verdict has been given (or there is no controller at all).
inline bool LevelOver() {
  GameControllers* gc = GC();
  return !gc || gc->_checkComplete;
}
inline engine::GameObject* Picked() {
  GameControllers* gc = GC();
  return gc ? gc->_curentObject.get() : nullptr;
}
// Objects are matched by name: the picked object "is" X when it carries X's name.
inline bool SameName(const engine::GameObject* a, const engine::GameObject* b) { return a && b && a->name == b->name; }
inline bool PickedIs(const engine::GameObject* o) { return SameName(Picked(), o); }

inline bool Pressed() { return engine::Input::GetMouseButtonDown(0); }
inline bool Held() { return engine::Input::GetMouseButton(0); }
inline bool Released() { return engine::Input::GetMouseButtonUp(0); }

inline engine::Vector2 Pos(const engine::GameObject* o) {
  if (!o) return {};
  engine::Vector3 p = o->transform()->position();
  return {p.x, p.y};
}
inline engine::Vector2 Pos(const engine::Component* c) { return c ? Pos(c->gameObject()) : engine::Vector2{}; }
inline void SetPos(engine::GameObject* o, engine::Vector2 p) {
  if (!o) return;
  engine::Vector3 cur = o->transform()->position();
  o->transform()->SetPosition(engine::Vector3(p.x, p.y, cur.z));
}
inline float Dist(const engine::GameObject* a, const engine::GameObject* b) { return engine::Vector2::Distance(Pos(a), Pos(b)); }
// One step of a glide: `factor` of the remaining way toward `to`.
inline void GlideToward(engine::GameObject* o, engine::Vector2 to, float factor) {
  if (o) SetPos(o, engine::Vector2::Lerp(Pos(o), to, factor));
}
inline void Verdict(bool right, engine::Vector2 at = {}) {
  if (GameControllers* gc = GC()) gc->EffectCheck(right, at, true);
}

}  // namespace Riddle
