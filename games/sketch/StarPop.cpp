#include "games/sketch/StarPop.h"

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"

namespace GameSketch {

void StarPop::Awake() {
  for (auto* c : transform()->children()) sizes_.push_back(c->localScale);
}

void StarPop::OnEnable() {
  const auto& kids = transform()->children();
  for (size_t i = 0; i < kids.size() && i < sizes_.size(); ++i) {
    kids[i]->localScale = engine::Vector3::zero();
    tweens_.push_back(engine::DOScale(kids[i], sizes_[i], duration).SetDelay(stagger * (float)i).SetEase(engine::Ease::OutBack));
  }
}

// Hidden before it finished (the level starts with the stars hidden): the next showing starts over.
void StarPop::OnDisable() {
  for (auto& t : tweens_) t.Kill();
  tweens_.clear();
  const auto& kids = transform()->children();
  for (size_t i = 0; i < kids.size() && i < sizes_.size(); ++i) kids[i]->localScale = sizes_[i];
}

}  // namespace GameSketch
