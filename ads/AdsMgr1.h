#pragma once
// A variant of the ad manager for a channel set-up with one patch placement and a 10-second
// banner: no demo build, no reward gate, only "xiaomi" placements initialised (and no reward
// placement among them), the banner and the floating icon asked for 3 seconds after start on
// every channel, and interstitials that run their continuation only when they close.
//
// Nothing in the system calls it: it acts when a scene places it instead of AdsMgr, answering
// the host's messages as "SDKManager". Only one ad manager holds that name at a time
// (ads::TakeReceiverName). Whatever is not said here behaves as in AdsMgr.
#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdsMgr.h"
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

class AdsMgr1 : public engine::Component {
 public:
  using Action = ads::Action;
  // The same request kinds as AdsMgr, calling the same host methods.
  using AdsType = AdsMgr::AdsType;
  using TDDataType = ads::TDDataType;
  using TDDataItem = ads::TDDataItem;
  using CallBackJson = ads::CallBackJson;

  // The live manager, or null.
  static engine::Ref<AdsMgr1> ins;

  // Authored.
  bool isUpdateToQuit = false;
  bool isQuitByPlatform = false;
  bool isNativeBanner = false;  // not read by this manager

  // The host (null without one). While isEditor is true no host call is made; cleared at start.
  ads::HostService* ac = nullptr;
  engine::HostActivity* ao = nullptr;
  bool isEditor = true;
  std::string channel;

  // The refreshed banner, shown again every 10 seconds of scaled time while refresh runs.
  bool isRefreshBanner = true;
  float bannerRefreshMaxTime = 10;
  float bannerRefreshCurTime = 0;
  // Kept for set-ups that time interstitials; not read.
  float InterstitialAdRefreshMaxTime = 1;
  float InterstitialAdRefreshCurTime = 0;

  // Placement numbers.
  std::int32_t m_BannerAdParam = 1200;
  std::int32_t m_InterstitialAdParam = 16;
  std::int32_t m_InterstitialAdParam2 = 17;
  std::int32_t m_FullScreenAdParam = 1001;  // not read
  std::int32_t m_PatchAdParam = 10001;
  std::int32_t m_RewardVideoAdParam = 101;
  std::int32_t m_FloatIconAdParam = 1400;

  ads::Callbacks onAdCompleteDic;
  ads::Callbacks onAdFailedDic;
  ads::Callbacks onAdShowDic;
  ads::Callbacks onAdCloseDic;

  std::vector<TDDataItem> tdDataItems;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Requests.
  void RequestAds(AdsType Type, int param);
  void RequestRewardVideoAd(Action onCompleteCallBack);
  void RequestNativeInterstitialAd(Action onCloseCallBack);
  void RequestNativeInterstitialAd2(Action onCloseCallBack);
  // The one patch placement, m_PatchAdParam.
  void RequestWaterFallPatchAd(Action onCloseCallBack);
  void OnUpdateBannerPaused(bool pause, int param);
  void RequreBanner();

  // Host services.
  std::string GetChannel();
  void InitializeAds(const std::string& Method, const std::string& adId, const std::string& openId,
                     int param, int limit);
  void InitializeAds(const std::string& Method, const std::vector<std::string>& adIds,
                     const std::string& openId, int param, int limit);
  std::string getWaterFallSetting(int param1, int param2);
  void ShowToast(const std::string& str);
  void Quit();
  void Jump(int type);
  void ShowPrivacyDialog(int type);
  engine::Coroutine CorAction(Action action, float time);

  // The host's answers, as AdsMgr's.
  void onAdReady(const std::string& obj);
  void onAdShow(const std::string& obj);
  void onAdClick(const std::string& obj);
  void onAdClose(const std::string& obj);
  void onAdFailed(const std::string& obj);
  void onAdComplete(const std::string& obj);

  void ReportTalkingDataEvent(TDDataType type, const std::string& desc);
  void ReportTalkingDataEvent(TDDataType type);

  static void Reflect(engine::Reflector<AdsMgr1>& r);

 private:
  bool HasHost() const { return !isEditor && ao != nullptr; }
  void RequestInterstitial(std::int32_t placement, const char* logText, Action onCloseCallBack);
};
