#pragma once
// open::AdsMgr, a variant of the ad manager for an "oppo" set-up of native ads: banner placement
// 0, interstitial placement 1, one patch, no floating icon, and request kinds up to
// CloseNativePatch. isEditor is authored (true by default) and never cleared at run time: left
// true, nothing is initialised or called on the host and every request completes locally. Besides
// the banner refresh it asks for a native interstitial on placement 16 every
// InterstitialAdRefreshMaxTime seconds, whatever the game is doing, and it hides the banner while
// a patch shows.
//
// Nothing in the system calls it: it acts when a scene places it instead of AdsMgr, answering
// the host's messages as "SDKManager". Only one ad manager holds that name at a time
// (ads::TakeReceiverName). Whatever is not said here behaves as in AdsMgr.
#include <cstdint>
#include <string>
#include <vector>

#include "ads/ManagerCore.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class HostActivity;
}
namespace ads {
class HostService;
}

namespace open {

class AdsMgr : public engine::Component {
 public:
  using Action = ads::Action;
  using TDDataType = ads::TDDataType;
  using TDDataItem = ads::TDDataItem;
  using CallBackJson = ads::CallBackJson;

  // The first thirteen request kinds of the shared manager, calling the same host methods.
  enum class AdsType : std::int32_t {
    Null = 0,
    ShowBanner = 1,
    CloseBanner = 2,
    ShowNativeBanner = 3,
    CloseNativeBanner = 4,
    ShowInterstitialAd = 5,
    ShowReward = 6,
    ShowFullScreenVideo = 7,
    ShowNativeInterstitialAd = 8,
    ShowSplashAd = 9,
    ShowMultipleNativeInterstitialAd = 10,
    ShowNativePatch = 11,
    CloseNativePatch = 12,
  };

  // The placement the timed interstitial asks for, whatever m_InterstitialAdParam says.
  static constexpr std::int32_t kTimedInterstitialParam = 16;
  // The patch placements whose showing hides the banner (besides m_PatchAdParam).
  static constexpr std::int32_t kBannerHidingPatches[] = {14, 15};

  static engine::Ref<AdsMgr> ins;

  // Authored.
  bool isEditor = true;  // while true no host call is made; never cleared at run time
  bool isUpdateToQuit = false;
  bool isQuitByPlatform = false;
  bool isNativeBanner = false;  // the banner is a native one

  ads::HostService* ac = nullptr;
  engine::HostActivity* ao = nullptr;
  std::string channel;

  bool isRefreshBanner = true;
  float bannerRefreshMaxTime = 15;
  float bannerRefreshCurTime = 0;
  float InterstitialAdRefreshMaxTime = 15;
  float InterstitialAdRefreshCurTime = 0;

  std::int32_t m_BannerAdParam = 0;
  std::int32_t m_InterstitialAdParam = 1;
  std::int32_t m_FullScreenAdParam = 1001;  // not read
  std::int32_t m_PatchAdParam = 10001;
  std::int32_t m_RewardVideoAdParam = 101;

  ads::Callbacks onAdCompleteDic;
  ads::Callbacks onAdFailedDic;
  ads::Callbacks onAdShowDic;
  ads::Callbacks onAdCloseDic;

  std::vector<TDDataItem> tdDataItems;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RequestAds(AdsType Type, int param);
  void RequestRewardVideoAd(Action onCompleteCallBack);
  void RequestNativeInterstitialAd(Action onCloseCallBack);
  void OnUpdateBannerPaused(bool pause, int param);

  std::string GetChannel();
  void InitializeAds(const std::string& Method, const std::string& adId, const std::string& openId,
                     int param, int limit);
  void InitializeAds(const std::string& Method, const std::vector<std::string>& adIds,
                     const std::string& openId, int param, int limit);
  void ShowToast(const std::string& str);
  void Quit();
  void Jump(int type);
  void ShowPrivacyDialog(int type);
  engine::Coroutine CorAction(Action action, float time);

  void onAdReady(const std::string& obj);
  void onAdShow(const std::string& obj);
  void onAdClick(const std::string& obj);
  void onAdClose(const std::string& obj);
  void onAdFailed(const std::string& obj);
  void onAdComplete(const std::string& obj);

  void ReportTalkingDataEvent(TDDataType type, const std::string& desc);
  void ReportTalkingDataEvent(TDDataType type);

  static std::string AdsTypeName(AdsType type);
  static void Reflect(engine::Reflector<AdsMgr>& r);

 private:
  bool HasHost() const { return !isEditor && ao != nullptr; }
  // A patch placement whose showing hides the banner.
  bool HidesBanner(std::int32_t param) const;
};

}  // namespace open

GB_ENUM(open::AdsMgr::AdsType, {"Null", open::AdsMgr::AdsType::Null},
        {"ShowBanner", open::AdsMgr::AdsType::ShowBanner}, {"CloseBanner", open::AdsMgr::AdsType::CloseBanner},
        {"ShowNativeBanner", open::AdsMgr::AdsType::ShowNativeBanner},
        {"CloseNativeBanner", open::AdsMgr::AdsType::CloseNativeBanner},
        {"ShowInterstitialAd", open::AdsMgr::AdsType::ShowInterstitialAd},
        {"ShowReward", open::AdsMgr::AdsType::ShowReward},
        {"ShowFullScreenVideo", open::AdsMgr::AdsType::ShowFullScreenVideo},
        {"ShowNativeInterstitialAd", open::AdsMgr::AdsType::ShowNativeInterstitialAd},
        {"ShowSplashAd", open::AdsMgr::AdsType::ShowSplashAd},
        {"ShowMultipleNativeInterstitialAd", open::AdsMgr::AdsType::ShowMultipleNativeInterstitialAd},
        {"ShowNativePatch", open::AdsMgr::AdsType::ShowNativePatch},
        {"CloseNativePatch", open::AdsMgr::AdsType::CloseNativePatch})
