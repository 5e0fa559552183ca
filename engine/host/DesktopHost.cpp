/*
 * Simulates an ad SDK host on the desktop: calls arrive by method name and signature, and answers
 * go out as messages to one receiver object. Tables map a name to an ad family, protocol and type;
 * the resulting request schedules a delayed action in `pending_`, and Tick runs these in time
 * order against the simulated time `now_`. Full-screen ads and videos share a single slot, while
 * banners, patches and float icons live in a list by kind and number. The window reads the state
 * through overlay(), placeholders() and toast(), and reports clicks back, which may send answers
 * too.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/host/AdPayload.h"

namespace engine {
namespace {

// The object the host's answers are addressed to.
constexpr const char* kReceiver = "SDKManager";
// Answers due within this much of the end of a tick still fall into it, so that frame times which
// add up to a delay only up to rounding do not hold an answer back for one more frame.
constexpr double kTimeSlack = 1e-9;

double Checked(const char* name, double value, double min, double max, double fallback) {
  // NaN is tested first because its comparisons with min and max are both false, so it would pass
  // as in range. Infinity does compare, and is clamped to the nearer limit.
  if (std::isnan(value)) {
    Debug::LogWarning(std::string("DesktopHost: setting ") + name + " is not a number, using " +
                      std::to_string(fallback));
    return fallback;
  }
  if (value < min || value > max) {
    const double clamped = std::clamp(value, min, max);
    Debug::LogWarning(std::string("DesktopHost: setting ") + name + " = " + std::to_string(value) +
                      " is out of range, using " + std::to_string(clamped));
    return clamped;
  }
  return value;
}

DesktopHostSettings Corrected(DesktopHostSettings s) {
  // One day in seconds, the upper limit for each of the durations below.
  constexpr double kLong = 24 * 3600.0;
  s.fillRate = Checked("fillRate", s.fillRate, 0, 1, 1);
  s.interstitialGapSeconds = Checked("interstitialGapSeconds", s.interstitialGapSeconds, 0, kLong, 60);
  s.firstInterstitialSeconds = Checked("firstInterstitialSeconds", s.firstInterstitialSeconds, 0, kLong, 30);
  s.interstitialSeconds = Checked("interstitialSeconds", s.interstitialSeconds, 0, kLong, 3);
  s.videoSeconds = Checked("videoSeconds", s.videoSeconds, 0, kLong, 5);
  s.answerDelay = Checked("answerDelay", s.answerDelay, 0, kLong, 0.3);
  s.toastSeconds = Checked("toastSeconds", s.toastSeconds, 0, kLong, 2);
  return s;
}

}  // namespace

// The calls with one int: show and close calls by placement (or id), and the panels.
const DesktopHost::MethodInfo* DesktopHost::FindIntMethod(const std::string& method) {
  using M = MethodInfo;
  using F = Family;
  constexpr auto J = Protocol::Json;
  constexpr auto P = Protocol::PlainId;
  // Each row gives the operation, the ad family, the answer protocol and the type code that is
  // sent back in JSON answers. The table is static, so the returned pointer stays valid after the
  // call.
  static const std::unordered_map<std::string, MethodInfo> table = {
      {"showBanner", {M::Show, F::Banner, J, "60"}},
      {"showNativeBanner", {M::Show, F::Banner, J, "60"}},
      {"showWaterFallBannerAd", {M::Show, F::Banner, J, "60"}},
      {"closeBanner", {M::Close, F::Banner, J, "60"}},
      {"closeNativeBanner", {M::Close, F::Banner, J, "60"}},
      {"closeWaterFallBannerAd", {M::Close, F::Banner, J, "60"}},
      {"showInterstitialAd", {M::Show, F::FullScreen, J, "30"}},
      {"showNativeInterstitialAd", {M::Show, F::FullScreen, J, "120"}},
      {"showMultipleNativeInterstitialAd", {M::Show, F::FullScreen, J, "120"}},
      {"showWaterFallInterstitialAd", {M::Show, F::FullScreen, J, "120"}},
      {"closeWaterFallInterstitialAd", {M::Close, F::FullScreen, J, "120"}},
      {"showFullVideo", {M::Show, F::FullScreen, J, "40"}},
      {"showSpecAd", {M::Show, F::FullScreen, J, "90"}},
      {"showRewardVideo", {M::Show, F::Video, J, "140"}},
      {"showWaterFallRewardAd", {M::Show, F::Video, J, "140"}},
      {"showNativePatch", {M::Show, F::Patch, J, "80"}},
      {"showWaterFallPatchAd", {M::Show, F::Patch, J, "80"}},
      {"closeNativePatch", {M::Close, F::Patch, J, "80"}},
      {"closeWaterFallPatchAd", {M::Close, F::Patch, J, "80"}},
      {"showWaterFallFloatIconAd", {M::Show, F::FloatIcon, J, "80"}},
      {"closeWaterFallFloatIconAd", {M::Close, F::FloatIcon, J, "80"}},
      {"UShowInterstitialAd", {M::Show, F::FullScreen, P, ""}},
      {"UShowInterstitialAd2", {M::Show, F::FullScreen, P, ""}},
      {"UShowNativeInterstitialAd", {M::Show, F::FullScreen, P, ""}},
      {"UShowMultipleNativeInterstitialAd", {M::Show, F::FullScreen, P, ""}},
      {"UShowFullScreenVideo", {M::Show, F::FullScreen, P, ""}},
      {"UShowReward", {M::Show, F::Video, P, ""}},
      {"jump", {M::Panel, F::FullScreen, J, ""}},
      {"showPrivacyDialog", {M::Panel, F::FullScreen, J, ""}},
  };
  // A null result means the name does not exist with this signature, and the caller reports it as
  // unknown.
  auto it = table.find(method);
  return it == table.end() ? nullptr : &it->second;
}

// The placement set-up calls; each answers "onAdReady".
const DesktopHost::MethodInfo* DesktopHost::FindInitMethod(const std::string& method) {
  using M = MethodInfo;
  using F = Family;
  constexpr auto J = Protocol::Json;
  constexpr auto P = Protocol::PlainId;
  // Rows of both protocols share this table, so a caller must also check `protocol`: the JSON
  // names are accepted by CallInit and CallInitArray, the plain-id names by the CallActivityInit
  // pair.
  static const std::unordered_map<std::string, MethodInfo> table = {
      {"initWaterFallBannerAd", {M::Init, F::Banner, J, "60"}},
      {"initWaterFallPatchAd", {M::Init, F::Patch, J, "80"}},
      {"initWaterFallRewardAd", {M::Init, F::Video, J, "140"}},
      {"initWaterFallFloatIconAd", {M::Init, F::FloatIcon, J, "80"}},
      {"initWaterFallInterstitialAd", {M::Init, F::FullScreen, J, "120"}},
      {"initBanner", {M::Init, F::Banner, J, "60"}},
      {"initInterstitialAd", {M::Init, F::FullScreen, J, "30"}},
      {"initSpecAd", {M::Init, F::FullScreen, J, "90"}},
      {"initFullVideo", {M::Init, F::FullScreen, J, "40"}},
      {"initNativeBanner", {M::Init, F::Banner, J, "60"}},
      {"initNativeInterstitialAd", {M::Init, F::FullScreen, J, "120"}},
      {"initRewardVideo", {M::Init, F::Video, J, "140"}},
      {"initNativePatch", {M::Init, F::Patch, J, "80"}},
      {"UInitInterstitialAd", {M::Init, F::FullScreen, P, ""}},
      {"UInitReward", {M::Init, F::Video, P, ""}},
  };
  auto it = table.find(method);
  return it == table.end() ? nullptr : &it->second;
}

// random_ is seeded from settings_, so settings_ must stay declared before random_ in the class;
// members are initialized in declaration order.
DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(Corrected(std::move(settings))), random_(settings_.seed) {}

// --- calls -------------------------------------------------------------------------------------

void DesktopHost::Call(const std::string& method) {
  if (method == "showSplashAd") {
    // Calls without an argument use 0 as the placement number, and the answers carry that 0 back.
    Request({Family::FullScreen, Protocol::Json, "10", method, 0});
  } else if (method == "UShowBanner" || method == "UShowNativeBanner") {
    Request({Family::Banner, Protocol::PlainId, "", method, 0});
  } else if (method == "UCloseBanner") {
    // Must use the same 0 as the show calls above, since a placeholder is matched by kind and
    // number.
    ClosePlaceholder(Family::Banner, 0);
  } else if (method == "UPopularize") {
    OpenPanel(method, 0, Say("Popularize", "推广"));
  } else if (method == "onQuitGame") {
    quitRequested_ = true;
  } else if (method == "verified") {
    Debug::Log("DesktopHost: real-name verification is not simulated");
  } else {
    Unknown(method, host_signature::kVoid);
  }
}

void DesktopHost::CallInt(const std::string& method, int value) {
  const MethodInfo* info = FindIntMethod(method);
  if (!info) return Unknown(method, host_signature::kInt);
  // Show leads to delayed answers, while Close and Panel change the state at once and send none.
  switch (info->op) {
    case MethodInfo::Show:
      Request({info->family, info->protocol, info->type, method, value});
      break;
    case MethodInfo::Close:
      if (info->family == Family::FullScreen) {
        // The game closing its own interstitial: no answer, as with the other close calls.
        if (fullScreen_ && fullScreen_->request.param == value) fullScreen_.reset();
      } else {
        ClosePlaceholder(info->family, value);
      }
      break;
    case MethodInfo::Panel:
      if (method == "jump")
        OpenPanel(method, value, Say("Jump, type ", "跳转，类型 ") + std::to_string(value));
      else
        OpenPanel(method, value,
                  value == 0   ? Say("Privacy policy", "隐私政策")
                  : value == 1 ? Say("Age rating tips", "适龄提示")
                               : Say("Privacy dialog, type ", "隐私弹窗，类型 ") + std::to_string(value));
      break;
    // The int table has no Init rows; set-up calls have signatures of their own.
    case MethodInfo::Init:
      break;
  }
}

void DesktopHost::CallString(const std::string& method, const std::string& text) {
  if (method != "showToast") return Unknown(method, host_signature::kString);
  // A new toast replaces the one showing.
  toastText_ = text;
  // Nothing is scheduled for the toast: Tick compares this end time with the clock. A replacement
  // therefore starts its full time afresh, with no old timer to cut it short.
  toastEndsAt_ = now_ + settings_.toastSeconds;
}

void DesktopHost::CallInit(const std::string& method, const std::string& adId,
                           const std::string& openId, int param, int limit) {
  // The answer is built from the table row and `param` alone, so each accepted set-up call is
  // answered "onAdReady" whatever ids it names.
  const MethodInfo* info = FindInitMethod(method);
  if (!info || info->protocol != Protocol::Json) return Unknown(method, host_signature::kInit);
  Ready({info->family, info->protocol, info->type, method, param});
}

void DesktopHost::CallInitArray(const std::string& method, const std::vector<std::string>& adIds,
                                const std::string& openId, int param, int limit) {
  const MethodInfo* info = FindInitMethod(method);
  if (!info || info->protocol != Protocol::Json) return Unknown(method, host_signature::kInitArray);
  Ready({info->family, info->protocol, info->type, method, param});
}

void DesktopHost::CallEvent(const std::string& method, const std::string& eventId,
                            const std::string& desc) {
  if (method != "tdEvent") return Unknown(method, host_signature::kEvent);
  Debug::Log("tdEvent: " + eventId + " " + desc);
}

std::string DesktopHost::CallStringResult(const std::string& method) {
  if (method == "getChannel") return settings_.channel;
  Unknown(method, host_signature::kStringResult);
  return "";
}

std::string DesktopHost::CallIntIntString(const std::string& method, int a, int b) {
  // The simulated channel has no waterfall settings to report.
  if (method == "getWaterFallSetting") return "";
  Unknown(method, host_signature::kIntIntString);
  return "";
}

void DesktopHost::CallActivityInit(const std::string& method, const std::string& adId,
                                   const std::string& openId, int gravity, int limit) {
  const MethodInfo* info = FindInitMethod(method);
  if (!info || info->protocol != Protocol::PlainId)
    return Unknown(method, host_signature::kActivityInit);
  Ready({info->family, info->protocol, info->type, method, gravity});
}

void DesktopHost::CallActivityInitArray(const std::string& method,
                                        const std::vector<std::string>& adIds,
                                        const std::string& openId, int gravity, int limit) {
  const MethodInfo* info = FindInitMethod(method);
  if (!info || info->protocol != Protocol::PlainId)
    return Unknown(method, host_signature::kActivityInitArray);
  Ready({info->family, info->protocol, info->type, method, gravity});
}

bool DesktopHost::CallActivityBool(const std::string& method) {
  // The desktop leaves the back key to the game, which then quits through "UQuitGame".
  if (method == "UBackPressed") return false;
  Unknown(method, host_signature::kActivityBool);
  return false;
}

void DesktopHost::CallActivity(const std::string& method) {
  if (method == "UQuitGame") {
    quitRequested_ = true;
    return;
  }
  Unknown(method, host_signature::kActivity);
}

// The signature is part of a method's identity: "showBanner" is known with an int, but the same
// name through Call() without one ends up here. Logging the signature shows which form was tried.
void DesktopHost::Unknown(const std::string& method, const char* signature) const {
  Debug::LogWarning("DesktopHost: no method \"" + method + "\" with signature " + signature +
                    ", call ignored");
}

// --- the simulated SDK -------------------------------------------------------------------------

bool DesktopHost::Roll() {
  // 24 bits of the standard engine's output: the same numbers with every standard library, unlike
  // the distributions, whose algorithms are left to each library.
  const double u = static_cast<double>(random_() >> 8) / 16777216.0;
  // u lies in [0, 1), its largest value being 16777215 / 16777216. With the strict comparison a
  // fill rate of 1 therefore fills every request and a rate of 0 fills none.
  return u < settings_.fillRate;
}

const char* DesktopHost::Paced(const AdRequest& request) const {
  // Only interstitials are paced; the splash ad belongs to the start of the session.
  if (request.family != Family::FullScreen || request.method == "showSplashAd") return nullptr;
  // Returns the reason for a refusal, or null when the ad may go ahead. The slack is subtracted so
  // that a request made right at the limit is not refused through rounding.
  if (now_ < settings_.firstInterstitialSeconds - kTimeSlack) return "paced: too early in the session";
  // With a gap of 60 and the last interstitial shown at 100, requests are refused until 160.
  if (lastInterstitialAt_ && now_ < *lastInterstitialAt_ + settings_.interstitialGapSeconds - kTimeSlack)
    return "paced: too soon after the last interstitial";
  return nullptr;
}

void DesktopHost::Schedule(double at, std::function<void()> action) {
  // The sequence number makes keys unique, so actions due at the same time are all kept and run in
  // the order they were scheduled.
  pending_.emplace(std::make_pair(at, nextSeq_++), std::move(action));
}

void DesktopHost::Request(const AdRequest& request) {
  if (request.family == Family::FullScreen || request.family == Family::Video)
    RequestFullScreen(request);
  else
    RequestPlaceholder(request);
}

void DesktopHost::RequestFullScreen(const AdRequest& request) {
  // The slot counts as taken from the request on, not just once the ad is visible, so a second
  // request during the answer delay is refused as well. The refusal is also delayed, like other
  // request answers.
  if (fullScreen_) {
    Schedule(now_ + settings_.answerDelay,
             [this, request] { Answer(request, "onAdFailed", "an ad is already showing"); });
    return;
  }
  if (const char* paced = Paced(request)) {
    // Not filled, as a network answers a request it will not serve; nothing is drawn from the
    // generator, so the fill of the requests that are served does not depend on the pacing.
    Debug::Log(std::string("DesktopHost: ") + request.method + " " + std::to_string(request.param) + " " + paced);
    const std::string msg = paced;
    Schedule(now_ + settings_.answerDelay, [this, request, msg] { Answer(request, "onAdFailed", msg); });
    return;
  }
  // The fill is drawn when the request is made, not when it is answered, so the order of requests
  // alone decides which number each one gets.
  const bool filled = Roll();
  // The id tells this ad from a later one in the same slot. If the game closes ad 1 and requests
  // ad 2 within the answer delay, the action of ad 1 finds id 2 and leaves it alone.
  const std::uint64_t id = nextAdId_++;
  fullScreen_ = FullScreenAd{request, false, 0, id};
  Schedule(now_ + settings_.answerDelay, [this, id, filled] {
    if (!fullScreen_ || fullScreen_->id != id) return;  // closed by the game meanwhile
    // A copy, because the reset below destroys the stored request while the answer still needs it.
    const AdRequest request = fullScreen_->request;
    if (!filled) {
      fullScreen_.reset();
      Answer(request, "onAdFailed", "no fill");
      return;
    }
    // The pacing clock moves only when an interstitial is really shown; unfilled requests, videos
    // and the splash ad leave it as it was.
    if (request.family == Family::FullScreen && request.method != "showSplashAd") {
      lastInterstitialAt_ = now_;
      ++interstitialsShown_;
    }
    fullScreen_->shown = true;
    // now_ is the due time of this action, not the end of the frame. A request at 40 with a delay
    // of 0.3 and a length of 3 shows at 40.3 and ends at 43.3, however long the frames are.
    fullScreen_->endsAt = now_ + (request.family == Family::Video ? settings_.videoSeconds
                                                                  : settings_.interstitialSeconds);
    Answer(request, "onAdShow", "shown");
    Schedule(fullScreen_->endsAt, [this, id] { EndFullScreen(id); });
  });
}

void DesktopHost::EndFullScreen(std::uint64_t id) {
  // A click or a close call may have emptied the slot, or a newer ad may have taken it, since this
  // end was scheduled. Without the check the game would get a second close answer, or lose the
  // newer ad.
  if (!fullScreen_ || fullScreen_->id != id || !fullScreen_->shown) return;
  const AdRequest request = fullScreen_->request;
  fullScreen_.reset();
  // The two protocols name the reward differently: "onAdComplete" for JSON, "onAdClick" for plain
  // ids. It goes out before "onAdClose", so the game knows of the reward by the time the video
  // closes.
  if (request.family == Family::Video) {
    // Watched to the end: the reward, then the video closes by itself.
    if (request.protocol == Protocol::Json)
      Answer(request, "onAdComplete", "reward");
    else
      Answer(request, "onAdClick", "reward");
  }
  Answer(request, "onAdClose", "closed");
}

void DesktopHost::RequestPlaceholder(const AdRequest& request) {
  const bool filled = Roll();
  const auto key = std::make_pair(static_cast<int>(KindOf(request.family)), request.param);
  // A close raises this count, and the action below gives up when it no longer matches. A show
  // captures 0, a close during the delay makes it 1, and the placeholder does not appear. Show
  // calls do not raise it, so repeated shows of one placement are each answered.
  const std::uint64_t generation = placeholderGeneration_[key];
  Schedule(now_ + settings_.answerDelay, [this, request, key, generation, filled] {
    if (placeholderGeneration_[key] != generation) return;  // closed while loading
    // A failed refresh returns before the list is touched, so a placeholder already showing stays.
    if (!filled) {
      Answer(request, "onAdFailed", "no fill");
      return;
    }
    const Placeholder::Kind kind = KindOf(request.family);
    auto it = std::find_if(shown_.begin(), shown_.end(), [&](const ShownPlaceholder& s) {
      return s.placeholder.kind == kind && s.placeholder.param == request.param;
    });
    if (it == shown_.end()) {
      const char* what = kind == Placeholder::Banner ? Say("Banner", "横幅广告")
                         : kind == Placeholder::Patch ? Say("Patch", "贴片广告")
                                                      : Say("Float icon", "悬浮图标");
      shown_.push_back({{kind, request.param, std::string(what) + " " + std::to_string(request.param)},
                        request});
    } else {
      // ClickPlaceholder answers with the stored request, so the latest show call decides the
      // protocol and type of the close answer.
      it->request = request;  // a refresh shows the same placeholder again
    }
    Answer(request, "onAdShow", "shown");
  });
}

void DesktopHost::ClosePlaceholder(Family family, int param) {
  const Placeholder::Kind kind = KindOf(family);
  // Raised even when nothing is showing, because a show may still be waiting for its answer. The
  // close itself is not answered.
  ++placeholderGeneration_[{static_cast<int>(kind), param}];
  std::erase_if(shown_, [&](const ShownPlaceholder& s) {
    return s.placeholder.kind == kind && s.placeholder.param == param;
  });
}

void DesktopHost::Ready(const AdRequest& request) {
  // Set-up draws no random number and changes no ad state, so adding or removing set-up calls does
  // not alter which ads are filled.
  Schedule(now_ + settings_.answerDelay, [this, request] { Answer(request, "onAdReady", "ready"); });
}

void DesktopHost::OpenPanel(const std::string& method, int type, std::string label) {
  // A new panel replaces an open one; an ad showing stays on top of it.
  panel_ = Panel{method, type, std::move(label)};
}

void DesktopHost::Answer(const AdRequest& request, const std::string& method,
                         const std::string& msg) {
  // JSON answers carry type, number and message: banner 3 shown through "showBanner" gives type
  // "60", param "3" and msg "shown". Plain-id answers are just the number as text, and `msg` is
  // dropped.
  if (request.protocol == Protocol::Json)
    AnswerText(method, MakeAdPayload(request.type, request.param, msg));
  else
    AnswerText(method, std::to_string(request.param));
}

void DesktopHost::AnswerText(const std::string& method, const std::string& payload) {
  messages().Push(kReceiver, method, payload);
}

DesktopHost::Placeholder::Kind DesktopHost::KindOf(Family family) {
  switch (family) {
    case Family::Patch:
      return Placeholder::Patch;
    case Family::FloatIcon:
      return Placeholder::FloatIcon;
    // Full-screen ads and videos would also land here as banners, so callers must pass placeholder
    // families only.
    default:
      return Placeholder::Banner;
  }
}

void DesktopHost::Tick(double unscaledDt) {
  // Written as !(x > 0) so that NaN is rejected together with zero and negative steps. An infinite
  // step would run every pending action and leave the clock unusable.
  if (!(unscaledDt > 0) || !std::isfinite(unscaledDt)) return;
  const double target = now_ + unscaledDt;
  // One at a time in time order: an answer may schedule later ones (a shown ad its close), and
  // those fall into this tick too when they are due before its end.
  while (!pending_.empty() && pending_.begin()->first.first <= target + kTimeSlack) {
    // The entry is taken out of the map before it runs, as the action may add entries of its own.
    auto node = pending_.extract(pending_.begin());
    // The action sees its own due time as now_, so what it schedules counts from there. After a
    // filled request at 40, with a delay of 0.3 and a length of 3, a single tick of 5 seconds
    // shows the ad at 40.3 and ends it at 43.3.
    now_ = std::max(now_, node.key().first);
    node.mapped()();
  }
  // The clock ends exactly on the target, even if an action within the slack ran slightly past it.
  now_ = target;
  if (toastText_ && now_ >= toastEndsAt_ - kTimeSlack) toastText_.reset();
}

// --- what the window draws and clicks ----------------------------------------------------------

DesktopHost::Overlay DesktopHost::overlay() const {
  Overlay o;
  // An ad that is still loading is not drawn, so an open panel stays visible until the ad is
  // shown. With neither, the overlay is returned in its default state.
  if (fullScreen_ && fullScreen_->shown) {
    const AdRequest& r = fullScreen_->request;
    o.kind = r.family == Family::Video ? Overlay::Video : Overlay::Interstitial;
    o.method = r.method;
    o.param = r.param;
    o.remaining = std::max(0.0, fullScreen_->endsAt - now_);
    o.label = std::string(r.family == Family::Video ? Say("Rewarded video ", "激励视频 ")
                                                    : Say("Interstitial ", "插屏广告 ")) +
              std::to_string(r.param);
  } else if (panel_) {
    o.kind = Overlay::Panel;
    o.method = panel_->method;
    o.param = panel_->type;
    o.label = panel_->label;
  }
  return o;
}

std::vector<DesktopHost::Placeholder> DesktopHost::placeholders() const {
  std::vector<Placeholder> out;
  out.reserve(shown_.size());
  for (const auto& s : shown_) out.push_back(s.placeholder);
  return out;
}

bool DesktopHost::IsShown(Placeholder::Kind kind, int param) const {
  return std::any_of(shown_.begin(), shown_.end(), [&](const ShownPlaceholder& s) {
    return s.placeholder.kind == kind && s.placeholder.param == param;
  });
}

std::optional<DesktopHost::Toast> DesktopHost::toast() const {
  if (!toastText_) return std::nullopt;
  // The remaining time is held at 0 or above, since the slack can leave the end time a hair away
  // from the clock.
  return Toast{*toastText_, std::max(0.0, toastEndsAt_ - now_)};
}

bool DesktopHost::ClickOverlay() {
  if (fullScreen_ && fullScreen_->shown) {
    const AdRequest request = fullScreen_->request;
    // Emptying the slot also turns the scheduled EndFullScreen into a no-op, so a video closed
    // early brings no reward and only one "onAdClose".
    fullScreen_.reset();
    // The Volley channel says "not watched to the end" with a message of its own.
    if (request.family == Family::Video && request.protocol == Protocol::PlainId)
      AnswerText("onShowMsg", std::to_string(request.param) + "_1");
    Answer(request, "onAdClose", request.family == Family::Video ? "closed early" : "closed");
    return true;
  }
  // Reached only when no ad is visible: one click closes one layer, so a panel under an ad needs a
  // second click.
  if (panel_) {
    panel_.reset();
    return true;
  }
  return false;
}

bool DesktopHost::ClickPlaceholder(Placeholder::Kind kind, int param) {
  auto it = std::find_if(shown_.begin(), shown_.end(), [&](const ShownPlaceholder& s) {
    return s.placeholder.kind == kind && s.placeholder.param == param;
  });
  if (it == shown_.end()) return false;
  // Copied before the erase, which destroys the list entry. Unlike a close call from the game, a
  // click by the user is answered, and at once rather than after the delay.
  const AdRequest request = it->request;
  shown_.erase(it);
  Answer(request, "onAdClose", "closed");
  return true;
}

}  // namespace engine
