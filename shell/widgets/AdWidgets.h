#pragma once
// Small controls that hand over to the ad manager (AdsMgr::ins); each logs and does nothing when
// no ad manager exists.
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

// Shows an interstitial when the pointer goes down on its control (a UI element, or an object
// with a collider).
class OpenSetting : public engine::Component, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& e) override { Pressed(); }
  void OnMouseDown() override { Pressed(); }
  void Pressed();
  static void Reflect(engine::Reflector<OpenSetting>&) {}
};

// ShowInster, bound to a control, shows an interstitial.
class SdkEvent : public engine::Component {
 public:
  void ShowInster();
  static void Reflect(engine::Reflector<SdkEvent>& r) { r.Method("ShowInster", &SdkEvent::ShowInster); }
};

// A screen with a patch ad: closes patch m_PatchAdParam2 when it goes away (is disabled).
// RequestWaterFallPatchAd asks for the same patch; nothing calls it when the screen is shown, a
// scene may bind it.
class patch : public engine::Component {
 public:
  void OnDisable() override;
  void RequestWaterFallPatchAd();
  static void Reflect(engine::Reflector<patch>& r) {
    r.Method("RequestWaterFallPatchAd", &patch::RequestWaterFallPatchAd);
  }
};

// An inert controller kept for scenes that bind its methods.
class SdkController : public engine::Component {
 public:
  void ShowWaterFallInterstitialAd() {}
  void ShowRightAge() {}
  void ShowPrivacy() {}
  static void Reflect(engine::Reflector<SdkController>& r) {
    r.Method("ShowWaterFallInterstitialAd", &SdkController::ShowWaterFallInterstitialAd);
    r.Method("ShowRightAge", &SdkController::ShowRightAge);
    r.Method("ShowPrivacy", &SdkController::ShowPrivacy);
  }
};
