#pragma once
// Volley's own channel ad bridge, beside the shared ad manager: it initialises the channel's three
// placements on the host activity, maps numbered show requests onto the host's "U..." methods,
// turns the back key into the host's quit flow, takes the host's ad messages and pays a completed
// video into the stamina or mode-unlock rules. It acts only when a host is present ("on the
// phone"); without one every operation returns without effect.
//
// Its object is named "SDKManager", as the host addresses its messages; the shared manager has the
// same name, so a scene places this bridge only where the shared one is not live.
#include <array>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/host/HostActivity.h"

namespace GameVolley {

class SDKManager : public engine::Component {
 public:
  static engine::Ref<SDKManager> instance;
  static SDKManager* GetInstance();

  std::string channel = "OPPO";
  std::array<std::string, 4> ads;
  std::array<std::string, 4> ads2;
  std::string videoState = "0";  // "1" mode unlock, "2" stamina, "0" none
  float timerBanner = 0;

  // The placements initialised on the "OPPO" channel (configuration values).
  struct Placement {
    std::string method, adId, openId;
    int gravity, limit;
    static void Reflect(engine::Reflector<Placement>& r) {
      r.Field("method", &Placement::method);
      r.Field("adId", &Placement::adId);
      r.Field("openId", &Placement::openId);
      r.Field("gravity", &Placement::gravity);
      r.Field("limit", &Placement::limit);
    }
  };
  std::vector<Placement> placements = {
      {"UInitInterstitialAd", "54154", "4148", 10001, 2},
      {"UInitInterstitialAd", "54149", "4147", 10000, 2},
      {"UInitReward", "54156", "4149", 22222, 2},
  };

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void InitializeAds(const std::string& Method, const std::string& adId, const std::string& openId, int gravity, int limit);
  void InitializeAds2(const std::string& Method, const std::vector<std::string>& adId, const std::string& openId, int gravity, int limit);
  void AdShowRequest_Unity(int Type, int ID);
  engine::Coroutine ShowBanner();
  void Quit_Unity();
  void ShowToast(const std::string& msg);
  // Arms the reward of the next completed video ("1" or "2") and asks the host for it.
  void RequestReward(const std::string& state);

  // Host messages.
  void onAdReady(const std::string& s);
  void onAdShow(const std::string& s);
  void onAdFailed(const std::string& s);
  void onAdClose(const std::string& s);
  void onAdClick(const std::string& s);
  void onShowMsg(const std::string& s);

  static void Reflect(engine::Reflector<SDKManager>& r) {
    r.Field("channel", &SDKManager::channel);
    r.Field("ads", &SDKManager::ads);
    r.Field("ads2", &SDKManager::ads2);
    r.Field("videoState", &SDKManager::videoState);
    r.Field("timerBanner", &SDKManager::timerBanner);
    r.Field("placements", &SDKManager::placements);
    r.Method("AdShowRequest_Unity", &SDKManager::ShowRequestByNumber);
    r.Method("ShowBanner", &SDKManager::ShowBanner);
    r.Method("Quit_Unity", &SDKManager::Quit_Unity);
    r.Method("ShowToast", &SDKManager::ShowToast);
    r.Method("RequestReward", &SDKManager::RequestReward);
    r.Method("onAdReady", &SDKManager::onAdReady);
    r.Method("onAdShow", &SDKManager::onAdShow);
    r.Method("onAdFailed", &SDKManager::onAdFailed);
    r.Method("onAdClose", &SDKManager::onAdClose);
    r.Method("onAdClick", &SDKManager::onAdClick);
    r.Method("onShowMsg", &SDKManager::onShowMsg);
  }

 private:
  // A button may bind a show request with "Type_ID" ("5_22222").
  void ShowRequestByNumber(const std::string& typeAndId);
  // The host activity when one is present ("on the phone"), else null.
  engine::HostActivity* Host() const;
};

}  // namespace GameVolley
