#pragma once
// The ad manager that the hub and every game call, always through AdsMgr::ins.
//
// A request becomes a call on the host activity with a placement number ("param"); the caller's
// callback is kept under that number until the host answers with a message to the object
// "SDKManager" (onAdShow, onAdClose, onAdFailed, onAdComplete, ...) carrying the number back.
// Until the manager has started with a host, and for ever in a demo build, every request
// completes at once so that the games stay playable.
//
// One instance lives for the whole run: a later copy (arriving with a scene) destroys its own
// object at once, and the survivor is named "SDKManager" and survives scene loads.
#include <cstdint>
#include <functional>
#include <map>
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

class AdsMgr : public engine::Component {
 public:
  // A completion or close continuation; may be empty.
  using Action = ads::Action;

  // The kinds of raw request and the host method each one calls (see RequestAds).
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
    ShowWaterFallBanner = 13,
    CloseWaterFallBanner = 14,
    ShowWaterFallInterstitialAd = 15,
    ShowWaterFallReward = 16,
    ShowWaterFallPatch = 17,
    CloseWaterFallPatch = 18,
    ShowWaterFallFloatIconAd = 19,
    CloseWaterFallFloatIconAd = 20,
  };

  // The authored analytics events and the host's answer payload, shared with the channel variants
  // (ads/ManagerCore.h).
  using TDDataType = ads::TDDataType;
  using TDDataItem = ads::TDDataItem;
  using CallBackJson = ads::CallBackJson;

  // Codes of the host's start-up, login and real-name answers. No handler reads them.
  struct callBcakState {
    static constexpr std::int32_t CODE_INIT_SDK_ACTIVITY_SUCCESS = 101;
    static constexpr std::int32_t CODE_INIT_SDK_ACTIVITY_FAILED = 110;
    static constexpr std::int32_t CODE_LOGIN_SUCCESS = 301;
    static constexpr std::int32_t CODE_LOGIN_FAILED = 310;
    static constexpr std::int32_t CODE_LOGIN_CANCEL = 320;
    static constexpr std::int32_t CODE_VERIFIED_SUCCESS_18_TO_MAX = 401;
    static constexpr std::int32_t CODE_VERIFIED_SUCCESS_16_TO_18 = 402;
    static constexpr std::int32_t CODE_VERIFIED_SUCCESS_0_TO_16 = 403;
    static constexpr std::int32_t CODE_VERIFIED_FAILED_RESUME_GAME = 410;
    static constexpr std::int32_t CODE_VERIFIED_FAILED_STOP_GAME = 411;
  };
  // Further answer records of the host; nothing decodes them.
  struct callBackInfo {
    std::string type;
    std::string param;
    std::string msg;
  };
  struct loginOrRealNameCallBackInfo {
    std::string code;
    std::string msg;
  };

  // The live manager, or null.
  static engine::Ref<AdsMgr> ins;

  // Authored.
  bool isDemoAPK = false;        // a build without host: everything completes locally
  bool isUpdateToQuit = false;   // the back key quits
  bool isQuitByPlatform = false; // quitting goes through the host
  bool isNativeBanner = false;   // not read by this manager

  // A latch the games set on a win and clear when play resumes; the manager never reads it.
  bool isWin = false;

  // The rewarded-video gate.
  bool isRequestAble = true;
  bool isRunning = false;  // the 10-second gate timer runs

  // The host: the service that owns it, and the activity itself (null without a host).
  ads::HostService* ac = nullptr;
  engine::HostActivity* ao = nullptr;
  // While true no host call is made; cleared at start when a host is present.
  bool isEditor = true;
  std::string channel;

  // The refreshed banner.
  bool isRefreshBanner1 = true;
  float bannerRefreshMaxTime = 15;
  float bannerRefreshCurTime1 = 0;
  // Kept for the channel set-ups that time interstitials; this manager does not read them.
  float InterstitialAdRefreshMaxTime = 30;
  float InterstitialAdRefreshCurTime = 0;

  // Placement numbers.
  std::int32_t m_BannerAdParam1 = 1200;
  std::int32_t m_BannerAdParam2 = 1300;
  std::int32_t m_InterstitialAdParam = 16;
  std::int32_t m_InterstitialAdParam2 = 17;
  std::int32_t m_InterstitialAdParam3 = 18;
  std::int32_t m_FullScreenAdParam = 1001;
  std::int32_t m_PatchAdParam1 = 10001;
  std::int32_t m_PatchAdParam2 = 10002;
  std::int32_t m_PatchAdParam3 = 10003;
  std::int32_t m_PatchAdParam4 = 10004;
  std::int32_t m_PatchAdParam5 = 10005;
  std::int32_t m_PatchAdParam6 = 10006;
  std::int32_t m_PatchAdParam7 = 10007;
  std::int32_t m_PatchAdParam8 = 10008;
  std::int32_t m_PatchAdParam9 = 10009;
  std::int32_t m_PatchAdParam10 = 100010;
  std::int32_t m_PatchAdParam11 = 100011;
  std::int32_t m_RewardVideoAdParam = 101;
  std::int32_t m_FloatIconAdParam = 1400;

  // Continuations waiting for the host's answers, one per placement.
  std::map<std::int32_t, Action> onAdCompleteDic;
  std::map<std::int32_t, Action> onAdFailedDic;
  std::map<std::int32_t, Action> onAdShowDic;
  std::map<std::int32_t, Action> onAdCloseDic;

  std::vector<TDDataItem> tdDataItems;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Requests.
  void RequestRewardVideoAd(Action onCompleteCallBack);
  void RequestNativeInterstitialAd(Action onCloseCallBack);
  void RequestNativeInterstitialAd2(Action onCloseCallBack);
  void RequestNativeInterstitialAd3(Action onCloseCallBack);
  void RequestWaterFallPatchAd(int param, Action onCloseCallBack);
  void ClosePatchAd(int param);
  void RequestAds(AdsType Type, int param);
  void ShowFloatIcon();
  void CloseFloatIcon();
  void ShowBanner(int param);
  void CloseBanner(int param);
  void OnUpdateBannerPaused(bool pause, int param);

  // Host services.
  void ShowToast(const std::string& str);
  void ShowPrivacyDialog(int type);
  void Jump(int type);
  void Quit();
  void RealName();
  std::string GetChannel();
  std::string getWaterFallSetting(int param1, int param2);

  // Start-up.
  void Initialization();
  void InitAds();
  void InitializeAds(const std::string& Method, const std::string& adId, const std::string& openId,
                     int param, int limit);
  void InitializeAds(const std::string& Method, const std::vector<std::string>& adIds,
                     const std::string& openId, int param, int limit);
  void RequreFloatIcon();

  // Timed steps (scaled time).
  engine::Coroutine CoolDwon();
  engine::Coroutine CorAction(Action action, float time);

  // Erases the whole key-value store.
  void Clear();

  // The host's answers; `obj` is the JSON payload.
  void onAdReady(const std::string& obj);
  void onAdShow(const std::string& obj);
  void onAdClick(const std::string& obj);
  void onAdClose(const std::string& obj);
  void onAdFailed(const std::string& obj);
  void onAdComplete(const std::string& obj);

  // Analytics: sends the authored event of `type` with `desc` ("1:1" when not given).
  void ReportTalkingDataEvent(TDDataType type, const std::string& desc);
  void ReportTalkingDataEvent(TDDataType type);

  // The name of a kind as logged ("ShowWaterFallReward"); the number for values outside the list.
  static std::string AdsTypeName(AdsType type);
  // The host method a kind calls, or null for Null and values outside the list.
  static const char* AdsTypeMethod(AdsType type);

  // Wraps a continuation so that it runs only while `owner` exists. A game whose callback uses its
  // own objects wraps it this way: the answer may come after the game's scene is gone, and a
  // reward stays armed for repeated completions.
  static Action OwnedBy(engine::Object* owner, Action action);

  static void Reflect(engine::Reflector<AdsMgr>& r);

 private:
  // True when requests go to the host: started, not a demo build, and a host to call.
  bool HasHost() const { return !isEditor && ao != nullptr; }
  void RequestInterstitial(std::int32_t placement, const char* logText, Action onCloseCallBack);
};

GB_ENUM(AdsMgr::AdsType, {"Null", AdsMgr::AdsType::Null}, {"ShowBanner", AdsMgr::AdsType::ShowBanner},
        {"CloseBanner", AdsMgr::AdsType::CloseBanner},
        {"ShowNativeBanner", AdsMgr::AdsType::ShowNativeBanner},
        {"CloseNativeBanner", AdsMgr::AdsType::CloseNativeBanner},
        {"ShowInterstitialAd", AdsMgr::AdsType::ShowInterstitialAd},
        {"ShowReward", AdsMgr::AdsType::ShowReward},
        {"ShowFullScreenVideo", AdsMgr::AdsType::ShowFullScreenVideo},
        {"ShowNativeInterstitialAd", AdsMgr::AdsType::ShowNativeInterstitialAd},
        {"ShowSplashAd", AdsMgr::AdsType::ShowSplashAd},
        {"ShowMultipleNativeInterstitialAd", AdsMgr::AdsType::ShowMultipleNativeInterstitialAd},
        {"ShowNativePatch", AdsMgr::AdsType::ShowNativePatch},
        {"CloseNativePatch", AdsMgr::AdsType::CloseNativePatch},
        {"ShowWaterFallBanner", AdsMgr::AdsType::ShowWaterFallBanner},
        {"CloseWaterFallBanner", AdsMgr::AdsType::CloseWaterFallBanner},
        {"ShowWaterFallInterstitialAd", AdsMgr::AdsType::ShowWaterFallInterstitialAd},
        {"ShowWaterFallReward", AdsMgr::AdsType::ShowWaterFallReward},
        {"ShowWaterFallPatch", AdsMgr::AdsType::ShowWaterFallPatch},
        {"CloseWaterFallPatch", AdsMgr::AdsType::CloseWaterFallPatch},
        {"ShowWaterFallFloatIconAd", AdsMgr::AdsType::ShowWaterFallFloatIconAd},
        {"CloseWaterFallFloatIconAd", AdsMgr::AdsType::CloseWaterFallFloatIconAd})
