#pragma once
// The ad calls a game makes, through the one ad manager, for the patch placement that game shows
// over its result panels. Each game names its placement once:
//   inline constexpr ads::GameAds kAds{&AdsMgr::m_PatchAdParam3};
//   kAds.RequestWaterFallPatchAd();
// A scene opened without the manager (a level started directly) still plays: requests then
// complete at once, as they do without a host, and a rewarded video pays at once.
#include <cstdint>
#include <functional>

#include "ads/AdsMgr.h"

namespace ads {

class GameAds {
 public:
  // `patchPlacement` is the manager's field holding the game's patch number (its value is read
  // at each call, so content that changes the manager's numbers is followed).
  explicit constexpr GameAds(std::int32_t AdsMgr::*patchPlacement) : patch_(patchPlacement) {}

  // The live manager; logs "KX no ad manager: the request completes at once" when there is none.
  static AdsMgr* Manager();

  void RequestNativeInterstitialAd(AdsMgr::Action onClose = nullptr) const;
  void RequestNativeInterstitialAd2(AdsMgr::Action onClose = nullptr) const;
  void RequestNativeInterstitialAd3(AdsMgr::Action onClose = nullptr) const;
  void RequestWaterFallPatchAd(AdsMgr::Action onClose = nullptr) const;
  void ClosePatchAd() const;
  void RequestRewardVideoAd(AdsMgr::Action onComplete) const;
  // The shared win latch; false when there is no manager.
  bool IsWin() const;
  void SetWin(bool v) const;
  // The game's patch number now; 0 without a manager.
  std::int32_t patchPlacement() const;

 private:
  std::int32_t AdsMgr::*patch_;
};

}  // namespace ads
