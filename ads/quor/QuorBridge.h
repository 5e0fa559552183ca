#pragma once
// The publisher kit's bridge to the host activity: each operation calls one host method (the
// waterfall methods for the native kinds, the floating icon for patch placement 9), and the host's
// answers to "SDKManager" become typed events that carry the placement number as text.
//
// Nothing in the system creates the bridge or listens to its events: it acts when a scene places
// it instead of the usual ad manager. Only one ad manager answers to "SDKManager" at a time
// (ads::TakeReceiverName); a second bridge removes its object at the end of the frame. Answers
// that cannot be read are logged and raise nothing.
#include <cstdint>
#include <string>

#include "ads/quor/QuorAnswer.h"
#include "ads/quor/QuorTypes.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {
class HostActivity;
}

class QuorBridge : public engine::Component {
 public:
  // The placement number that stands for the floating icon among the patch placements.
  static constexpr int kFloatIconParam = 9;
  // The failure toast of a rewarded video, by the system language.
  static constexpr const char* kRewardFailedEnglish = "Advertisement request failed";
  static constexpr const char* kRewardFailedChinese = "广告加载失败";

  static engine::Ref<QuorBridge> instance;

  // The typed events, each with the answer's placement number as text. Static, like the bridge:
  // a listener subscribes once, whichever scene placed the bridge; every new engine starts with none.
  static engine::Signal<std::string> RewardCompleteCallBack;
  static engine::Signal<std::string> NativeBannerCloseCallBack;
  static engine::Signal<std::string> NativeInterstitialCloseCallBack;
  static engine::Signal<std::string> NativePatchCloseCallBack;
  static engine::Signal<std::string> InterstitialCloseCallBack;

  // The host activity (null without a host: every call then does nothing).
  engine::HostActivity* ao = nullptr;
  // A rewarded video was asked for and has not answered yet.
  bool isRequestReward = false;

  void Awake() override;
  void OnDestroy() override;

  // Setting placements up.
  void InitBanner(const std::string& adId, const std::string& openId, int param, int limit);
  void InitInterstitialAd(const std::string& adId, const std::string& openId, int param, int limit);
  void InitRewardVideo(const std::string& adId, const std::string& openId, int param, int limit);
  void InitNativeBanner(const std::string& adId, const std::string& openId, int param, int limit);
  void InitNativePatch(const std::string& adId, const std::string& openId, int param, int limit);
  void InitNativeInterstitialAd(const std::string& adId, const std::string& openId, int param, int limit);
  void InitSpecAd(const std::string& adId, const std::string& openId, int param, int limit);
  void InitFullVideo(const std::string& adId, const std::string& openId, int param, int limit);
  // Sets up an authored placement record by its kind; the template and icon kinds have no host
  // method here and are logged.
  void Init(const AdData& data);

  // Showing and closing.
  void ShowBanner(int param);
  void CloseBanner(int param);
  void ShowInterstitialAd(int param);
  void ShowRewardVideo(int param);
  void ShowNativePatch(int param);
  void CloseNativePatch(int param);
  void ShowNativeBanner(int param);
  void CloseNativeBanner(int param);
  void ShowNativeInterstitialAd(int param);
  void CloseNativeInterstitialAd(int param);
  void ShowSpecAd(int param);
  void ShowFullVideo(int param);
  void OnQuitGame();
  void ShowToast(const std::string& msg);

  // The host's answers.
  void onAdReady(const std::string& obj);
  void onAdShow(const std::string& obj);
  void onAdClick(const std::string& obj);
  void onAdClose(const std::string& obj);
  void onAdFailed(const std::string& obj);
  void onAdComplete(const std::string& obj);

  static void Reflect(engine::Reflector<QuorBridge>& r);

 private:
  void CallInit(const char* method, const std::string& adId, const std::string& openId, int param, int limit);
  void CallInt(const char* method, int param);
  // Decodes and raises what the answer stands for.
  void Dispatch(const char* method, const std::string& obj);
};
