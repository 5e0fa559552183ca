#pragma once
// The shooting figure: its arm turns towards the pointer while aiming and each shot creates the
// bullet (or grenade) template at the muzzle, until the magazine is empty; a shot attempted with
// no bullet left loses the level.
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace GameVolley {

class UIBulletBar;

class PlayerAim : public engine::Component {
 public:
  engine::Ref<engine::Transform> rightArm;
  float rotationSpeed = 0.2f;
  engine::Ref<engine::Transform> firePoint;
  engine::Ref<engine::GameObject> lineRenederer;
  engine::Prefab bulletPrefab;
  int bullets = 5;
  bool isAiming = false;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<UIBulletBar> bulletBar;

  void Awake() override;
  void Start() override;
  void Update() override;

  void HandleAimingInput(bool aiming) { isAiming = aiming; }
  void DrawAimingLine(bool show);
  void RotateToTarget();
  void Shoot();

  static void Reflect(engine::Reflector<PlayerAim>& r) {
    r.Field("rightArm", &PlayerAim::rightArm);
    r.Field("rotationSpeed", &PlayerAim::rotationSpeed);
    r.Field("firePoint", &PlayerAim::firePoint);
    r.Field("lineRenederer", &PlayerAim::lineRenederer);
    r.Field("bulletPrefab", &PlayerAim::bulletPrefab);
    r.Field("bullets", &PlayerAim::bullets);
    r.Method("HandleAimingInput", &PlayerAim::HandleAimingInput);
    r.Method("DrawAimingLine", &PlayerAim::DrawAimingLine);
    r.Method("Shoot", &PlayerAim::Shoot);
  }

 private:
  bool GrenadeThrower() const;
};

// The aiming line's point 1 x for a throw with the pointer (dx, dy) from the arm: its length is
// the grenade's launch strength.
float ThrowLineLength(float dx, float dy);
// A grenade's launch speed from that length.
float GrenadeSpeed(float lineX);

}  // namespace GameVolley
