/*
 * Runs small jobs for Glide's scene objects and its home menu: timed destruction, following the
 * player, measuring a height, tweening a popup and filling in labels. Only groundtrail has an
 * Update; the rest act at wake-up, at start or when the menu's StartGame is called. EndDistance
 * also hands its result to a ReturnDistance on the other object.
 */
#include "games/glide/SceneBits.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "games/glide/GameManager.h"
#include "games/glide/GlideAds.h"
#include "games/glide/ManageUi.h"
#include "games/glide/SoundManager.h"

namespace GameGlide {

void destroyingobj::Start() { engine::Object::Destroy(gameObject(), timetodestroy); }

// The lookup happens once, so a player created later is not followed.
void groundtrail::Start() { player_ = engine::GameObject::FindWithTag("Player"); }

void groundtrail::Update() {
  if (player_) transform()->SetPosition(player_->transform()->position());
}

void EndDistance::Start() {
  if (!return_object) return;
  // The cast drops the fraction towards zero: 12.9 gives 12 and -3.7 gives -3.
  distance = (int)(return_object->transform()->position().y - transform()->position().y);
  engine::Debug::Log(" distance :" + std::to_string(distance));
  if (auto* r = return_object->GetComponent<ReturnDistance>()) r->distance = distance;
}

void RiseAndFade::Start() {
  engine::Transform* t = transform();
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
    engine::Vector2 a = rt->anchoredPosition;
    engine::Ref<engine::RectTransform> ref(rt);
    // The tween runs on after Start returns, so both lambdas hold a Ref and check it before
    // touching the transform. Only y is written, which leaves x to other code.
    engine::DOFloat(rt, [ref] { return ref ? ref->anchoredPosition.y : 0.f; },
                    [ref](float y) {
                      if (ref) ref->anchoredPosition.y = y;
                    },
                    a.y + rise, duration)
        .SetEase(engine::Ease::OutCubic);
  } else {
    engine::DOLocalMoveY(t, t->localPosition.y + rise, duration).SetEase(engine::Ease::OutCubic);
  }
  // The factor multiplies the starting scale: 0.5 with grow 1.2 ends at 0.6.
  if (grow != 1) engine::DOScale(t, t->localScale * grow, duration).SetEase(engine::Ease::OutCubic);
}

void LevelTask::Start() {
  if (!label || tasks.empty()) return;
  // A negative level must become 0 here, because size() is unsigned and the remainder below would
  // turn it into a huge number first.
  int L = std::max(0, GameManager::getLevel());
  // Tasks repeat when levels outnumber them: with 3 tasks, level 4 shows index 1.
  label->text = tasks[L % tasks.size()];
}

void MainMenu::Awake() { GameManager::onstartfirsttime(); }

void MainMenu::Start() {
  if (LevelText) LevelText->text = LevelLabel();
  if (coinText) coinText->text = "💎 " + std::to_string(GameManager::getcoin());
}

void MainMenu::StartGame() {
  SoundManager::PlaySound("click");
  kAds.RequestNativeInterstitialAd2();
  engine::SceneManager::LoadScene(GameManager::SceneToLoad(levelScene));
}

}  // namespace GameGlide
