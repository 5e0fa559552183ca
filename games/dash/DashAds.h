#pragma once
// Dash's calls on the shared ad manager (its patch placement is m_PatchAdParam6). A stage opened
// without the manager still plays: requests then complete at once, as without a host.
#include <functional>

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"

namespace Dash {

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
inline void RequestWaterFallPatchAd(std::function<void()> onClose) {
  if (AdsMgr* m = Ads()) m->RequestWaterFallPatchAd(m->m_PatchAdParam6, std::move(onClose));
  else if (onClose) onClose();
}
inline void ClosePatchAd() {
  if (AdsMgr* m = Ads()) m->ClosePatchAd(m->m_PatchAdParam6);
}
inline void CloseWaterFallPatch() {
  if (AdsMgr* m = Ads()) m->RequestAds(AdsMgr::AdsType::CloseWaterFallPatch, m->m_PatchAdParam6);
}

}  // namespace Dash
