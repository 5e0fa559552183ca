#pragma once
// A three-button launcher: opens three games by scene build number (Dash 1, Sketch 22,
// Riddle 123). No shipped scene places it; see the build list notes in docs/ARCHITECTURE.md.
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"

class Main : public engine::Component {
 public:
  static constexpr int kDashScene = 1;
  static constexpr int kSketchScene = 22;
  static constexpr int kRiddleScene = 123;

  engine::Ref<engine::Button> DashBtn;
  engine::Ref<engine::Button> SketchBtn;
  engine::Ref<engine::Button> RiddleBtn;

  void Start() override;

  static void Reflect(engine::Reflector<Main>& r) {
    r.Field("DashBtn", &Main::DashBtn);
    r.Field("SketchBtn", &Main::SketchBtn);
    r.Field("RiddleBtn", &Main::RiddleBtn);
  }
};
