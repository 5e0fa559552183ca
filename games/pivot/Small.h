#pragma once
// Pivot's small components: the success sound and the tutorial hint (the shared tap-puzzle
// components under Pivot's names), a spinning decoration, the sound switch, the level-complete
// picture, an object following another, and the game manager's instance.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/kits/tapturn/TapTurn.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "shell/widgets/SoundCtr.h"

namespace GamePivot {

class PlayConnectSound : public engine::kits::ConnectSound {
 public:
  static void Reflect(engine::Reflector<PlayConnectSound>& r) { r.Base<engine::kits::ConnectSound>(); }
};

class DemoScript : public engine::kits::DemoHint {
 public:
  static void Reflect(engine::Reflector<DemoScript>& r) { r.Base<engine::kits::DemoHint>(); }
};

// Turns its object `Roatate` about its local vertical axis by `speed` degrees a second.
class RotateScript : public engine::Component {
 public:
  engine::Ref<engine::Transform> Roatate;
  int speed = 30;
  void Update() override;
  static void Reflect(engine::Reflector<RotateScript>& r) {
    r.Field("Roatate", &RotateScript::Roatate);
    r.Field("speed", &RotateScript::speed);
  }
};

// The level's sound switch: the same switch as the hub's, over the stored "Mute".
class SoundCtr : public ::SoundCtr {
 public:
  static void Reflect(engine::Reflector<SoundCtr>& r) { r.Base<::SoundCtr>(); }
};

// The level-complete picture: one of the first five sprites, chosen at random on start.
class LvCom : public engine::Component {
 public:
  std::vector<engine::Sprite> texs;
  engine::Ref<engine::Image> Img;
  void Start() override;
  static void Reflect(engine::Reflector<LvCom>& r) {
    r.Field("texs", &LvCom::texs);
    r.Field("Img", &LvCom::Img);
  }
};

class Follow : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  void Update() override;
  static void Reflect(engine::Reflector<Follow>& r) { r.Field("target", &Follow::target); }
};

class gamemanager : public engine::Component {
 public:
  static engine::Ref<gamemanager> instance;
  void Awake() override { instance = this; }
  static void Reflect(engine::Reflector<gamemanager>&) {}
};

}  // namespace GamePivot
