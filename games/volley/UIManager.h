#pragma once
// The HUD of a level scene: the win, loss and Task-stage panels, the result picture and stars, the
// early mode-unlock prompt and the add-stamina panel.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace GameVolley {

class UIManager : public engine::Component {
 public:
  static engine::Ref<UIManager> instance;

  std::vector<engine::Ref<engine::GameObject>> stars;  // the win panel's three stars
  engine::Ref<engine::GameObject> winPanel;
  engine::Ref<engine::GameObject> lostPanel;
  engine::Ref<engine::GameObject> HUDPanel;
  engine::Ref<engine::GameObject> TaskNextPanel;
  engine::Ref<engine::Text> taskNextLevelText;
  engine::Ref<engine::Button> newModelCloseButton;
  engine::Ref<engine::Image> winImage;
  std::vector<engine::Sprite> resluteSpr;  // result pictures by stars 0 to 3
  engine::Ref<engine::GameObject> NewModeLock;
  engine::Ref<engine::Image> NewModeImg;
  std::vector<engine::Sprite> NewModeBgs;  // one per extra mode, in unlock order
  engine::Ref<engine::GameObject> AddStrengthPanel;
  int ModeLock = 0;  // mode the prompt offers: 1 GoodPeople, 2 Grenade, 3 AvoidPlayer, 4 Task

  void Awake() override;
  void OnDestroy() override;

  void ShowUI();
  void LockModeOfVideo();
  void OnFreeModeButtonClick();
  void OnFreeModeButtonClickHandle();
  engine::Coroutine UpdateStars(int activeStars);
  // The win: result picture by stars, win panel shown, loss panel and HUD hidden, stars popping.
  void ShowWin(int starCount);

  static void Reflect(engine::Reflector<UIManager>& r) {
    r.Field("stars", &UIManager::stars);
    r.Field("winPanel", &UIManager::winPanel);
    r.Field("lostPanel", &UIManager::lostPanel);
    r.Field("HUDPanel", &UIManager::HUDPanel);
    r.Field("TaskNextPanel", &UIManager::TaskNextPanel);
    r.Field("taskNextLevelText", &UIManager::taskNextLevelText);
    r.Field("newModelCloseButton", &UIManager::newModelCloseButton);
    r.Field("winImage", &UIManager::winImage);
    r.Field("resluteSpr", &UIManager::resluteSpr);
    r.Field("NewModeLock", &UIManager::NewModeLock);
    r.Field("NewModeImg", &UIManager::NewModeImg);
    r.Field("NewModeBgs", &UIManager::NewModeBgs);
    r.Field("AddStrengthPanel", &UIManager::AddStrengthPanel);
    r.Field("ModeLock", &UIManager::ModeLock);
    r.Method("ShowUI", &UIManager::ShowUI);
    r.Method("LockModeOfVideo", &UIManager::LockModeOfVideo);
    r.Method("OnFreeModeButtonClick", &UIManager::OnFreeModeButtonClick);
    r.Method("OnFreeModeButtonClickHandle", &UIManager::OnFreeModeButtonClickHandle);
  }
};

}  // namespace GameVolley
