#pragma once
// The home scene's menu: the five mode buttons (the extra ones under a lock cover until their mode
// is unlocked), each opening its chapters panel, the settings and the stamina widgets.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace GameVolley {

class UIMenuManager : public engine::Component {
 public:
  static engine::Ref<UIMenuManager> instance;
  // The live menu, or a bare one made on the spot (a level scene asking for the menu's panel).
  static UIMenuManager* GetInstance();

  engine::Ref<engine::Button> priBtn;
  engine::Ref<engine::Button> ageBtn;
  engine::Ref<engine::Button> SettingBtn;
  engine::Ref<engine::GameObject> menuPanel;
  engine::Ref<engine::GameObject> normalChaptersPanel;
  engine::Ref<engine::GameObject> goodPeopleChaptersPanel;
  engine::Ref<engine::GameObject> grenadeChaptersPanel;
  engine::Ref<engine::GameObject> avoidPlayerChaptersPanel;
  engine::Ref<engine::GameObject> taskChaptersPanel;
  engine::Ref<engine::GameObject> AddStrengthPanel;
  std::vector<engine::Ref<engine::GameObject>> modeBlocks;  // lock covers, in unlock order

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OpenChapters();
  void OpenGoodPeopleChapters();
  void OpenGrenadeChapters();
  void OpenAvoidPlayerChapters();
  void OpenTaskChapters();
  void OpenMenu(engine::GameObject* closeObj);
  void ShowUI();
  void OnSkinButtonClick() {}
  void OnDayButtonClick() {}
  // Shows each lock cover exactly while its mode is locked.
  void RefreshModeBlocks();

  static void Reflect(engine::Reflector<UIMenuManager>& r) {
    r.Field("priBtn", &UIMenuManager::priBtn);
    r.Field("ageBtn", &UIMenuManager::ageBtn);
    r.Field("SettingBtn", &UIMenuManager::SettingBtn);
    r.Field("menuPanel", &UIMenuManager::menuPanel);
    r.Field("normalChaptersPanel", &UIMenuManager::normalChaptersPanel);
    r.Field("goodPeopleChaptersPanel", &UIMenuManager::goodPeopleChaptersPanel);
    r.Field("grenadeChaptersPanel", &UIMenuManager::grenadeChaptersPanel);
    r.Field("avoidPlayerChaptersPanel", &UIMenuManager::avoidPlayerChaptersPanel);
    r.Field("taskChaptersPanel", &UIMenuManager::taskChaptersPanel);
    r.Field("AddStrengthPanel", &UIMenuManager::AddStrengthPanel);
    r.Field("modeBlocks", &UIMenuManager::modeBlocks);
    r.Method("OpenChapters", &UIMenuManager::OpenChapters);
    r.Method("OpenGoodPeopleChapters", &UIMenuManager::OpenGoodPeopleChapters);
    r.Method("OpenGrenadeChapters", &UIMenuManager::OpenGrenadeChapters);
    r.Method("OpenAvoidPlayerChapters", &UIMenuManager::OpenAvoidPlayerChapters);
    r.Method("OpenTaskChapters", &UIMenuManager::OpenTaskChapters);
    r.Method("OpenMenu", &UIMenuManager::OpenMenuByPath);
    r.Method("ShowUI", &UIMenuManager::ShowUI);
    r.Method("OnSkinButtonClick", &UIMenuManager::OnSkinButtonClick);
    r.Method("OnDayButtonClick", &UIMenuManager::OnDayButtonClick);
  }

 private:
  // Content binds OpenMenu with the path of the panel to close.
  void OpenMenuByPath(const std::string& closePath);
  void Open(int mode, engine::GameObject* panel);
};

}  // namespace GameVolley
