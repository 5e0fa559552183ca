/*
 * Turns a tapped piece with a tween, using onrot as a latch: a press closes it and the tween's
 * completion opens it through go(), so presses in between are dropped.
 */
#include "games/turn/Rotateit.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/kits/tapturn/TapTurn.h"
#include "engine/physics3d/Collider.h"

namespace GameTurn {

void Rotateit::Start() { clickAudio = GetComponent<engine::AudioSource>(); }

void Rotateit::Update() {
  if (!rotate) Rotation();
}

void Rotateit::Rotation() {
  engine::RaycastHit hit;
  if (!engine::kits::PointerRaycast(hit)) return;
  engine::Transform* t = hit.transform();
  if (!t || !t->CompareTag("ROTATE") || !engine::Input::GetMouseButtonDown(0) || !onrot) return;
  onrot = false;
  if (auto* a = clickAudio.get()) a->Play();
  // Read while no turn started here is running, so each target builds on a finished angle: 90 + 90
  // gives 180.
  float yaw = t->localEulerAngles().y;
  engine::DOLocalRotate(t, {0, yaw + i, 0}, 0.3f).SetLink(this).OnComplete([this] { go(); });
}

}  // namespace GameTurn
