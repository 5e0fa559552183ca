/*
 * Start-up and per-frame behaviour of Pivot's small components, plus the shared gamemanager
 * instance.
 */
#include "games/pivot/Small.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace GamePivot {

engine::Ref<gamemanager> gamemanager::instance;

namespace {
// Registered during static initialization; an engine reset then drops the shared reference.
const bool kReset = [] {
  engine::Engine::AddResetHook([] { gamemanager::instance.reset(); });
  return true;
}();
}  // namespace

void RotateScript::Update() {
  if (auto* t = Roatate.get()) t->Rotate({0, speed * engine::Time::deltaTime(), 0});
}

void LvCom::Start() {
  // With three sprites Range gives 0 to 2; the upper end is excluded.
  int n = std::min<int>(5, (int)texs.size());
  if (n == 0 || !Img) return;
  Img->sprite = texs[engine::Random::Range(0, n)];
}

void Follow::Update() {
  if (auto* t = target.get()) transform()->SetPosition(t->position());
}

}  // namespace GamePivot
