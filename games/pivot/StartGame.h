#pragma once
// Pivot's home scene: start opens the saved level; the tip counters; quit and the privacy page.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "games/pivot/PivotLevels.h"

namespace GamePivot {

class StartGame : public engine::Component {
 public:
  int lastLevel = kLastLevelScene;
  void Awake() override;
  void Startgame();
  void Get3();
  void Get3Help();
  static void Reflect(engine::Reflector<StartGame>& r) {
    r.Field("lastLevel", &StartGame::lastLevel);
    r.Method("Startgame", &StartGame::Startgame);
    r.Method("Get3", &StartGame::Get3);
    r.Method("Get3Help", &StartGame::Get3Help);
  }
};

class Main_Menu : public engine::Component {
 public:
  void PlayGame() {}  // play is bound to StartGame.Startgame
  void QuitGame();
  void Privacy_Policy();
  static void Reflect(engine::Reflector<Main_Menu>& r) {
    r.Method("PlayGame", &Main_Menu::PlayGame);
    r.Method("QuitGame", &Main_Menu::QuitGame);
    r.Method("Privacy_Policy", &Main_Menu::Privacy_Policy);
  }
};

}  // namespace GamePivot
