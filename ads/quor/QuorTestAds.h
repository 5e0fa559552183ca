#pragma once
// The kit's test panel: it imitates a native banner, a native interstitial and a native patch with
// authored pictures, so that ad screens can be tried without the host. One lives at a time and
// survives scene loads.
#include <cstdint>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class QuorTestAds : public engine::Component {
 public:
  // How many of the authored pictures are drawn from.
  static constexpr int kPictures = 4;

  std::int32_t nowNativeInterstitialParam = 0;
  engine::Ref<engine::GameObject> nativeBanner;
  engine::Ref<engine::GameObject> nativeInterstitial;
  engine::Ref<engine::GameObject> nativePatch;
  std::vector<engine::Sprite> ads;

  void Start() override;

  // The banner: anchored at the bottom centre with size 1000 x 150 in landscape.
  void ShowNativeBanner();
  // The interstitial of placement `param` (remembered for its closing).
  void ShowNativeInterstitial(int param);
  void ShowNativePatch();
  void CloseNativeBanner();
  void CloseNativePatch();
  // Hides the interstitial and tells the kit's paced ad manager, if there is one.
  void CloseNativeInterstitial();
  void PlayVideo();

  static void Reflect(engine::Reflector<QuorTestAds>& r) {
    r.Field("nowNativeInterstitialParam", &QuorTestAds::nowNativeInterstitialParam);
    r.Field("nativeBanner", &QuorTestAds::nativeBanner);
    r.Field("nativeInterstitial", &QuorTestAds::nativeInterstitial);
    r.Field("nativePatch", &QuorTestAds::nativePatch);
    r.Field("ads", &QuorTestAds::ads);
    r.Method("ShowNativeBanner", &QuorTestAds::ShowNativeBanner);
    r.Method("ShowNativeInterstitial", &QuorTestAds::ShowNativeInterstitial);
    r.Method("ShowNativePatch", &QuorTestAds::ShowNativePatch);
    r.Method("CloseNativeBanner", &QuorTestAds::CloseNativeBanner);
    r.Method("CloseNativePatch", &QuorTestAds::CloseNativePatch);
    r.Method("CloseNativeInterstitial", &QuorTestAds::CloseNativeInterstitial);
    r.Method("PlayVideo", &QuorTestAds::PlayVideo);
  }

 private:
  // Puts a random one of the first pictures on the image of `target` and shows `shown`.
  void ShowPicture(engine::GameObject* shown, engine::GameObject* target);
};
