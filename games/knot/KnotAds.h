#pragma once
// Knot's ad calls, through the one ad manager: the help panel shows patch placement 4, the win
// panel placement 5. A level opened without the manager still plays: requests then complete at
// once, as they do without a host, and a rewarded video pays at once.
#include <functional>

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"

namespace GameKnot {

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
inline void RequestWaterFallPatchAd(std::int32_t AdsMgr::*placement) {
  if (AdsMgr* m = Ads()) m->RequestWaterFallPatchAd(m->*placement, nullptr);
}
inline void ClosePatchAd(std::int32_t AdsMgr::*placement) {
  if (AdsMgr* m = Ads()) m->ClosePatchAd(m->*placement);
}
inline void RequestRewardVideoAd(std::function<void()> onComplete) {
  if (AdsMgr* m = Ads()) m->RequestRewardVideoAd(std::move(onComplete));
  else if (onComplete) onComplete();
}

}  // namespace GameKnot
