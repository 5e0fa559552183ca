#pragma once
// Ink's home screen: the start button opens the stored level ("InkLevel No. ", default 178).
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "games/ink/InkLevels.h"

namespace GameInk {

class MainScene : public engine::Component {
 public:
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::Button> priBtn;
  engine::Ref<engine::Button> ageBtn;
  // One past the last level; a stored number outside the levels (a damaged store) opens the first.
  int levelBound = kDefaultLevelBound;

  void Awake() override;
  void StartGame();

  static void Reflect(engine::Reflector<MainScene>& r) {
    r.Field("settingBtn", &MainScene::settingBtn);
    r.Field("priBtn", &MainScene::priBtn);
    r.Field("ageBtn", &MainScene::ageBtn);
    r.Field("levelBound", &MainScene::levelBound);
    r.Method("StartGame", &MainScene::StartGame);
  }
};

}  // namespace GameInk
