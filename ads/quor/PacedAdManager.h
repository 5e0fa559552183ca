#pragma once
// The kit's paced ad manager: it takes no part in this game; placed in a scene, it removes its own
// object as soon as it is created. The kit's test panel still looks for it when a test
// interstitial closes (QuorTestAds::CloseNativeInterstitial), so it keeps the message it would be
// sent.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace QuorAdManager {

class PacedAdManager : public engine::Component {
 public:
  void Awake() override;
  // The test panel's interstitial with placement `param` closed.
  void NativeInterstitialClose(const std::string& param);

  static void Reflect(engine::Reflector<PacedAdManager>& r) {
    r.Method("NativeInterstitialClose", &PacedAdManager::NativeInterstitialClose);
  }
};

}  // namespace QuorAdManager
