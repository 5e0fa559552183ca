#pragma once
// The entry from the home scene: when first updated it opens the stored level ("Knotlevel",
// default 127). A stored number that is not a level (a damaged store) opens the nearest level,
// with a log line, rather than another game's scene.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "games/knot/KnotLevels.h"

namespace GameKnot {

class levelloder : public engine::Component {
 public:
  int lastLevel = kLastLevelScene;  // the last shipped level's scene number

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<levelloder>& r) { r.Field("lastLevel", &levelloder::lastLevel); }
};

}  // namespace GameKnot
