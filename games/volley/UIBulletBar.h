#pragma once
// The magazine on the HUD: one icon per bullet left, the free ("golden") ones first. Removing an
// icon charges the shot: in Task mode by the bullets left, elsewhere one star per plain icon.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace GameVolley {

class UIBulletBar : public engine::Component {
 public:
  engine::Prefab bulletUIPrefab;
  engine::Prefab goldenBulletUIPrefab;  // its object's name contains "gold"
  std::vector<engine::Ref<engine::GameObject>> bullets;

  void UpdateBulletBar(int bulletsLeft);
  void RemoveBullet();

  static void Reflect(engine::Reflector<UIBulletBar>& r) {
    r.Field("bulletUIPrefab", &UIBulletBar::bulletUIPrefab);
    r.Field("goldenBulletUIPrefab", &UIBulletBar::goldenBulletUIPrefab);
  }

 private:
  void Add(const engine::Prefab& p);
};

}  // namespace GameVolley
