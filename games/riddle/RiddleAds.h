#pragma once
// Riddle's ad calls, all through the one ad manager. A scene opened without the manager still
// plays: requests then complete at once, as they do without a host.
#include <functional>

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"

namespace Riddle {

inline AdsMgr* Ads() {
  AdsMgr* m = AdsMgr::ins.get();
  if (!m) engine::Debug::Log("KX no ad manager: the request completes at once");
  return m;
}
inline void RequestNativeInterstitialAd() {
  if (AdsMgr* m = Ads()) m->RequestNativeInterstitialAd(nullptr);
}
inline void RequestNativeInterstitialAd2() {
  if (AdsMgr* m = Ads()) m->RequestNativeInterstitialAd2(nullptr);
}
// Patch placements: 1 beside the tip, 2 over the completion panel.
inline void RequestWaterFallPatchAd(int which) {
  if (AdsMgr* m = Ads()) m->RequestWaterFallPatchAd(which == 1 ? m->m_PatchAdParam1 : m->m_PatchAdParam2, nullptr);
}
inline void ClosePatchAd(int which) {
  if (AdsMgr* m = Ads()) m->ClosePatchAd(which == 1 ? m->m_PatchAdParam1 : m->m_PatchAdParam2);
}
inline void ShowFloatIcon() {
  if (AdsMgr* m = Ads()) m->ShowFloatIcon();
}
inline void CloseFloatIcon() {
  if (AdsMgr* m = Ads()) m->CloseFloatIcon();
}
// The reward runs once the video has been watched to the end (at once without a manager).
inline void RequestRewardVideoAd(std::function<void()> onComplete) {
  if (AdsMgr* m = Ads()) m->RequestRewardVideoAd(std::move(onComplete));
  else if (onComplete) onComplete();
}

}  // namespace Riddle
