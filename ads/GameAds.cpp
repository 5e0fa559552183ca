/*
 * Forwards a game's ad requests to the live AdsMgr and supplies the outcome itself when there is
 * none. Requests look the manager up afresh through Manager(), so no pointer is kept that could
 * outlive it. Patch requests test patch_ first, then read the placement number out of the manager
 * through that member pointer.
 */
#include "ads/GameAds.h"

#include "engine/core/Debug.h"

namespace ads {
namespace {
// Without a manager there is nobody to call back later: a close continuation runs at once.
void CompleteNow(const AdsMgr::Action& a) {
  // Calling an empty std::function throws, so the default nullptr continuation has to be filtered
  // out here.
  if (a) a();
}
void NoPatch() { engine::Debug::LogWarning("KX this game has no patch placement: the request completes at once"); }
}  // namespace

AdsMgr* GameAds::Manager() {
  AdsMgr* m = AdsMgr::ins.get();
  if (!m) engine::Debug::Log("KX no ad manager: the request completes at once");
  return m;
}

void GameAds::RequestNativeInterstitialAd(AdsMgr::Action onClose) const {
  // onClose is moved only on the branch that has a manager; the else branch still holds it intact
  // and can run it.
  if (AdsMgr* m = Manager()) m->RequestNativeInterstitialAd(std::move(onClose));
  else CompleteNow(onClose);
}
void GameAds::RequestNativeInterstitialAd2(AdsMgr::Action onClose) const {
  if (AdsMgr* m = Manager()) m->RequestNativeInterstitialAd2(std::move(onClose));
  else CompleteNow(onClose);
}
void GameAds::RequestNativeInterstitialAd3(AdsMgr::Action onClose) const {
  if (AdsMgr* m = Manager()) m->RequestNativeInterstitialAd3(std::move(onClose));
  else CompleteNow(onClose);
}
void GameAds::RequestWaterFallPatchAd(AdsMgr::Action onClose) const {
  // Tested before the manager is looked up, because a null member pointer must not be applied to
  // any manager.
  if (!patch_) {
    NoPatch();
    CompleteNow(onClose);
  } else if (AdsMgr* m = Manager()) {
    m->RequestWaterFallPatchAd(m->*patch_, std::move(onClose));
  } else {
    CompleteNow(onClose);
  }
}
void GameAds::ClosePatchAd() const {
  if (!patch_) NoPatch();
  else if (AdsMgr* m = Manager()) m->ClosePatchAd(m->*patch_);
}
void GameAds::CloseWaterFallPatch() const {
  if (!patch_) NoPatch();
  else if (AdsMgr* m = Manager()) m->RequestAds(AdsMgr::AdsType::CloseWaterFallPatch, m->*patch_);
}
void GameAds::RequestRewardVideoAd(AdsMgr::Action onComplete) const {
  if (AdsMgr* m = Manager()) m->RequestRewardVideoAd(std::move(onComplete));
  else CompleteNow(onComplete);
}
void GameAds::ShowFloatIcon() const {
  if (AdsMgr* m = Manager()) m->ShowFloatIcon();
}
void GameAds::CloseFloatIcon() const {
  if (AdsMgr* m = Manager()) m->CloseFloatIcon();
}
void GameAds::ShowToast(const std::string& text) const {
  if (AdsMgr* m = Manager()) m->ShowToast(text);
  else engine::Debug::Log("toast: " + text);
}
// Reads ins directly instead of through Manager(), so asking for the latch adds no log line.
bool GameAds::IsWin() const { return AdsMgr::ins ? AdsMgr::ins->isWin : false; }
void GameAds::SetWin(bool v) const {
  if (AdsMgr::ins) AdsMgr::ins->isWin = v;
}
// Also 0 when the game has no patch placement.
std::int32_t GameAds::patchPlacement() const { return AdsMgr::ins && patch_ ? AdsMgr::ins.get()->*patch_ : 0; }

}  // namespace ads
