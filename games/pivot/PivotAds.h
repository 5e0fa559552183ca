#pragma once
// Pivot's ad calls through the one ad manager. A level opened without the manager still plays:
// requests then complete at once, as they do without a host.
#include <functional>

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"

namespace GamePivot {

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
inline void RequestPatchAd() {
  if (AdsMgr* m = Ads()) m->RequestWaterFallPatchAd(m->m_PatchAdParam10, nullptr);
}
inline void ClosePatchAd() {
  if (AdsMgr* m = Ads()) m->ClosePatchAd(m->m_PatchAdParam10);
}
inline void RequestRewardVideoAd(std::function<void()> onComplete) {
  if (AdsMgr* m = Ads()) m->RequestRewardVideoAd(std::move(onComplete));
  else if (onComplete) onComplete();
}

}  // namespace GamePivot
