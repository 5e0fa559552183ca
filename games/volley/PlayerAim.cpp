/*
 * Turns the arm towards the pointer on each frame spent aiming, shows the aiming line for that
 * time, and spends the magazine shot by shot. For a grenade thrower the line's second point also
 * carries data: RotateToTarget writes the throw length there, and Grenade::Awake reads it back
 * through GrenadeSpeed. The bullet count travels between Task stages in SC_Global::taskBulletNum,
 * which Start and Shoot keep current.
 */
#include "games/volley/PlayerAim.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/LineRenderer.h"
#include "games/volley/GameManager.h"
#include "games/volley/SC_Global.h"
#include "games/volley/UIBulletBar.h"

namespace GameVolley {

namespace {
// Normalised linear interpolation along the shorter way.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
  // q and -q are the same rotation, so flipping b when the dot product is negative keeps the blend
  // from going the long way round.
  if (engine::Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return q.normalized();
}
}  // namespace

// The first match wins, so the thresholds must stay in falling order. Both offsets are signed: dx
// = 7, dy = 2 gives 1.2, while dx = -7, dy = 2 gives 0.1.
float ThrowLineLength(float dx, float dy) {
  if (dy > 10) return 1.8f;
  if (dy > 9) return 1.6f;
  if (dy > 8) return 1.4f;
  if (dy > 7.5f || dx > 6) return 1.2f;
  if (dy > 7 || dx > 5) return 1.0f;
  if (dy > 6 || dx > 4) return 0.8f;
  if (dy > 5 || dx > 3) return 0.6f;
  if (dy > 3 || dx > 2) return 0.2f;
  return 0.1f;
}

// Works on the steps of ThrowLineLength: 1.8 gives 40, 1.6 gives 35 because the test is strict,
// and 0.2 needs the >= to reach 20.
float GrenadeSpeed(float x) {
  if (x > 1.6f) return 40;
  if (x > 1.2f) return 35;
  if (x > 0.8f) return 30;
  if (x > 0.6f) return 25;
  if (x >= 0.2f) return 20;
  return 10;
}

void PlayerAim::Awake() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (!bulletBar) bulletBar = engine::FindObjectOfType<UIBulletBar>();
}

// A Task level fills the magazine at stage 1 only, and later stages take over what is left. With
// dificulty 2 a fresh magazine holds 5 bullets.
void PlayerAim::Start() {
  int dificulty = GameManager::instance ? GameManager::instance->dificulty : 1;
  if (SC_Global::gameModel == GameModel::Task) {
    if (SC_Global::taskLevel == 1) {
      bullets = dificulty + 3;
      SC_Global::taskBulletNum = bullets;
    } else {
      engine::Debug::Log("子弹数量不变");
      bullets = SC_Global::taskBulletNum;
    }
  } else {
    bullets = dificulty + 3;
  }
  if (bulletBar) bulletBar->UpdateBulletBar(bullets);
}

void PlayerAim::Update() {
  if (isAiming) {
    RotateToTarget();
    DrawAimingLine(true);
  } else {
    DrawAimingLine(false);
  }
}

void PlayerAim::DrawAimingLine(bool show) {
  if (lineRenederer) lineRenederer->SetActive(show);
}

bool PlayerAim::GrenadeThrower() const {
  engine::Transform* p = transform()->parent();
  return p && p->gameObject()->name == "EsentialsGrenade";
}

// Each call covers the fraction rotationSpeed of the turn still left, so the arm eases towards the
// pointer instead of snapping to it.
void PlayerAim::RotateToTarget() {
  if (!rightArm) return;
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (!mainCamera) return;
  engine::Vector3 p = mainCamera->ScreenToWorldPoint(engine::Input::mousePosition());
  engine::Vector3 arm = rightArm->position();
  float dx = p.x - arm.x, dy = p.y - arm.y;
  float angle = std::atan2(dy, dx) * 57.29578f;
  rightArm->SetRotation(Nlerp(rightArm->rotation(), engine::Quaternion::Euler(0, 0, angle), rotationSpeed));
  if (GrenadeThrower() && lineRenederer)
    if (auto* lr = lineRenederer->GetComponent<engine::LineRenderer>(); lr && lr->positionCount() > 1)
      lr->SetPosition(1, {ThrowLineLength(dx, dy), 0, 1});
}

// Firing the last bullet does not lose the level; only the next attempt, with bullets at 0,
// reaches PlayerLost.
void PlayerAim::Shoot() {
  if (bullets >= 1) {
    if (firePoint) engine::Instantiate(bulletPrefab, firePoint->position(), firePoint->rotation());
    bullets -= 1;
    SC_Global::taskBulletNum = bullets;
    if (bulletBar) bulletBar->RemoveBullet();
  } else if (GameManager* gm = GameManager::instance.get()) {
    gm->PlayerLost();
  }
}

}  // namespace GameVolley
