#pragma once
// The ad calls a game makes, through the one ad manager, for the patch placement that game shows
// over its result panels. Each game names its placement once:
//   inline constexpr ads::GameAds kAds{&AdsMgr::m_PatchAdParam3};
//   kAds.RequestWaterFallPatchAd();
// A scene opened without the manager (a level started directly) still plays: requests then
// complete at once, as they do without a host, and a rewarded video pays at once. A game that
// shows no patch ad declares `inline constexpr ads::GameAds kAds{};`.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/AdsMgr.h"

namespace ads {

class GameAds {
 public:
  // `patchPlacement` is the manager's field holding the game's patch number (its value is read
  // at each call, so content that changes the manager's numbers is followed).
  explicit constexpr GameAds(std::int32_t AdsMgr::*patchPlacement) : patch_(patchPlacement) {}
  // A game without a patch placement: its patch requests are logged and complete at once.
  constexpr GameAds() = default;

  // The live manager; logs "KX no ad manager: the request completes at once" when there is none.
  static AdsMgr* Manager();

  void RequestNativeInterstitialAd(AdsMgr::Action onClose = nullptr) const;
  void RequestNativeInterstitialAd2(AdsMgr::Action onClose = nullptr) const;
  void RequestNativeInterstitialAd3(AdsMgr::Action onClose = nullptr) const;
  void RequestWaterFallPatchAd(AdsMgr::Action onClose = nullptr) const;
  void ClosePatchAd() const;
  // The raw close request for the game's patch ("closeWaterFallPatchAd"), without the manager's
  // log line, for the screens that send it so.
  void CloseWaterFallPatch() const;
  void RequestRewardVideoAd(AdsMgr::Action onComplete) const;
  void ShowFloatIcon() const;
  void CloseFloatIcon() const;
  // The host's toast; without a manager the text is logged ("toast: " + text).
  void ShowToast(const std::string& text) const;
  // The shared win latch; false when there is no manager.
  bool IsWin() const;
  void SetWin(bool v) const;
  // The game's patch number now; 0 without a manager.
  std::int32_t patchPlacement() const;

 private:
  std::int32_t AdsMgr::*patch_ = nullptr;
};

}  // namespace ads
