/*
 * Fires the flower's animator trigger and, one second later through a coroutine, shows the
 * confetti; separately, it moves the main camera late in the frame for as long as the shared
 * component's camMove is set.
 */
#include "games/turn/PlayAnim.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "games/turn/MaterialColor.h"

namespace GameTurn {

void PlayAnim::Start() { _anim = GetComponent<engine::Animator>(); }

void PlayAnim::AnimPlay() {
  if (auto* a = _anim.get()) a->SetTrigger("flowerAnim");
  StartCoroutine(ConfettiActive());
}

engine::Coroutine PlayAnim::ConfettiActive() {
  co_await engine::WaitForSeconds(1);
  if (Confetti) Confetti->SetActive(true);
}

void CameraFollow::Start() {
  if (!cameraMove) cameraMove = engine::FindObjectOfType<MaterialColor>();
}

void CameraFollow::LateUpdate() {
  MaterialColor* m = cameraMove.get();
  engine::Camera* cam = engine::Camera::main();
  if (!m || !m->camMove || !cam || !CameraPos) return;
  // The step starts from this object's own position but is written to the main camera, so it adds
  // up only when both are the same object. At 0.02 s a frame it covers at most 0.2 units.
  engine::Vector3 p = engine::Vector3::MoveTowards(transform()->position(), CameraPos->position(), 10 * engine::Time::deltaTime());
  cam->transform()->SetPosition(p);
  if (target) cam->transform()->LookAt(target->position());
}

}  // namespace GameTurn
