#pragma once
// Turn's success sound and tutorial hint: the shared tap-puzzle components under Turn's names.
#include "engine/kits/tapturn/TapTurn.h"

namespace GameTurn {

class PlayConnectSound : public engine::kits::ConnectSound {
 public:
  static void Reflect(engine::Reflector<PlayConnectSound>& r) { r.Base<engine::kits::ConnectSound>(); }
};

class DemoScript : public engine::kits::DemoHint {
 public:
  static void Reflect(engine::Reflector<DemoScript>& r) { r.Base<engine::kits::DemoHint>(); }
};

}  // namespace GameTurn
