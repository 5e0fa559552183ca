#pragma once
// Glide's ad calls go through the one ad manager. A scene opened without the manager (a level
// started directly) still plays: requests then complete at once, as they do without a host.
#include <functional>
#include <string>

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"

namespace GameGlide {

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
inline void RequestRewardVideoAd(std::function<void()> onComplete) {
  if (AdsMgr* m = Ads()) m->RequestRewardVideoAd(std::move(onComplete));
  else if (onComplete) onComplete();
}
inline void ShowFloatIcon() {
  if (AdsMgr* m = Ads()) m->ShowFloatIcon();
}
inline void CloseFloatIcon() {
  if (AdsMgr* m = Ads()) m->CloseFloatIcon();
}
inline void ShowToast(const std::string& text) {
  if (AdsMgr* m = Ads()) m->ShowToast(text);
  else engine::Debug::Log("toast: " + text);
}

}  // namespace GameGlide
