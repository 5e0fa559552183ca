/*
 * Fills the HUD's row of bullet icons and takes stars from GameManager as icons are removed.
 * bullets keeps the order of adding, so the front icon goes first.
 */
#include "games/volley/UIBulletBar.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "games/volley/GameManager.h"
#include "games/volley/SC_Global.h"

namespace GameVolley {

void UIBulletBar::Add(const engine::Prefab& p) {
  if (engine::GameObject* icon = engine::Instantiate(p, transform())) bullets.push_back(icon);
}

void UIBulletBar::UpdateBulletBar(int bulletsLeft) {
  if (SC_Global::gameModel == GameModel::Task) {
    for (int i = 0; i < bulletsLeft; ++i) Add(bulletUIPrefab);
    return;
  }
  int dificulty = GameManager::instance ? GameManager::instance->dificulty : 1;
  // With dificulty 2 and bulletsLeft 5 this adds two golden icons, then three plain ones.
  for (int i = 0; i < dificulty; ++i) Add(goldenBulletUIPrefab);
  for (int i = dificulty; i < bulletsLeft; ++i) Add(bulletUIPrefab);
}

void UIBulletBar::RemoveBullet() {
  GameManager* gm = GameManager::instance.get();
  if (SC_Global::gameModel == GameModel::Task) {
    int left = SC_Global::taskBulletNum;
    // Three or more bullets left cost nothing; 2, 1 and 0 left cost 1, 2 and 3 stars, and the
    // total stops at zero.
    int cost = left == 2 ? 1 : left == 1 ? 2 : left <= 0 ? 3 : 0;
    if (gm) gm->stars = std::max(0, gm->stars - cost);
  } else if (!bullets.empty()) {
    engine::GameObject* first = bullets.front().get();
    // An icon whose object is already gone counts as plain and costs a star.
    bool golden = first && first->name.find("gold") != std::string::npos;
    if (!golden && gm) gm->stars = std::max(0, gm->stars - 1);
  }
  if (bullets.empty()) {
    engine::Debug::LogWarning("子弹图标已空: no bullet icon to remove");
    return;
  }
  if (engine::GameObject* first = bullets.front().get()) engine::Object::Destroy(first);
  bullets.erase(bullets.begin());
}

}  // namespace GameVolley
