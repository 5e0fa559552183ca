#pragma once
// A Turn level's buttons and labels: restart, next, home, and skip after a completed rewarded
// video; the level label and a praise text picked at random; the camera fitted to the screen.
#include <string>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "games/turn/TurnLevels.h"

namespace GameTurn {

class RestartLevel : public engine::Component {
 public:
  int SaveLvlno = 0;
  engine::Ref<engine::Text> LevelNum;
  engine::Ref<engine::Text> instText;
  float width = 0;
  float height = 0;
  int lastLevel = kDefaultLastLevel;  // next and skip past it wrap to the first level

  static const char* const kPraise[7];

  void Awake() override;
  void Start() override;
  void ReloadLevel();
  void NextLevel();
  void MainMenu();
  void SkipClick();
  void ToSkip();
  void displayinfo();

  static void Reflect(engine::Reflector<RestartLevel>& r) {
    r.Field("LevelNum", &RestartLevel::LevelNum);
    r.Field("instText", &RestartLevel::instText);
    r.Field("lastLevel", &RestartLevel::lastLevel);
    r.Method("ReloadLevel", &RestartLevel::ReloadLevel);
    r.Method("NextLevel", &RestartLevel::NextLevel);
    r.Method("MainMenu", &RestartLevel::MainMenu);
    r.Method("SkipClick", &RestartLevel::SkipClick);
    r.Method("ToSkip", &RestartLevel::ToSkip);
  }

 private:
  bool skipped_ = false;  // a repeated completion of the same video skips once
};

// The home scene: play opens the stored level.
class Main_Menu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> priBtn;
  engine::Ref<engine::GameObject> ageBtn;
  int lastLevel = kDefaultLastLevel;

  void Awake() override;
  void PlayGame();
  void QuitGame();

  static void Reflect(engine::Reflector<Main_Menu>& r) {
    r.Field("priBtn", &Main_Menu::priBtn);
    r.Field("ageBtn", &Main_Menu::ageBtn);
    r.Field("lastLevel", &Main_Menu::lastLevel);
    r.Method("PlayGame", &Main_Menu::PlayGame);
    r.Method("QuitGame", &Main_Menu::QuitGame);
  }
};

}  // namespace GameTurn
