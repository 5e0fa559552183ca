#pragma once
// A mute switch over the global volume, kept in the stored "Mute" (absent reads as 0): 0 sound
// on, 1 sound off; any other value counts as off and is left as it is by the switch. Every frame
// applies the stored value to the global volume and the button's picture.
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

class SoundCtr : public engine::Component {
 public:
  engine::Sprite On;
  engine::Sprite Off;
  engine::Ref<engine::Button> muteButton;

  void Update() override { CheckSound(); }
  void CheckSound();
  void MuteUnmute();

  static void Reflect(engine::Reflector<SoundCtr>& r) {
    r.Field("On", &SoundCtr::On);
    r.Field("Off", &SoundCtr::Off);
    r.Field("muteButton", &SoundCtr::muteButton);
    r.Method("CheckSound", &SoundCtr::CheckSound);
    r.Method("MuteUnmute", &SoundCtr::MuteUnmute);
  }
};
