#pragma once
// Chooses and loads Dash's stages: a bonus stage after each rise of the player's level, otherwise a
// race stage other than the last one played, each picked at random from an inclusive range of
// scene numbers; loading plays the transition first. UILoaderButton is what the buttons call.
#include "engine/anim/Animator.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "games/dash/DashTypes.h"

namespace Dash {

class LevelLoader : public engine::Component {
 public:
  static engine::Ref<LevelLoader> instance;
  Range raceScenes{801, 840};
  Range bonusScenes{841, 860};
  engine::Ref<engine::Animator> anim;
  int selectedLevelID = 0;

  void Awake() override;
  void OnDestroy() override;
  void LoadLevel(int levelID);
  void LoadGame();
  void PlaySelectedLevel() { LoadLevel(selectedLevelID); }
  // The stage LoadGame would load now (and the keys it stores); -1 when the range is unusable.
  int ChooseStage();

  static void Reflect(engine::Reflector<LevelLoader>& r) {
    r.Field("raceScenes", &LevelLoader::raceScenes);
    r.Field("bonusScenes", &LevelLoader::bonusScenes);
    r.Field("anim", &LevelLoader::anim);
    r.Field("selectedLevelID", &LevelLoader::selectedLevelID);
    r.Method("LoadLevel", &LevelLoader::LoadLevel);
    r.Method("LoadGame", &LevelLoader::LoadGame);
    r.Method("PlaySelectedLevel", &LevelLoader::PlaySelectedLevel);
  }

 private:
  engine::Coroutine LoadWithTransition(int levelID);
  bool loading_ = false;
};

class UILoaderButton : public engine::Component {
 public:
  void LoadLevel(int levelID);
  void LoadGame();
  void Restart();
  void RestartForAds();
  static void Reflect(engine::Reflector<UILoaderButton>& r) {
    r.Method("LoadLevel", &UILoaderButton::LoadLevel);
    r.Method("LoadGame", &UILoaderButton::LoadGame);
    r.Method("Restart", &UILoaderButton::Restart);
    r.Method("RestartForAds", &UILoaderButton::RestartForAds);
  }
};

}  // namespace Dash
