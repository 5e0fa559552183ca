#pragma once
// The panel buttons of a level scene (retry, replay after a win, next) and the home menu's
// Continue. Opening a level costs stamina only through the gates: with none left the add-stamina
// panel shows instead. The level counts are settings whose shipped values match the shipped levels.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "games/volley/VolleyScenes.h"

namespace GameVolley {

class LevelLoader : public engine::Component {
 public:
  int normalLevelNum = kNormalLevels;
  int goodPeopleLevelNum = kModeLevels;
  int grenadeLevelNum = kModeLevels;
  int avoidPlayerLevelNum = kModeLevels;
  int taskLevelNum = kModeLevels;

  void Reload();
  void FinishReload();
  void LoadeNext();
  void LoadScene(int index);
  void OpenLast();

  // The level count of a mode.
  int LevelCount(GameModel m) const;

  static void Reflect(engine::Reflector<LevelLoader>& r) {
    r.Field("normalLevelNum", &LevelLoader::normalLevelNum);
    r.Field("goodPeopleLevelNum", &LevelLoader::goodPeopleLevelNum);
    r.Field("grenadeLevelNum", &LevelLoader::grenadeLevelNum);
    r.Field("avoidPlayerLevelNum", &LevelLoader::avoidPlayerLevelNum);
    r.Field("taskLevelNum", &LevelLoader::taskLevelNum);
    r.Method("Reload", &LevelLoader::Reload);
    r.Method("FinishReload", &LevelLoader::FinishReload);
    r.Method("LoadeNext", &LevelLoader::LoadeNext);
    r.Method("LoadScene", &LevelLoader::LoadScene);
    r.Method("OpenLast", &LevelLoader::OpenLast);
  }

 private:
  void LoadCurrent();
  int CurrentLevel() const;
};

// True (and the add-stamina panel shown) when no stamina is left.
bool NoStaminaInLevel();

}  // namespace GameVolley
