/*
 * Turns callers' requests into calls on the host activity and runs their callbacks when the host
 * answers. A request stores its callback in a map under the placement number, then goes through
 * RequestAds; the answer handlers pass the payload and the matching map to shared functions in
 * ads. Until Start has found a host, HasHost() is false and callbacks run at once, inside the
 * request. Update counts towards the next banner, while OnUpdateBannerPaused sets its placement,
 * resets the counter and decides whether it runs.
 */
#include "ads/AdsMgr1.h"

#include "ads/HostService.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/host/HostActivity.h"

using engine::Debug;

engine::Ref<AdsMgr1> AdsMgr1::ins;

namespace {
// The comma expression registers the hook during static initialisation; the constant exists only
// to make that happen. The hook clears ins so that it does not outlast its engine.
const bool kResetHook = (engine::Engine::AddResetHook([] { AdsMgr1::ins = nullptr; }), true);
}  // namespace

void AdsMgr1::Reflect(engine::Reflector<AdsMgr1>& r) {
  r.Field("isUpdateToQuit", &AdsMgr1::isUpdateToQuit);
  r.Field("isQuitByPlatform", &AdsMgr1::isQuitByPlatform);
  r.Field("isNativeBanner", &AdsMgr1::isNativeBanner);
  r.Field("m_BannerAdParam", &AdsMgr1::m_BannerAdParam);
  r.Field("m_InterstitialAdParam", &AdsMgr1::m_InterstitialAdParam);
  r.Field("m_InterstitialAdParam2", &AdsMgr1::m_InterstitialAdParam2);
  r.Field("m_FullScreenAdParam", &AdsMgr1::m_FullScreenAdParam);
  r.Field("m_PatchAdParam", &AdsMgr1::m_PatchAdParam);
  r.Field("m_RewardVideoAdParam", &AdsMgr1::m_RewardVideoAdParam);
  r.Field("m_FloatIconAdParam", &AdsMgr1::m_FloatIconAdParam);
  r.Field("tdDataItems", &AdsMgr1::tdDataItems);
  // As for AdsMgr, a message to "SDKManager" reaches the host's answers and nothing else.
  r.Method("onAdReady", &AdsMgr1::onAdReady);
  r.Method("onAdShow", &AdsMgr1::onAdShow);
  r.Method("onAdClick", &AdsMgr1::onAdClick);
  r.Method("onAdClose", &AdsMgr1::onAdClose);
  r.Method("onAdFailed", &AdsMgr1::onAdFailed);
  r.Method("onAdComplete", &AdsMgr1::onAdComplete);
}

void AdsMgr1::Awake() {
  if (!ads::TakeReceiverName(*this, "AdsMgr1", ins && ins.get() != this)) return;
  ins = this;
}

void AdsMgr1::OnDestroy() {
  // Only the manager that ins names may clear it; a surplus copy being destroyed must leave the
  // survivor reachable.
  if (ins.get() == this) ins = nullptr;
}

void AdsMgr1::Start() {
  // Cleared even when no host turns up: HasHost() also tests ao, which is still null here.
  // GetChannel() must therefore come after ao is set, or the channel would be empty and the
  // "xiaomi" block skipped.
  isEditor = false;
  ac = &engine::Engine::Current().Service<ads::HostService>();
  engine::HostActivity& host = ac->host();
  // With no host to call, requests complete locally as they do before start.
  ao = host.available() ? &host : nullptr;
  channel = GetChannel();
  if (channel == "xiaomi") {
    InitializeAds("initWaterFallBannerAd", "Banner1", "15756", m_BannerAdParam, -1);
    InitializeAds("initWaterFallPatchAd", "Patch1", "", m_PatchAdParam, -1);
    InitializeAds("initWaterFallFloatIconAd", "Float", "", m_FloatIconAdParam, -1);
    InitializeAds("initWaterFallInterstitialAd", "Insert1", "", m_InterstitialAdParam, -1);
    InitializeAds("initWaterFallInterstitialAd", "Insert2", "", m_InterstitialAdParam2, -1);
  }
  // On every channel.
  InvokeFn([this] { RequreBanner(); }, 3, "RequreBanner");
}

// The banner call also zeroes the counter that has run since start, so with the default interval
// the next refresh comes about 13 seconds after start, not 10.
void AdsMgr1::RequreBanner() {
  Debug::Log("KX延迟请求banner");
  OnUpdateBannerPaused(false, m_BannerAdParam);
  RequestAds(AdsType::ShowWaterFallFloatIconAd, m_FloatIconAdParam);
}

void AdsMgr1::Update() {
  // Tested before the early return below, so the back key still works while the banner refresh is
  // paused.
  if (isUpdateToQuit && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Quit();
  if (!isRefreshBanner) return;
  bannerRefreshCurTime += engine::Time::deltaTime();
  if (bannerRefreshCurTime >= bannerRefreshMaxTime) OnUpdateBannerPaused(false, m_BannerAdParam);
}

void AdsMgr1::OnUpdateBannerPaused(bool pause, int param) {
  Debug::Log("banner");
  // The placement is remembered because Update refreshes whatever m_BannerAdParam holds: after a
  // call with 1300, later refreshes ask for 1300 instead of the default 1200. Closing a banner
  // changes it too.
  m_BannerAdParam = param;
  RequestAds(pause ? AdsType::CloseWaterFallBanner : AdsType::ShowWaterFallBanner, param);
  isRefreshBanner = !pause;
  bannerRefreshCurTime = 0;
}

void AdsMgr1::RequestAds(AdsType Type, int param) {
  ads::RequestOnHost(HasHost() ? ao : nullptr, AdsMgr::AdsTypeName(Type), AdsMgr::AdsTypeMethod(Type), param);
}

void AdsMgr1::RequestRewardVideoAd(Action onCompleteCallBack) {
  // No gate: every request reaches the host, and the reward is the caller's callback alone.
  Debug::Log("KX+观看激励视频");
  if (HasHost()) {
    // One entry per placement: if two requests are made under 101 before an answer, the second
    // callback replaces the first, which then never runs.
    onAdCompleteDic[m_RewardVideoAdParam] = std::move(onCompleteCallBack);
    RequestAds(AdsType::ShowWaterFallReward, m_RewardVideoAdParam);
    return;
  }
  if (onCompleteCallBack) onCompleteCallBack();
  Debug::Log("KX+激励视频关闭");
}

void AdsMgr1::RequestInterstitial(std::int32_t placement, const char* logText, Action onCloseCallBack) {
  Debug::Log(logText);
  if (HasHost()) {
    // The close map only: an interstitial that fails runs nothing.
    onAdCloseDic[placement] = std::move(onCloseCallBack);
    RequestAds(AdsType::ShowWaterFallInterstitialAd, placement);
    return;
  }
  // Without a host the callback runs before this method returns, so callers must be ready for it
  // to run inside their own call.
  if (onCloseCallBack) onCloseCallBack();
}

void AdsMgr1::RequestNativeInterstitialAd(Action onCloseCallBack) {
  RequestInterstitial(m_InterstitialAdParam, "显示插屏1", std::move(onCloseCallBack));
}
void AdsMgr1::RequestNativeInterstitialAd2(Action onCloseCallBack) {
  RequestInterstitial(m_InterstitialAdParam2, "显示插屏2", std::move(onCloseCallBack));
}

void AdsMgr1::RequestWaterFallPatchAd(Action onCloseCallBack) {
  Debug::Log("显示贴片" + std::to_string(m_PatchAdParam));
  if (HasHost()) {
    // The map key and the request must use the same number, since the host's answer carries it
    // back to find the callback.
    onAdCloseDic[m_PatchAdParam] = std::move(onCloseCallBack);
    RequestAds(AdsType::ShowWaterFallPatch, m_PatchAdParam);
  } else if (onCloseCallBack) {
    onCloseCallBack();
    Debug::Log("关闭贴片" + std::to_string(m_PatchAdParam));
  }
}

// ---------------------------------------------------------------------------------------------
// Host services.

std::string AdsMgr1::GetChannel() { return HasHost() ? ao->CallStringResult("getChannel") : ""; }

void AdsMgr1::InitializeAds(const std::string& Method, const std::string& adId, const std::string& openId,
                            int param, int limit) {
  if (HasHost()) ao->CallInit(Method, adId, openId, param, limit);
}

void AdsMgr1::InitializeAds(const std::string& Method, const std::vector<std::string>& adIds,
                            const std::string& openId, int param, int limit) {
  if (HasHost()) ao->CallInitArray(Method, adIds, openId, param, limit);
}

std::string AdsMgr1::getWaterFallSetting(int param1, int param2) {
  return HasHost() ? ao->CallIntIntString("getWaterFallSetting", param1, param2) : "";
}

void AdsMgr1::ShowToast(const std::string& str) {
  if (HasHost()) ao->CallString("showToast", str);
}

void AdsMgr1::Quit() {
  if (!HasHost()) Debug::LogError(std::string("onQuitGame===>>>") + (isQuitByPlatform ? "True" : "False"));
  // The host is asked only when both conditions hold. With isQuitByPlatform true but no host, the
  // line above logs "True" and the application then quits by itself.
  if (isQuitByPlatform && HasHost()) ao->Call("onQuitGame");
  else engine::Application::Quit();
}

void AdsMgr1::Jump(int type) {
  if (HasHost()) ao->CallInt("jump", type);
}

void AdsMgr1::ShowPrivacyDialog(int type) {
  Debug::Log("隐私政策" + std::to_string(type));
  if (HasHost()) ao->CallInt("showPrivacyDialog", type);
}

// The action is held by value, as it must survive the wait after the caller has returned.
engine::Coroutine AdsMgr1::CorAction(Action action, float time) {
  co_await engine::WaitForSeconds(time);
  if (action) action();
}

// ---------------------------------------------------------------------------------------------
// The host's answers.

void AdsMgr1::onAdReady(const std::string& obj) { ads::AnswerReady(obj); }
// The requests in this class fill only the complete and close maps, so a continuation for show or
// failure runs only if other code puts it in these public maps.
void AdsMgr1::onAdShow(const std::string& obj) { ads::AnswerShow(obj, onAdShowDic); }
void AdsMgr1::onAdClick(const std::string& obj) { ads::AnswerClick(obj); }
void AdsMgr1::onAdClose(const std::string& obj) { ads::AnswerClose(obj, onAdCloseDic); }
void AdsMgr1::onAdFailed(const std::string& obj) {
  ads::AnswerFailed(obj, onAdFailedDic, m_RewardVideoAdParam, [this](const std::string& t) { ShowToast(t); });
}
void AdsMgr1::onAdComplete(const std::string& obj) { ads::AnswerComplete(obj, onAdCompleteDic); }

void AdsMgr1::ReportTalkingDataEvent(TDDataType type, const std::string& desc) {
  // The null pointer says there is no host, before start as well as when none is available.
  ads::ReportTalkingData(tdDataItems, type, desc, HasHost() ? ao : nullptr);
}
void AdsMgr1::ReportTalkingDataEvent(TDDataType type) { ReportTalkingDataEvent(type, "1:1"); }
