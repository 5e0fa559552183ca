#pragma once
// The level scene's screens: the swipe hint shown when a level opens, the in-play interface (gem
// total, run score), the win screen 5 s after the win, and the skin shop. `UiManager` is the
// level label and the shop and retry buttons of the in-play interface.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace GameGlide {

class ManageUi : public engine::Component {
 public:
  engine::Ref<engine::Button> priBtn;
  engine::Ref<engine::Button> ageBtn;
  engine::Ref<engine::GameObject> winpanel;
  engine::Ref<engine::GameObject> ingame;
  engine::Ref<engine::GameObject> swipe;
  engine::Ref<engine::GameObject> skins_panel;
  engine::Ref<engine::Text> score_text;
  engine::Ref<engine::Text> total_score;
  engine::Ref<engine::Text> coincornerTxt_ingame;
  bool isactive = false;
  // Seconds from the win to the win screen.
  float winDelay = 5;

  void Start() override;
  void BTN_Skins();
  void BTN_Restart();
  void BTN_Next();
  void show_win();
  void show_win_panel() { StartCoroutine(ShowWinPanel()); }
  void hide_swipe_panel();

  static void Reflect(engine::Reflector<ManageUi>& r) {
    r.Field("priBtn", &ManageUi::priBtn);
    r.Field("ageBtn", &ManageUi::ageBtn);
    r.Field("winpanel", &ManageUi::winpanel);
    r.Field("ingame", &ManageUi::ingame);
    r.Field("swipe", &ManageUi::swipe);
    r.Field("skins_panel", &ManageUi::skins_panel);
    r.Field("score_text", &ManageUi::score_text);
    r.Field("total_score", &ManageUi::total_score);
    r.Field("coincornerTxt_ingame", &ManageUi::coincornerTxt_ingame);
    r.Field("isactive", &ManageUi::isactive);
    r.Field("winDelay", &ManageUi::winDelay);
    r.Method("BTN_Skins", &ManageUi::BTN_Skins);
    r.Method("BTN_Restart", &ManageUi::BTN_Restart);
    r.Method("BTN_Next", &ManageUi::BTN_Next);
    r.Method("show_win", &ManageUi::show_win);
    r.Method("show_win_panel", &ManageUi::show_win_panel);
    r.Method("hide_swipe_panel", &ManageUi::hide_swipe_panel);
  }

 private:
  engine::Coroutine ShowWinPanel();
};

class UiManager : public engine::Component {
 public:
  static engine::Ref<UiManager> instance;

  engine::Ref<engine::Text> LevelText;
  bool skinEnter = false;
  engine::Ref<engine::GameObject> ingamepanel;
  engine::Ref<engine::GameObject> playerSelectionPanel;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void skinmenu();
  void btn_retry();

  static void Reflect(engine::Reflector<UiManager>& r) {
    r.Field("LevelText", &UiManager::LevelText);
    r.Field("skinEnter", &UiManager::skinEnter);
    r.Field("ingamepanel", &UiManager::ingamepanel);
    r.Field("playerSelectionPanel", &UiManager::playerSelectionPanel);
    r.Method("skinmenu", &UiManager::skinmenu);
    r.Method("btn_retry", &UiManager::btn_retry);
  }
};

// "关卡 " followed by the stored level + 1.
std::string LevelLabel();
void ReloadScene();

}  // namespace GameGlide
