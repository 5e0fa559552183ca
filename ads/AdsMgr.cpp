// The ad manager's requests, start-up, banner refresh and host services. The host's answers and
// analytics are in AdsCallbacks.cpp.
#include "ads/AdsMgr.h"

#include <sstream>

#include "ads/HostService.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/host/HostActivity.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Debug;

engine::Ref<AdsMgr> AdsMgr::ins;

namespace {
// Every engine starts without a manager; the one of an earlier engine is gone with it.
const bool kResetHook = (engine::Engine::AddResetHook([] { AdsMgr::ins = nullptr; }), true);

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

void AdsMgr::Reflect(engine::Reflector<AdsMgr>& r) {
  r.Field("isDemoAPK", &AdsMgr::isDemoAPK);
  r.Field("isUpdateToQuit", &AdsMgr::isUpdateToQuit);
  r.Field("isQuitByPlatform", &AdsMgr::isQuitByPlatform);
  r.Field("isNativeBanner", &AdsMgr::isNativeBanner);
  r.Field("m_BannerAdParam1", &AdsMgr::m_BannerAdParam1);
  r.Field("m_BannerAdParam2", &AdsMgr::m_BannerAdParam2);
  r.Field("m_InterstitialAdParam", &AdsMgr::m_InterstitialAdParam);
  r.Field("m_InterstitialAdParam2", &AdsMgr::m_InterstitialAdParam2);
  r.Field("m_InterstitialAdParam3", &AdsMgr::m_InterstitialAdParam3);
  r.Field("m_FullScreenAdParam", &AdsMgr::m_FullScreenAdParam);
  r.Field("m_PatchAdParam1", &AdsMgr::m_PatchAdParam1);
  r.Field("m_PatchAdParam2", &AdsMgr::m_PatchAdParam2);
  r.Field("m_PatchAdParam3", &AdsMgr::m_PatchAdParam3);
  r.Field("m_PatchAdParam4", &AdsMgr::m_PatchAdParam4);
  r.Field("m_PatchAdParam5", &AdsMgr::m_PatchAdParam5);
  r.Field("m_PatchAdParam6", &AdsMgr::m_PatchAdParam6);
  r.Field("m_PatchAdParam7", &AdsMgr::m_PatchAdParam7);
  r.Field("m_PatchAdParam8", &AdsMgr::m_PatchAdParam8);
  r.Field("m_PatchAdParam9", &AdsMgr::m_PatchAdParam9);
  r.Field("m_PatchAdParam10", &AdsMgr::m_PatchAdParam10);
  r.Field("m_PatchAdParam11", &AdsMgr::m_PatchAdParam11);
  r.Field("m_RewardVideoAdParam", &AdsMgr::m_RewardVideoAdParam);
  r.Field("m_FloatIconAdParam", &AdsMgr::m_FloatIconAdParam);
  r.Field("tdDataItems", &AdsMgr::tdDataItems);
  // Only the host's answers can be called by name: a message to "SDKManager" reaches these and
  // nothing else (no quitting, no erasing the store from outside).
  r.Method("onAdReady", &AdsMgr::onAdReady);
  r.Method("onAdShow", &AdsMgr::onAdShow);
  r.Method("onAdClick", &AdsMgr::onAdClick);
  r.Method("onAdClose", &AdsMgr::onAdClose);
  r.Method("onAdFailed", &AdsMgr::onAdFailed);
  r.Method("onAdComplete", &AdsMgr::onAdComplete);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void AdsMgr::Awake() {
  // The last argument is true when another manager is already live. Such a copy must leave before
  // the assignment below, or ins would point at an object about to be destroyed.
  if (!ads::TakeReceiverName(*this, "AdsMgr", ins && ins.get() != this)) return;
  ins = this;
}

void AdsMgr::OnDestroy() {
  // A surplus copy is destroyed too, while ins names the survivor; without the comparison its end
  // would leave the games with no manager.
  if (ins.get() == this) ins = nullptr;
}

void AdsMgr::Start() {
  // Leaving here keeps isEditor true and ao null, so HasHost() stays false in a demo build, and
  // methods that test only HasHost() also complete locally.
  if (isDemoAPK) return;
  Initialization();
}

void AdsMgr::Initialization() {
  ac = &engine::Engine::Current().Service<ads::HostService>();
  engine::HostActivity& host = ac->host();
  // With no host to call ("none"), the manager stays as before start: every request completes
  // locally, instead of waiting for answers that would never come.
  ao = host.available() ? &host : nullptr;
  if (!ao) {
    Debug::Log("KX no host (" + host.name() + "): ad requests complete at once");
    return;
  }
  // HasHost() turns true here, with ao already set. GetChannel() and InitAds() both depend on it:
  // before this line the channel would come back empty and no placement would be initialised.
  isEditor = false;
  channel = GetChannel();
  InitAds();
}

void AdsMgr::InitAds() {
  // On another channel nothing is initialised and the delayed icon is not scheduled, but requests
  // still go to the host, and the counter in Update still asks for the banner.
  if (isEditor || channel != "xiaomi") return;
  InitializeAds("initWaterFallBannerAd", "Banner1", "15735", m_BannerAdParam1, -1);
  for (std::int32_t p : {m_PatchAdParam1, m_PatchAdParam2, m_PatchAdParam3, m_PatchAdParam4,
                         m_PatchAdParam5, m_PatchAdParam6, m_PatchAdParam7, m_PatchAdParam8,
                         m_PatchAdParam9, m_PatchAdParam10, m_PatchAdParam11})
    InitializeAds("initWaterFallPatchAd", "Patch1", "", p, -1);
  InitializeAds("initWaterFallRewardAd", "RewardVideo1", "", m_RewardVideoAdParam, -1);
  InitializeAds("initWaterFallFloatIconAd", "Float", "", m_FloatIconAdParam, -1);
  InitializeAds("initWaterFallInterstitialAd", "Insert1", "", m_InterstitialAdParam, -1);
  InitializeAds("initWaterFallInterstitialAd", "Insert2", "", m_InterstitialAdParam2, -1);
  // By then Update has counted about 3 seconds towards the refresh. RequreFloatIcon sets the
  // counter back to 0, so with the default interval the banner is asked for at about 3 and then 18
  // seconds, not at 15.
  InvokeFn([this] { RequreFloatIcon(); }, 3, "RequreFloatIcon");
  Debug::Log("初始化广告");
}

void AdsMgr::InitializeAds(const std::string& Method, const std::string& adId,
                           const std::string& openId, int param, int limit) {
  // Nothing is queued without a host: the call is dropped, so placements must be initialised after
  // Initialization() has set ao.
  if (!HasHost()) return;
  ao->CallInit(Method, adId, openId, param, limit);
}

void AdsMgr::InitializeAds(const std::string& Method, const std::vector<std::string>& adIds,
                           const std::string& openId, int param, int limit) {
  if (!HasHost()) return;
  ao->CallInitArray(Method, adIds, openId, param, limit);
}

void AdsMgr::RequreFloatIcon() {
  Debug::Log("显示悬浮icon");
  ShowFloatIcon();
  OnUpdateBannerPaused(false, m_BannerAdParam1);
}

void AdsMgr::Update() {
  if (isDemoAPK) return;
  if (isUpdateToQuit && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Quit();
  if (isRefreshBanner1) {
    bannerRefreshCurTime1 += engine::Time::deltaTime();
    // Time beyond the limit is not carried over: a counter that reaches 15.01 goes back to 0 in
    // OnUpdateBannerPaused, not to 0.01.
    if (bannerRefreshCurTime1 >= bannerRefreshMaxTime) {
      Debug::Log(Number(bannerRefreshMaxTime));
      OnUpdateBannerPaused(false, m_BannerAdParam1);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Requests.

std::string AdsMgr::AdsTypeName(AdsType type) { return engine::EnumToString(type); }

// Some host names do not follow the enumerator: ShowReward calls "showRewardVideo" and
// ShowFullScreenVideo calls "showFullVideo", so they cannot be derived from AdsTypeName. A new
// kind needs a case here and an entry in the header's GB_ENUM list.
const char* AdsMgr::AdsTypeMethod(AdsType type) {
  switch (type) {
    case AdsType::Null: return nullptr;
    case AdsType::ShowBanner: return "showBanner";
    case AdsType::CloseBanner: return "closeBanner";
    case AdsType::ShowNativeBanner: return "showNativeBanner";
    case AdsType::CloseNativeBanner: return "closeNativeBanner";
    case AdsType::ShowInterstitialAd: return "showInterstitialAd";
    case AdsType::ShowReward: return "showRewardVideo";
    case AdsType::ShowFullScreenVideo: return "showFullVideo";
    case AdsType::ShowNativeInterstitialAd: return "showNativeInterstitialAd";
    case AdsType::ShowSplashAd: return "showSplashAd";
    case AdsType::ShowMultipleNativeInterstitialAd: return "showMultipleNativeInterstitialAd";
    case AdsType::ShowNativePatch: return "showNativePatch";
    case AdsType::CloseNativePatch: return "closeNativePatch";
    case AdsType::ShowWaterFallBanner: return "showWaterFallBannerAd";
    case AdsType::CloseWaterFallBanner: return "closeWaterFallBannerAd";
    case AdsType::ShowWaterFallInterstitialAd: return "showWaterFallInterstitialAd";
    case AdsType::ShowWaterFallReward: return "showWaterFallRewardAd";
    case AdsType::ShowWaterFallPatch: return "showWaterFallPatchAd";
    case AdsType::CloseWaterFallPatch: return "closeWaterFallPatchAd";
    case AdsType::ShowWaterFallFloatIconAd: return "showWaterFallFloatIconAd";
    case AdsType::CloseWaterFallFloatIconAd: return "closeWaterFallFloatIconAd";
  }
  return nullptr;
}

// Continuations are not handled here: a caller that wants one must put it in the maps under the
// same param before calling.
void AdsMgr::RequestAds(AdsType Type, int param) {
  if (isDemoAPK) return;
  ads::RequestOnHost(HasHost() ? ao : nullptr, AdsTypeName(Type), AdsTypeMethod(Type), param);
}

void AdsMgr::RequestRewardVideoAd(Action onCompleteCallBack) {
  if (isDemoAPK) {
    if (onCompleteCallBack) onCompleteCallBack();
    return;
  }
  // A request refused by the gate is dropped without a log and its callback never runs, so a
  // caller must not wait for it.
  if (!isRequestAble) return;
  isRequestAble = false;
  // One timer runs at a time. Say a request at 0 s completes at 6 s and another is made at 7 s:
  // the gate shuts again, but the first timer is still running and opens it at 10 s.
  if (!isRunning) StartCoroutine(CoolDwon());
  // The reward, then the step that reopens the gate. The manager may be gone when a late answer
  // runs it, hence the weak reference.
  Action reward = [onCompleteCallBack, self = engine::Ref<AdsMgr>(this)] {
    // When the answer comes within the 10 seconds, the callback runs with the gate still shut, so
    // a new video requested from inside it is refused.
    if (onCompleteCallBack) onCompleteCallBack();
    if (self) self->isRequestAble = true;
  };
  Debug::Log("KX+观看激励视频");
  if (HasHost()) {
    // Stored before the call, so that an answer arriving during it finds the reward. An older
    // reward under this placement is replaced.
    onAdCompleteDic[m_RewardVideoAdParam] = reward;
    RequestAds(AdsType::ShowWaterFallReward, m_RewardVideoAdParam);
  } else {
    // The reward reopens the gate within this same call, so without a host the next request is
    // accepted at once.
    reward();
    Debug::Log("KX+激励视频关闭");
  }
}

// The gate opens after 10 seconds whatever happened to the video, so a failed or unanswered one
// cannot block later requests for good. isRunning is cleared last, which lets the next request
// start a new timer.
engine::Coroutine AdsMgr::CoolDwon() {
  isRunning = true;
  co_await engine::WaitForSeconds(10);
  isRequestAble = true;
  isRunning = false;
}

void AdsMgr::RequestInterstitial(std::int32_t placement, const char* logText, Action onCloseCallBack) {
  if (!isDemoAPK) {
    Debug::Log(logText);
    if (HasHost()) {
      // Stored even when empty, so that an older continuation of this placement is dropped.
      onAdFailedDic[placement] = onCloseCallBack;
      // Each map gets its own copy, because either answer, failure or close, must be able to
      // resume the game.
      onAdCloseDic[placement] = onCloseCallBack;
      RequestAds(AdsType::ShowWaterFallInterstitialAd, placement);
      return;
    }
  }
  if (onCloseCallBack) onCloseCallBack();
}

void AdsMgr::RequestNativeInterstitialAd(Action onCloseCallBack) {
  RequestInterstitial(m_InterstitialAdParam, "显示插屏1", std::move(onCloseCallBack));
}
void AdsMgr::RequestNativeInterstitialAd2(Action onCloseCallBack) {
  RequestInterstitial(m_InterstitialAdParam2, "显示插屏2", std::move(onCloseCallBack));
}
void AdsMgr::RequestNativeInterstitialAd3(Action onCloseCallBack) {
  RequestInterstitial(m_InterstitialAdParam3, "显示插屏3", std::move(onCloseCallBack));
}

void AdsMgr::RequestWaterFallPatchAd(int param, Action onCloseCallBack) {
  Debug::Log("显示贴片" + std::to_string(param));
  if (HasHost()) {
    // Only the close map is written, so a patch that fails does not run this callback. An empty
    // one still replaces the older entry.
    onAdCloseDic[param] = std::move(onCloseCallBack);
    RequestAds(AdsType::ShowWaterFallPatch, param);
  } else if (onCloseCallBack) {
    onCloseCallBack();
    Debug::Log("关闭贴片" + std::to_string(param));
  }
}

// The callback stored for this patch is neither run nor removed here; it waits for the host's
// close answer.
void AdsMgr::ClosePatchAd(int param) {
  Debug::Log("关闭贴片" + std::to_string(param));
  RequestAds(AdsType::CloseWaterFallPatch, param);
}

void AdsMgr::ShowFloatIcon() {
  Debug::Log("打开悬浮icon");
  RequestAds(AdsType::ShowWaterFallFloatIconAd, m_FloatIconAdParam);
}

void AdsMgr::CloseFloatIcon() {
  Debug::Log("关闭悬浮icon");
  RequestAds(AdsType::CloseWaterFallFloatIconAd, m_FloatIconAdParam);
}

void AdsMgr::ShowBanner(int param) { OnUpdateBannerPaused(false, param); }
void AdsMgr::CloseBanner(int param) { OnUpdateBannerPaused(true, param); }

void AdsMgr::OnUpdateBannerPaused(bool pause, int param) {
  if (isDemoAPK) return;
  Debug::Log(TrueFalse(pause));
  Debug::Log("刷新banner");
  Debug::Log(std::to_string(param));
  isRefreshBanner1 = !pause;
  // Without this, Update would find the limit still passed and ask again on every frame. A show
  // requested at 14 seconds also starts a full 15-second wait instead of leaving 1 second.
  bannerRefreshCurTime1 = 0;
  if (pause) {
    RequestAds(AdsType::CloseWaterFallBanner, param);
    Debug::Log("关闭banner" + std::to_string(param));
  } else {
    RequestAds(AdsType::ShowWaterFallBanner, param);
  }
}

// ---------------------------------------------------------------------------------------------
// Host services.

void AdsMgr::Quit() {
  if (isDemoAPK) {
    engine::Application::Quit();
    return;
  }
  if (!HasHost()) Debug::LogError(std::string("onQuitGame===>>>") + TrueFalse(isQuitByPlatform));
  // The host ends the application itself; with no host to ask, the application quits here, or
  // the back key would do nothing at all.
  if (isQuitByPlatform && HasHost()) ao->Call("onQuitGame");
  else engine::Application::Quit();
}

std::string AdsMgr::GetChannel() {
  // InitAds compares the result with "xiaomi", so the empty string means that no placement is
  // initialised.
  if (isDemoAPK || !HasHost()) return "";
  return ao->CallStringResult("getChannel");
}

void AdsMgr::ShowToast(const std::string& str) {
  if (isDemoAPK) return;
  Debug::Log("ShowToast" + str);
  if (HasHost()) ao->CallString("showToast", str);
}

void AdsMgr::ShowPrivacyDialog(int type) {
  if (isDemoAPK) return;
  Debug::Log("隐私政策" + std::to_string(type));
  if (HasHost()) ao->CallInt("showPrivacyDialog", type);
}

void AdsMgr::Jump(int type) {
  if (isDemoAPK) return;
  if (HasHost()) ao->CallInt("jump", type);
}

void AdsMgr::RealName() {
  if (HasHost()) ao->Call("verified");
}

std::string AdsMgr::getWaterFallSetting(int param1, int param2) {
  if (!HasHost()) return "";
  return ao->CallIntIntString("getWaterFallSetting", param1, param2);
}

// Both parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle across the wait.
engine::Coroutine AdsMgr::CorAction(Action action, float time) {
  co_await engine::WaitForSeconds(time);
  if (action) action();
}

void AdsMgr::Clear() { engine::PlayerPrefs::DeleteAll(); }
