/*
 * Declares the component behind the home screen and a small one behind its tips button.
 * MenuControl keeps its scene objects in public Ref fields, so Reflect can bind them by name, and
 * gives button handlers the same treatment through r.Method. State that belongs to the running
 * menu rather than to scene data, such as MaxLevelWin, is left out of that table. Other code
 * reaches the menu through the static Instance.
 */
#pragma once
// Riddle's home screen: a scrolling list of level buttons (one per level, locked beyond the
// first level not yet passed), the tip stock and the settings panel with music and sound choices.
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class MenuControl : public engine::Component {
 public:
  // One handle for the whole program, not one per component, so it outlives a single menu object
  // and has to follow the menu's creation and destruction.
  static engine::Ref<MenuControl> Instance;

  engine::Ref<engine::Button> priBtn;
  engine::Ref<engine::Button> ageBtn;
  engine::Ref<engine::Button> BackMain;
  // Registered in Reflect, so scene data can replace this 0.
  int MaxLevel = 0;
  // Not registered in Reflect: it starts at 0 in each new component and has to be filled by code.
  int MaxLevelWin = 0;
  engine::Prefab levelButton;  // template of one level button (carries a btLevel)
  engine::Ref<engine::Transform> parentLevel;
  engine::Ref<engine::Scrollbar> scrollVertical;
  engine::Ref<engine::Text> txtKey;
  engine::Ref<engine::Button> btShowSetting;
  engine::Ref<engine::Button> btCloseSetting;
  engine::Ref<engine::GameObject> panelSettings;
  engine::Ref<engine::Button> btOnMusic;
  engine::Ref<engine::Button> btOffMusic;
  engine::Ref<engine::GameObject> imChoiceMusic;
  engine::Ref<engine::Button> btOnSound;
  engine::Ref<engine::Button> btOffSound;
  engine::Ref<engine::GameObject> imChoiceSound;
  engine::Ref<engine::GameObject> Bg;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AutoAddbtLevel();
  void AddLevel(int _lv);
  void GetKeyHelp();
  void ToGetKey();
  void StartGame();
  void Setbtn();
  void ShowSetting();
  void CloseSetting();
  void OnMusic();
  void OffMusic();
  void OnSound();
  void OffSound();

  // The strings are the names by which data finds the members. Renaming a member is harmless as
  // long as its string stays the same; changing a string breaks the link to data that uses it.
  static void Reflect(engine::Reflector<MenuControl>& r) {
    r.Field("priBtn", &MenuControl::priBtn);
    r.Field("ageBtn", &MenuControl::ageBtn);
    r.Field("BackMain", &MenuControl::BackMain);
    r.Field("MaxLevel", &MenuControl::MaxLevel);
    r.Field("levelButton", &MenuControl::levelButton);
    r.Field("parentLevel", &MenuControl::parentLevel);
    r.Field("scrollVertical", &MenuControl::scrollVertical);
    r.Field("txtKey", &MenuControl::txtKey);
    r.Field("btShowSetting", &MenuControl::btShowSetting);
    r.Field("btCloseSetting", &MenuControl::btCloseSetting);
    r.Field("panelSettings", &MenuControl::panelSettings);
    r.Field("btOnMusic", &MenuControl::btOnMusic);
    r.Field("btOffMusic", &MenuControl::btOffMusic);
    r.Field("imChoiceMusic", &MenuControl::imChoiceMusic);
    r.Field("btOnSound", &MenuControl::btOnSound);
    r.Field("btOffSound", &MenuControl::btOffSound);
    r.Field("imChoiceSound", &MenuControl::imChoiceSound);
    r.Field("Bg", &MenuControl::Bg);
    r.Method("ToGetKey", &MenuControl::ToGetKey);
    r.Method("StartGame", &MenuControl::StartGame);
    r.Method("Setbtn", &MenuControl::Setbtn);
    r.Method("ShowSetting", &MenuControl::ShowSetting);
    r.Method("CloseSetting", &MenuControl::CloseSetting);
    r.Method("OnMusic", &MenuControl::OnMusic);
    r.Method("OffMusic", &MenuControl::OffMusic);
    r.Method("OnSound", &MenuControl::OnSound);
    r.Method("OffSound", &MenuControl::OffSound);
  }

 private:
  // Has no this and gets both objects as arguments, so one helper can serve the music marker and
  // the sound marker.
  static void MoveMarker(engine::GameObject* marker, engine::Button* to);
};

// The home screen's "+3 tips" button: three tips for a watched rewarded video.
class GetKeyByVideo : public engine::Component {
 public:
  void Click();
  static void Reflect(engine::Reflector<GetKeyByVideo>& r) { r.Method("Click", &GetKeyByVideo::Click); }
};
