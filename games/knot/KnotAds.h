#pragma once
// Knot's ad calls, through the shared game-ads helper: the help panel shows patch placement 4, the
// win panel placement 5. A level opened without the manager still plays: requests then complete at
// once, as they do without a host, and a rewarded video pays at once.
#include <functional>

#include "ads/GameAds.h"

namespace GameKnot {

inline constexpr ads::GameAds kAds{&AdsMgr::m_PatchAdParam5};

inline void RequestNativeInterstitialAd() { kAds.RequestNativeInterstitialAd(); }
inline void RequestNativeInterstitialAd2() { kAds.RequestNativeInterstitialAd2(); }
inline void RequestWaterFallPatchAd(std::int32_t AdsMgr::*placement) { ads::GameAds(placement).RequestWaterFallPatchAd(); }
inline void ClosePatchAd(std::int32_t AdsMgr::*placement) { ads::GameAds(placement).ClosePatchAd(); }
inline void RequestRewardVideoAd(std::function<void()> onComplete) { kAds.RequestRewardVideoAd(std::move(onComplete)); }

}  // namespace GameKnot
