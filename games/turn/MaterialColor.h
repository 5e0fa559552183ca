#pragma once
// The win of a Turn level: once the pieces report the solution, the pipes take the water colour
// one after another (0.08 s apart, in the network order under `objParent`); after the last one
// the water shows and its sound plays, the camera swings to its viewpoint, the flower grows with
// confetti, the next level is saved and the win panel opens.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "games/turn/PlayAnim.h"
#include "games/turn/RotateMe.h"

namespace GameTurn {

class MaterialColor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objParent;
  int pipesCount = 0;
  engine::Material _material;  // the water colour is its colour
  std::vector<engine::Ref<engine::GameObject>> waterflow;
  engine::Ref<engine::AudioSource> waterfallingsound;
  engine::Ref<engine::GameObject> _winpanel;
  engine::Ref<engine::GameObject> _canvasStuff;
  // The last level's scene number; saving past it wraps to the first level.
  int lastLevel = 283;
  bool camMove = false;
  bool levelCompleteBool = false;
  engine::Ref<RotateMe> _rotateme;
  engine::Ref<PlayAnim> _playanim;

  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<MaterialColor>& r) {
    r.Field("objParent", &MaterialColor::objParent);
    r.Field("pipesCount", &MaterialColor::pipesCount);
    r.Field("_material", &MaterialColor::_material);
    r.Field("waterflow", &MaterialColor::waterflow);
    r.Field("waterfallingsound", &MaterialColor::waterfallingsound);
    r.Field("_winpanel", &MaterialColor::_winpanel);
    r.Field("_canvasStuff", &MaterialColor::_canvasStuff);
    r.Field("lastLevel", &MaterialColor::lastLevel);
  }

 private:
  engine::Coroutine ChangeColor();
  engine::Coroutine CameraMove();
  engine::Coroutine PanelWin();
};

}  // namespace GameTurn
