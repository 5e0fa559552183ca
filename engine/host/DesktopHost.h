#pragma once
// The desktop stand-in for the host activity: a simulated channel ad SDK that answers like the
// one on the phone, so that every ad path of the games can be played and tested without a phone.
//
// What it simulates, as the frame loop advances Tick:
// - Full-screen ads (interstitials, splash, full-screen and special videos): answerDelay after
//   the request the ad is either not filled ("onAdFailed") or shown as an overlay ("onAdShow");
//   it closes after interstitialSeconds or on ClickOverlay, answering "onAdClose".
// - Rewarded videos: shown as an overlay with a countdown of videoSeconds. Watched to the end:
//   "onAdComplete", then "onAdClose" as the video closes by itself. Closed early with
//   ClickOverlay: "onAdClose" only, no reward. Not filled: "onAdFailed".
//   Only one full-screen ad at a time: a request while one is loading or showing fails.
// - Banners, patch ads and the floating icon: answerDelay after the request they appear as
//   placeholders ("onAdShow") or fail ("onAdFailed"). The game's close calls hide them without an
//   answer; the user's click on a placeholder's close button (ClickPlaceholder) hides it and
//   answers "onAdClose", as the phone's SDK does when the user dismisses the ad.
// - "init..." calls answer "onAdReady" after answerDelay. "showToast" shows a toast for
//   toastSeconds. "tdEvent" is logged. "showPrivacyDialog", "jump" and "UPopularize" open a panel
//   that ClickOverlay closes. "getChannel" returns the channel setting. "getWaterFallSetting"
//   returns "" (the simulated channel has no waterfall settings). "onQuitGame" and "UQuitGame"
//   set quitRequested(); "UBackPressed" returns false (the host leaves the back key to the game).
//
// Every answer goes to the object "SDKManager". The calls of the shared ad manager answer with a
// JSON payload {"type", "param", "msg"} (string members, "param" the request's placement); the
// "U..." calls of the Volley channel bridge answer the way that channel does, with the plain id as
// the payload, "onAdClick" for an earned reward and "onShowMsg" "<id>_1" for a video closed early.
//
// Pacing, as ad networks pace a real app: no interstitial is shown in the first
// firstInterstitialSeconds of the session, nor within interstitialGapSeconds of the last one shown;
// such a request is not filled ("onAdFailed", message "paced"), so the game's own way on without an
// ad runs. Rewarded videos, which the player asks for, are never held back by the pacing, only by
// the fill rate. A fill rate of 1 with both gaps 0 fills every request.
//
// Fill decisions come from a generator seeded with the seed setting and are drawn in request
// order, so the same calls and ticks always give the same answers.
// The texts the overlay shows (labels, panel names) are English when `english` is set and Chinese
// otherwise, as the game's own texts are; Say gives the one in use.
// The window draws overlay(), placeholders() and toast(), and calls ClickOverlay /
// ClickPlaceholder on clicks; nothing here draws.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/host/HostActivity.h"

namespace engine {

struct DesktopHostSettings {
  double fillRate = 1.0;           // chance (0 to 1) that an ad request is filled
  double interstitialGapSeconds = 60;    // at least this long from one interstitial shown to the next
  double firstInterstitialSeconds = 30;  // no interstitial this early in the session
  double interstitialSeconds = 3;  // a full-screen ad closes by itself after this long
  double videoSeconds = 5;         // length of a rewarded video
  double answerDelay = 0.3;        // from a request to the SDK's first answer
  double toastSeconds = 2;         // how long a toast stays up
  std::string channel = "desktop"; // what "getChannel" returns
  std::uint32_t seed = 1;
  bool english = false;            // the overlay's texts in English rather than Chinese
};

class DesktopHost final : public HostActivity {
 public:
  struct Overlay {
    enum Kind { None, Interstitial, Video, Panel };
    Kind kind = None;
    std::string method;     // the call that opened it
    int param = 0;          // the ad's placement or id; the panel's type
    double remaining = 0;   // seconds until it closes by itself or the video ends; 0 for a panel
    std::string label;      // what the window writes on it
  };
  // Where a phone shows them: a banner along the bottom edge, a patch ad over the middle of the
  // screen (on result panels), the floating icon as a small icon at a side.
  struct Placeholder {
    enum Kind { Banner, Patch, FloatIcon };
    Kind kind = Banner;
    int param = 0;
    std::string label;
  };
  struct Toast {
    std::string text;
    double remaining = 0;
  };

  explicit DesktopHost(DesktopHostSettings settings = {});

  std::string name() const override { return "desktop"; }
  bool available() const override { return true; }

  void Call(const std::string& method) override;
  void CallInt(const std::string& method, int value) override;
  void CallString(const std::string& method, const std::string& text) override;
  void CallInit(const std::string& method, const std::string& adId, const std::string& openId,
                int param, int limit) override;
  void CallInitArray(const std::string& method, const std::vector<std::string>& adIds,
                     const std::string& openId, int param, int limit) override;
  void CallEvent(const std::string& method, const std::string& eventId,
                 const std::string& desc) override;
  std::string CallStringResult(const std::string& method) override;
  std::string CallIntIntString(const std::string& method, int a, int b) override;
  void CallActivityInit(const std::string& method, const std::string& adId,
                        const std::string& openId, int gravity, int limit) override;
  void CallActivityInitArray(const std::string& method, const std::vector<std::string>& adIds,
                             const std::string& openId, int gravity, int limit) override;
  bool CallActivityBool(const std::string& method) override;
  void CallActivity(const std::string& method) override;

  // Advances the simulated SDK; answers fall due in time order.
  void Tick(double unscaledDt) override;

  // The settings in force (out-of-range values are corrected, with a warning, when constructed).
  const DesktopHostSettings& settings() const { return settings_; }
  // Seconds simulated so far.
  double time() const { return now_; }
  // The text in the overlay's language.
  const char* Say(const char* english, const char* chinese) const { return settings_.english ? english : chinese; }
  // Interstitials shown so far.
  int interstitialsShown() const { return interstitialsShown_; }

  // The top-most overlay: a showing ad, else an open panel, else kind None.
  Overlay overlay() const;
  // Visible placeholders in the order they appeared.
  std::vector<Placeholder> placeholders() const;
  bool IsShown(Placeholder::Kind kind, int param) const;
  std::optional<Toast> toast() const;
  bool quitRequested() const { return quitRequested_; }

  // A click on the top-most overlay: closes an ad early (its answers as described above) or a
  // panel. Returns false when no overlay is showing.
  bool ClickOverlay();
  // A click on a placeholder's close button. Returns false when it is not showing.
  bool ClickPlaceholder(Placeholder::Kind kind, int param);

 private:
  enum class Family { FullScreen, Video, Banner, Patch, FloatIcon };
  enum class Protocol { Json, PlainId };
  struct AdRequest {
    Family family;
    Protocol protocol;
    std::string type;    // the kind code sent in JSON payloads
    std::string method;
    int param;
  };
  struct FullScreenAd {
    AdRequest request;
    bool shown = false;
    double endsAt = 0;
    std::uint64_t id = 0;
  };
  struct ShownPlaceholder {
    Placeholder placeholder;
    AdRequest request;
  };
  struct Panel {
    std::string method;
    int type;
    std::string label;
  };
  // What a method name stands for, per call shape.
  struct MethodInfo {
    enum Op { Show, Close, Init, Panel } op;
    Family family;
    Protocol protocol;
    const char* type;
  };
  static const MethodInfo* FindIntMethod(const std::string& method);
  static const MethodInfo* FindInitMethod(const std::string& method);

  void Request(const AdRequest& request);
  void RequestFullScreen(const AdRequest& request);
  void RequestPlaceholder(const AdRequest& request);
  void ClosePlaceholder(Family family, int param);
  void Ready(const AdRequest& request);
  void OpenPanel(const std::string& method, int type, std::string label);
  void EndFullScreen(std::uint64_t id);
  void Answer(const AdRequest& request, const std::string& method, const std::string& msg);
  void AnswerText(const std::string& method, const std::string& payload);
  void Schedule(double at, std::function<void()> action);
  bool Roll();
  // Why an interstitial may not be shown now, or null when it may.
  const char* Paced(const AdRequest& request) const;
  void Unknown(const std::string& method, const char* signature) const;
  static Placeholder::Kind KindOf(Family family);

  DesktopHostSettings settings_;
  std::mt19937 random_;
  double now_ = 0;
  std::uint64_t nextSeq_ = 0;
  std::uint64_t nextAdId_ = 1;
  // Pending answers by (due time, order of scheduling).
  std::map<std::pair<double, std::uint64_t>, std::function<void()>> pending_;
  std::optional<FullScreenAd> fullScreen_;
  std::optional<Panel> panel_;
  std::vector<ShownPlaceholder> shown_;
  // Bumped by each close call, so a show still loading when its placeholder is closed is dropped.
  std::map<std::pair<int, int>, std::uint64_t> placeholderGeneration_;
  std::optional<std::string> toastText_;
  double toastEndsAt_ = 0;
  bool quitRequested_ = false;
  // When the last interstitial was shown; none yet while unset.
  std::optional<double> lastInterstitialAt_;
  int interstitialsShown_ = 0;
};

}  // namespace engine
