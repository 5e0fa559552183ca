/*
 * Judges the level by keeping the collider pairs of touching ropes and running a countdown while
 * there are none. The segments' check components report pairs through stillincontact and
 * onincontact; Update first prunes the list through Count, then refills or runs down the timer and
 * calls Win once it reaches zero. Win shows the panel, requests ads, stores the next scene number
 * and removes the picker.
 */
#include "games/knot/decider.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/knot/KnotAds.h"
#include "games/knot/selecter.h"
#include "games/knot/ui.h"

namespace GameKnot {

void decider::Start() {
  papereffect = engine::GameObject::Find("papereffect");
  if (papereffect) papereffect->SetActive(false);
  lefted = false;
  intouch = 0;
  contacts_.clear();
  timer = starttime = 0.75f;
  if (winpanel) winpanel->SetActive(false);
  else engine::Debug::LogWarning("decider: no win panel");
  if (auto* cam = engine::GameObject::Find("Main Camera")) selecter = cam->GetComponent<GameKnot::selecter>();
  if (deviceanimation) deviceanimation->SetEnabled(false);
}

void decider::stillincontact(engine::Collider* a, engine::Collider* b) {
  if (!a || !b || a == b) return;
  // Ordering the ids makes a pair the same whichever segment reports it: ids 7 and 3, or 3 and 7,
  // both give lo 3 and hi 7.
  std::uint64_t lo = std::min(a->GetInstanceID(), b->GetInstanceID()), hi = std::max(a->GetInstanceID(), b->GetInstanceID());
  for (auto& c : contacts_)
    if (c.lo == lo && c.hi == hi) return;  // both segments report the same contact
  contacts_.push_back({lo, hi, a, b});
  intouch = (int)contacts_.size();
}

void decider::onincontact(engine::Collider* a, engine::Collider* b) {
  if (!a || !b) return;
  std::uint64_t lo = std::min(a->GetInstanceID(), b->GetInstanceID()), hi = std::max(a->GetInstanceID(), b->GetInstanceID());
  // When the second segment reports the same ending, nothing matches any more and the count stays
  // right.
  std::erase_if(contacts_, [&](const Contact& c) { return c.lo == lo && c.hi == hi; });
  intouch = (int)contacts_.size();
}

// A contact whose collider has gone ends without an exit event: it is dropped here.
void decider::Count() {
  std::erase_if(contacts_, [](const Contact& c) { return !c.a || !c.b || !c.a->isInWorld() || !c.b->isInWorld(); });
  intouch = (int)contacts_.size();
}

void decider::Update() {
  Count();
  if (intouch != 0) {
    // A contact refills the whole wait, so separate gaps of 0.5 s and 0.4 s do not add up to the
    // 0.75 s needed.
    timer = starttime;
    return;
  }
  if (lefted) return;
  timer -= engine::Time::deltaTime();
  if (timer > 0) return;
  // The timer stays at or below zero after a win, so later frames get this far too; the visible
  // panel, or won_ in a level without one, stops Win from running again.
  if (winpanel && winpanel->activeSelf()) return;
  if (won_ && !winpanel) return;
  Win();
}

void decider::Win() {
  won_ = true;
  if (winpanel) winpanel->SetActive(true);
  RequestWaterFallPatchAd(&AdsMgr::m_PatchAdParam5);
  RequestNativeInterstitialAd();
  if (ui::Instance && ui::Instance->skipBtn) ui::Instance->skipBtn->SetActive(false);
  // A win in scene 130 stores 131 and is logged as level 4; with the default lastLevel, a win in
  // scene 176 stores 127.
  int scene = engine::SceneManager::GetActiveScene().buildIndex;
  // The level after the last is the first (scene + 1 would be another game's scene).
  engine::PlayerPrefs::SetInt(kLevelKey, scene >= lastLevel ? kFirstLevelScene : scene + 1);
  if (selecter) engine::Object::Destroy(selecter.get());  // no more moves
  if (papereffect) papereffect->SetActive(true);
  if (deviceanimation) deviceanimation->SetEnabled(true);
  if (ui::Instance) ui::Instance->PlayWin();
  engine::Debug::Log("Knot: level " + std::to_string(scene - kLevelOffset) + " untangled");
}

}  // namespace GameKnot
