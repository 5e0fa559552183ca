/*
 * Turns a game's ad requests into host calls and the host's answers back into continuations, and
 * keeps a banner and an interstitial on timers. Awake claims the receiver name, Start fetches the
 * host and registers placements for one channel, and Update advances the clocks. A request with a
 * continuation stores it under its placement number before calling the host, and the answer
 * carrying that number finds it there. Patch answers also pause and resume the banner through
 * OnUpdateBannerPaused.
 */
#include "ads/OpenAdsMgr.h"

#include <algorithm>
#include <iterator>

#include "ads/AdsMgr.h"
#include "ads/HostService.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/host/HostActivity.h"

using engine::Debug;

namespace open {

engine::Ref<AdsMgr> AdsMgr::ins;

namespace {
// ins is static and outlasts an engine; without this reset, Awake in the next run could take a
// leftover reference for a live manager.
const bool kResetHook = (engine::Engine::AddResetHook([] { AdsMgr::ins = nullptr; }), true);
}  // namespace

void AdsMgr::Reflect(engine::Reflector<AdsMgr>& r) {
  r.Field("isEditor", &AdsMgr::isEditor);
  r.Field("isUpdateToQuit", &AdsMgr::isUpdateToQuit);
  r.Field("isQuitByPlatform", &AdsMgr::isQuitByPlatform);
  r.Field("isNativeBanner", &AdsMgr::isNativeBanner);
  r.Field("m_BannerAdParam", &AdsMgr::m_BannerAdParam);
  r.Field("m_InterstitialAdParam", &AdsMgr::m_InterstitialAdParam);
  r.Field("m_FullScreenAdParam", &AdsMgr::m_FullScreenAdParam);
  r.Field("m_PatchAdParam", &AdsMgr::m_PatchAdParam);
  r.Field("m_RewardVideoAdParam", &AdsMgr::m_RewardVideoAdParam);
  r.Field("tdDataItems", &AdsMgr::tdDataItems);
  // Host answers are addressed by method name, so these strings have to match the names the host
  // sends.
  r.Method("onAdReady", &AdsMgr::onAdReady);
  r.Method("onAdShow", &AdsMgr::onAdShow);
  r.Method("onAdClick", &AdsMgr::onAdClick);
  r.Method("onAdClose", &AdsMgr::onAdClose);
  r.Method("onAdFailed", &AdsMgr::onAdFailed);
  r.Method("onAdComplete", &AdsMgr::onAdComplete);
}

std::string AdsMgr::AdsTypeName(AdsType type) { return engine::EnumToString(type); }

void AdsMgr::Awake() {
  // A refused manager has been destroyed by the time this returns, so Awake leaves at once and
  // does not touch ins.
  if (!ads::TakeReceiverName(*this, "open.AdsMgr", ins && ins.get() != this)) return;
  ins = this;
}

void AdsMgr::OnDestroy() {
  // A refused duplicate is destroyed as well; the comparison keeps it from clearing the reference
  // to the live manager.
  if (ins.get() == this) ins = nullptr;
}

void AdsMgr::Start() {
  ac = &engine::Engine::Current().Service<ads::HostService>();
  engine::HostActivity& host = ac->host();
  // ao stays null when the host reports itself unavailable. It has to be set before GetChannel,
  // which calls through it, and it is not owned: the service keeps the host alive.
  ao = host.available() ? &host : nullptr;
  channel = GetChannel();
  if (!HasHost() || channel != "oppo") return;
  InitializeAds("initNativeBanner", "NativeBanner1_554016", "889", 10, -1);
  InitializeAds("initNativeBanner", "NativeBanner1_554035", "889", 11, -1);
  InitializeAds("initNativeBanner", "NativeBanner1_554037", "889", 12, -1);
  // The placement comes from the field, not a literal, because RequestNativeInterstitialAd uses
  // the same field; a number changed in content then changes in both places. The patch field below
  // is shared with HidesBanner in the same way.
  InitializeAds("initNativeInterstitialAd", "NativeStyle5_554009", "14539", m_InterstitialAdParam, -1);
  InitializeAds("initNativeInterstitialAd", "NativeStyle5_554032", "15969", 13, -1);
  InitializeAds("initNativeInterstitialAd", "NativeStyle5_565602", "16104", 16, -1);
  InitializeAds("initRewardVideo", "132622", "891", 101, -1);
  InitializeAds("initNativePatch", "NativePatch2_554013", "14541", m_PatchAdParam, -1);
  InitializeAds("initNativePatch", "NativePatch1_561110", "14541", 14, -1);
  InitializeAds("initNativePatch", "NativePatch1_561110", "892", 15, -1);
}

void AdsMgr::Update() {
  if (isUpdateToQuit && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Quit();
  const float dt = engine::Time::deltaTime();
  if (isRefreshBanner) {
    bannerRefreshCurTime += dt;
    // Showing the banner again is the refresh. The call also sets the counter back to zero, so the
    // next one comes a full interval later.
    if (bannerRefreshCurTime >= bannerRefreshMaxTime) OnUpdateBannerPaused(false, m_BannerAdParam);
  }
  // The timed interstitial runs on its own clock.
  InterstitialAdRefreshCurTime += dt;
  if (InterstitialAdRefreshCurTime >= InterstitialAdRefreshMaxTime) {
    // The clock restarts from zero and drops any excess, so even a very long frame makes one
    // request. No continuation is stored for it, and the clock runs on while the banner is paused.
    InterstitialAdRefreshCurTime = 0;
    RequestAds(AdsType::ShowNativeInterstitialAd, kTimedInterstitialParam);
  }
}

void AdsMgr::OnUpdateBannerPaused(bool pause, int param) {
  // The placement is remembered, so later refreshes and the patch handlers act on the banner used
  // last.
  m_BannerAdParam = param;
  if (isNativeBanner) RequestAds(pause ? AdsType::CloseNativeBanner : AdsType::ShowNativeBanner, param);
  else RequestAds(pause ? AdsType::CloseBanner : AdsType::ShowBanner, param);
  // Pausing stops the refresh timer as well; otherwise Update would bring the banner back while a
  // patch is showing.
  isRefreshBanner = !pause;
  bannerRefreshCurTime = 0;
}

void AdsMgr::RequestAds(AdsType Type, int param) {
  // The kinds are the shared manager's first thirteen, with the same host methods.
  ads::RequestOnHost(HasHost() ? ao : nullptr, AdsTypeName(Type),
                     ::AdsMgr::AdsTypeMethod(static_cast<::AdsMgr::AdsType>(Type)), param);
}

void AdsMgr::RequestRewardVideoAd(Action onCompleteCallBack) {
  Debug::Log("KX+观看激励视频");
  if (HasHost()) {
    // Stored before the request goes out, so an answer finds it. It replaces a reward still
    // waiting under this placement.
    onAdCompleteDic[m_RewardVideoAdParam] = std::move(onCompleteCallBack);
    RequestAds(AdsType::ShowReward, m_RewardVideoAdParam);
    return;
  }
  // Without a host no answer will come, so the reward is paid before this returns.
  if (onCompleteCallBack) onCompleteCallBack();
  Debug::Log("KX+激励视频关闭");
}

void AdsMgr::RequestNativeInterstitialAd(Action onCloseCallBack) {
  if (HasHost()) {
    // The same continuation is kept for failure and for close, so the game goes on whether or not
    // the ad could be shown. The first assignment copies it because the second still needs it.
    onAdFailedDic[m_InterstitialAdParam] = onCloseCallBack;
    onAdCloseDic[m_InterstitialAdParam] = onCloseCallBack;
    RequestAds(AdsType::ShowNativeInterstitialAd, m_InterstitialAdParam);
    return;
  }
  if (onCloseCallBack) onCloseCallBack();
}

// ---------------------------------------------------------------------------------------------
// Host services.

std::string AdsMgr::GetChannel() { return HasHost() ? ao->CallStringResult("getChannel") : ""; }

void AdsMgr::InitializeAds(const std::string& Method, const std::string& adId, const std::string& openId,
                           int param, int limit) {
  if (HasHost()) ao->CallInit(Method, adId, openId, param, limit);
}

void AdsMgr::InitializeAds(const std::string& Method, const std::vector<std::string>& adIds,
                           const std::string& openId, int param, int limit) {
  if (HasHost()) ao->CallInitArray(Method, adIds, openId, param, limit);
}

void AdsMgr::ShowToast(const std::string& str) {
  if (HasHost()) ao->CallString("showToast", str);
}

void AdsMgr::Quit() {
  if (!HasHost()) Debug::LogError(std::string("onQuitGame===>>>") + (isQuitByPlatform ? "True" : "False"));
  // The platform is asked to quit only when the flag is set and a host exists; in the other cases
  // the engine quits directly, so a set flag without a host still ends the application.
  if (isQuitByPlatform && HasHost()) ao->Call("onQuitGame");
  else engine::Application::Quit();
}

void AdsMgr::Jump(int type) {
  if (HasHost()) ao->CallInt("jump", type);
}

void AdsMgr::ShowPrivacyDialog(int type) {
  if (HasHost()) ao->CallInt("showPrivacyDialog", type);
}

// action is taken by value: the coroutine keeps its own copy across the wait, when the caller's
// may be gone.
engine::Coroutine AdsMgr::CorAction(Action action, float time) {
  co_await engine::WaitForSeconds(time);
  if (action) action();
}

// ---------------------------------------------------------------------------------------------
// The host's answers: those of the shared manager, and the banner kept out of a patch's way.

bool AdsMgr::HidesBanner(std::int32_t param) const {
  // The authored patch placement counts besides the fixed list, so changing it in content needs no
  // edit to kBannerHidingPatches.
  return param == m_PatchAdParam ||
         std::find(std::begin(kBannerHidingPatches), std::end(kBannerHidingPatches), param) !=
             std::end(kBannerHidingPatches);
}

void AdsMgr::onAdReady(const std::string& obj) { ads::AnswerReady(obj); }

void AdsMgr::onAdShow(const std::string& obj) {
  auto param = ads::AnswerShow(obj, onAdShowDic);
  // An undecodable answer gives no placement and leaves the banner as it is. The show continuation
  // has already run by now.
  if (param && HidesBanner(*param)) OnUpdateBannerPaused(true, m_BannerAdParam);
}

void AdsMgr::onAdClick(const std::string& obj) { ads::AnswerClick(obj); }

void AdsMgr::onAdClose(const std::string& obj) {
  auto param = ads::AnswerClose(obj, onAdCloseDic);
  // AnswerClose returns the placement even when no close continuation was stored, so the banner
  // comes back for patches requested without one.
  if (param && HidesBanner(*param)) OnUpdateBannerPaused(false, m_BannerAdParam);
}

void AdsMgr::onAdFailed(const std::string& obj) {
  // The banner is not touched here, since it is paused only when a patch reports that it is shown.
  // The lambda is called only during AnswerFailed, so capturing this is enough.
  ads::AnswerFailed(obj, onAdFailedDic, m_RewardVideoAdParam, [this](const std::string& t) { ShowToast(t); });
}

void AdsMgr::onAdComplete(const std::string& obj) { ads::AnswerComplete(obj, onAdCompleteDic); }

void AdsMgr::ReportTalkingDataEvent(TDDataType type, const std::string& desc) {
  // Without a host the matching event is looked up but not sent.
  ads::ReportTalkingData(tdDataItems, type, desc, HasHost() ? ao : nullptr);
}
void AdsMgr::ReportTalkingDataEvent(TDDataType type) { ReportTalkingDataEvent(type, "1:1"); }

}  // namespace open
