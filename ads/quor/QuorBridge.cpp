/*
 * Carries ad requests from the game to the host and the host's answers back. Each request picks a
 * host method name and goes out through a small helper that does nothing when Awake found no
 * available host. Most answers pass through Dispatch, which decodes the payload and raises at most
 * one static signal with the placement number as text; clicks are only logged. The flag
 * isRequestReward ties the two directions together: a reward request sets it, and a failure or
 * completion clears it.
 */
#include "ads/quor/QuorBridge.h"

#include "ads/HostService.h"
#include "ads/ManagerCore.h"
#include "ads/quor/QuorAnswer.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostActivity.h"

using engine::Debug;

// The instance and the signals are static and so outlive any one bridge object; the reset hook
// below has to clear them.
engine::Ref<QuorBridge> QuorBridge::instance;
// Listeners subscribe without needing a bridge object, and receive the placement number as decimal
// text.
engine::Signal<std::string> QuorBridge::RewardCompleteCallBack;
engine::Signal<std::string> QuorBridge::NativeBannerCloseCallBack;
engine::Signal<std::string> QuorBridge::NativeInterstitialCloseCallBack;
engine::Signal<std::string> QuorBridge::NativePatchCloseCallBack;
engine::Signal<std::string> QuorBridge::InterstitialCloseCallBack;

namespace {
// The comma expression registers the hook while statics are initialised; the value true is there
// only to give the constant something to hold.
const bool kResetHook = (engine::Engine::AddResetHook([] {
                           QuorBridge::instance = nullptr;
                           // A signal added to the class must be listed here too, or its listeners
                           // would survive a reset and be called for objects of the previous run.
                           for (auto* s : {&QuorBridge::RewardCompleteCallBack, &QuorBridge::NativeBannerCloseCallBack,
                                           &QuorBridge::NativeInterstitialCloseCallBack,
                                           &QuorBridge::NativePatchCloseCallBack, &QuorBridge::InterstitialCloseCallBack}) {
                             s->RemoveAllListeners();
                             s->persistent.clear();
                           }
                         }),
                         true);
}  // namespace

void QuorBridge::Reflect(engine::Reflector<QuorBridge>& r) {
  // A message to "SDKManager" reaches the host's answers and nothing else.
  r.Method("onAdReady", &QuorBridge::onAdReady);
  r.Method("onAdShow", &QuorBridge::onAdShow);
  r.Method("onAdClick", &QuorBridge::onAdClick);
  r.Method("onAdClose", &QuorBridge::onAdClose);
  r.Method("onAdFailed", &QuorBridge::onAdFailed);
  r.Method("onAdComplete", &QuorBridge::onAdComplete);
}

void QuorBridge::Awake() {
  // When the name is not granted, Awake stops here, so a second bridge neither replaces the
  // instance nor gets a host.
  if (!ads::TakeReceiverName(*this, "QuorBridge", instance && instance.get() != this, false)) return;
  engine::HostActivity& host = engine::Engine::Current().Service<ads::HostService>().host();
  // Decided once: with no available host the pointer is null and every later request is dropped
  // without an error. The host belongs to HostService, not to the bridge.
  ao = host.available() ? &host : nullptr;
  instance = this;
}

void QuorBridge::OnDestroy() {
  // The check keeps a duplicate that is being destroyed from clearing the reference to the bridge
  // in use.
  if (instance.get() == this) instance = nullptr;
}

// --- calls -------------------------------------------------------------------------------------

void QuorBridge::CallInit(const char* method, const std::string& adId, const std::string& openId, int param,
                          int limit) {
  // Nothing is queued: a set-up made without a host is lost, not repeated later.
  if (ao) ao->CallInit(method, adId, openId, param, limit);
}

void QuorBridge::CallInt(const char* method, int param) {
  if (ao) ao->CallInt(method, param);
}

void QuorBridge::InitBanner(const std::string& adId, const std::string& openId, int param, int limit) {
  CallInit("initBanner", adId, openId, param, limit);
}
void QuorBridge::InitInterstitialAd(const std::string& adId, const std::string& openId, int param, int limit) {
  CallInit("initInterstitialAd", adId, openId, param, limit);
}
// The waterfall set-ups take no open id.
void QuorBridge::InitRewardVideo(const std::string& adId, const std::string&, int param, int limit) {
  CallInit("initWaterFallRewardAd", adId, "", param, limit);
}
void QuorBridge::InitNativeBanner(const std::string& adId, const std::string&, int param, int limit) {
  CallInit("initWaterFallBannerAd", adId, "", param, limit);
}
void QuorBridge::InitNativePatch(const std::string& adId, const std::string&, int param, int limit) {
  // The placement kFloatIconParam goes to the floating icon's own methods. ShowNativePatch and
  // CloseNativePatch make the same choice, so the three must change together.
  CallInit(param == kFloatIconParam ? "initWaterFallFloatIconAd" : "initWaterFallPatchAd", adId, "", param, limit);
}
void QuorBridge::InitNativeInterstitialAd(const std::string& adId, const std::string&, int param, int limit) {
  CallInit("initWaterFallInterstitialAd", adId, "", param, limit);
}
void QuorBridge::InitSpecAd(const std::string& adId, const std::string& openId, int param, int limit) {
  CallInit("initSpecAd", adId, openId, param, limit);
}
void QuorBridge::InitFullVideo(const std::string& adId, const std::string& openId, int param, int limit) {
  CallInit("initFullVideo", adId, openId, param, limit);
}

// Each supported kind returns from its case, so only an unsupported one falls through to the
// warning; it is skipped and the caller is not told.
void QuorBridge::Init(const AdData& d) {
  using T = QuorType::InitAdType;
  switch (d.adType) {
    case T::initBanner: return InitBanner(d.adId, d.openId, d.param, d.limit);
    case T::initInterstitialAd: return InitInterstitialAd(d.adId, d.openId, d.param, d.limit);
    case T::initNativeBanner: return InitNativeBanner(d.adId, d.openId, d.param, d.limit);
    case T::initNativeInterstitialAd: return InitNativeInterstitialAd(d.adId, d.openId, d.param, d.limit);
    case T::initRewardVideo: return InitRewardVideo(d.adId, d.openId, d.param, d.limit);
    case T::initNativePatch: return InitNativePatch(d.adId, d.openId, d.param, d.limit);
    default: break;
  }
  Debug::LogWarning("KX QuorBridge: placement " + std::to_string(d.param) + " of kind " +
                    engine::EnumToString(d.adType) + " has no host set-up; skipped");
}

void QuorBridge::ShowBanner(int param) { CallInt("showBanner", param); }
void QuorBridge::CloseBanner(int param) { CallInt("closeBanner", param); }
void QuorBridge::ShowInterstitialAd(int param) { CallInt("showInterstitialAd", param); }
void QuorBridge::ShowRewardVideo(int param) {
  // Set before the call, so that a failure reported while the call is still running already finds
  // the request open.
  isRequestReward = true;
  CallInt("showWaterFallRewardAd", param);
}
void QuorBridge::ShowNativePatch(int param) {
  CallInt(param == kFloatIconParam ? "showWaterFallFloatIconAd" : "showWaterFallPatchAd", param);
}
void QuorBridge::CloseNativePatch(int param) {
  CallInt(param == kFloatIconParam ? "closeWaterFallFloatIconAd" : "closeWaterFallPatchAd", param);
}
void QuorBridge::ShowNativeBanner(int param) { CallInt("showWaterFallBannerAd", param); }
void QuorBridge::CloseNativeBanner(int param) { CallInt("closeWaterFallBannerAd", param); }
void QuorBridge::ShowNativeInterstitialAd(int param) { CallInt("showWaterFallInterstitialAd", param); }
void QuorBridge::CloseNativeInterstitialAd(int param) { CallInt("closeWaterFallInterstitialAd", param); }
void QuorBridge::ShowSpecAd(int param) { CallInt("showSpecAd", param); }
void QuorBridge::ShowFullVideo(int param) { CallInt("showFullVideo", param); }
void QuorBridge::OnQuitGame() {
  if (ao) ao->Call("onQuitGame");
}
void QuorBridge::ShowToast(const std::string& msg) {
  if (ao) ao->CallString("showToast", msg);
}

// --- answers -----------------------------------------------------------------------------------

void QuorBridge::Dispatch(const char* method, const std::string& obj) {
  // Logged before decoding, so that a payload that cannot be read still leaves a trace.
  Debug::Log(std::string("KX QuorBridge ") + method + ":" + ads::Bounded(obj));
  CallBackInfo info;
  std::string error;
  if (!quor::ReadCallBackInfo(obj, info, error)) {
    Debug::LogError(std::string("KX QuorBridge ") + method + ": " + ads::Bounded(error));
    // An unreadable answer raises no event and leaves isRequestReward as it was, so a readable
    // failure after it can still show the toast.
    return;
  }
  using E = quor::AnswerEvent;
  // The method name and the kind choose the signal: onAdClose with type "60" and param "3" invokes
  // NativeBannerCloseCallBack with "3".
  switch (quor::EventOf(method, info.type)) {
    case E::None: break;
    // For this and the next three events a failure raises the same signal as a close, so listeners
    // that wait for the ad to end go on in both cases, but cannot tell them apart.
    case E::NativeBannerClose: NativeBannerCloseCallBack.Invoke(info.param); break;
    case E::NativePatchClose: NativePatchCloseCallBack.Invoke(info.param); break;
    case E::NativeInterstitialClose: NativeInterstitialCloseCallBack.Invoke(info.param); break;
    case E::InterstitialClose: InterstitialCloseCallBack.Invoke(info.param); break;
    case E::RewardFailed:
      // Once per request: a second failure without a new request shows nothing.
      if (isRequestReward)
        ShowToast(engine::Application::systemLanguage() == engine::SystemLanguage::English ? kRewardFailedEnglish
                                                                                         : kRewardFailedChinese);
      isRequestReward = false;
      break;
    case E::RewardComplete:
      // Cleared before the listeners run: one of them may request the next reward at once, and
      // clearing afterwards would wipe out that new request and silence its failure toast.
      isRequestReward = false;
      RewardCompleteCallBack.Invoke(info.param);
      break;
  }
}

// Ready and show answers map to no event; they go through Dispatch all the same, so their payloads
// are checked and errors logged.
void QuorBridge::onAdReady(const std::string& obj) { Dispatch("onAdReady", obj); }
void QuorBridge::onAdShow(const std::string& obj) { Dispatch("onAdShow", obj); }
void QuorBridge::onAdClick(const std::string& obj) {
  // A click is logged without being decoded, so a malformed payload causes no error here.
  Debug::Log("KX QuorBridge onAdClick:" + ads::Bounded(obj));
}
void QuorBridge::onAdClose(const std::string& obj) { Dispatch("onAdClose", obj); }
void QuorBridge::onAdFailed(const std::string& obj) { Dispatch("onAdFailed", obj); }
void QuorBridge::onAdComplete(const std::string& obj) { Dispatch("onAdComplete", obj); }
