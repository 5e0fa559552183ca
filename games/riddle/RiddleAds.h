#pragma once
// Riddle's ad calls, through the shared game-ads helper: patch placement 1 beside the tip, 2 over
// the completion panel. A scene opened without the manager still plays: requests then complete at
// once, as they do without a host, and a rewarded video pays at once.
#include <functional>

#include "ads/GameAds.h"

namespace Riddle {

inline constexpr ads::GameAds kTipAds{&AdsMgr::m_PatchAdParam1};
inline constexpr ads::GameAds kCompleteAds{&AdsMgr::m_PatchAdParam2};

inline void RequestNativeInterstitialAd() { kCompleteAds.RequestNativeInterstitialAd(); }
inline void RequestNativeInterstitialAd2() { kCompleteAds.RequestNativeInterstitialAd2(); }
// `which`: 1 beside the tip, 2 over the completion panel.
inline void RequestWaterFallPatchAd(int which) { (which == 1 ? kTipAds : kCompleteAds).RequestWaterFallPatchAd(); }
inline void ClosePatchAd(int which) { (which == 1 ? kTipAds : kCompleteAds).ClosePatchAd(); }
inline void ShowFloatIcon() {
  if (AdsMgr* m = ads::GameAds::Manager()) m->ShowFloatIcon();
}
inline void CloseFloatIcon() {
  if (AdsMgr* m = ads::GameAds::Manager()) m->CloseFloatIcon();
}
inline void RequestRewardVideoAd(std::function<void()> onComplete) { kCompleteAds.RequestRewardVideoAd(std::move(onComplete)); }

}  // namespace Riddle
