#pragma once
// The home screen: the start button opens the stored level ("SketchLevel", default 24).
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "games/sketch/SketchLevels.h"

namespace GameSketch {

class levelloadder : public engine::Component {
 public:
  engine::Ref<engine::Button> priBtn;
  engine::Ref<engine::Button> ageBtn;
  // The last level is scene levelBound + 1. A stored number outside the shipped levels (the
  // arithmetic of next can store one past the last level, or the store is damaged) opens the
  // nearest shipped level instead of a scene that does not exist.
  int levelBound = kDefaultLevelBound;

  void Awake() override;
  void StartGame();
  void Setbtn();

  static void Reflect(engine::Reflector<levelloadder>& r) {
    r.Field("priBtn", &levelloadder::priBtn);
    r.Field("ageBtn", &levelloadder::ageBtn);
    r.Field("levelBound", &levelloadder::levelBound);
    r.Method("StartGame", &levelloadder::StartGame);
    r.Method("Setbtn", &levelloadder::Setbtn);
  }
};

}  // namespace GameSketch
