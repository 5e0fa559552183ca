#pragma once
// Volley's calls on the shared ad manager. A scene opened without the manager (a level started
// directly) still plays: requests then complete at once, as they do without a host.
#include <functional>

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"

namespace GameVolley {

inline void RequestNativeInterstitialAd() {
  if (AdsMgr* m = AdsMgr::ins.get()) m->RequestNativeInterstitialAd(nullptr);
  else engine::Debug::Log("KX no ad manager: the request completes at once");
}

inline void RequestRewardVideoAd(std::function<void()> onComplete) {
  if (AdsMgr* m = AdsMgr::ins.get()) m->RequestRewardVideoAd(std::move(onComplete));
  else if (onComplete) onComplete();
}

}  // namespace GameVolley
