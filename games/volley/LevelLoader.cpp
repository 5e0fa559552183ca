#include "games/volley/LevelLoader.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/volley/GameManager.h"
#include "games/volley/SC_Global.h"
#include "games/volley/UIManager.h"
#include "games/volley/UIMenuManager.h"
#include "games/volley/VolleyAds.h"

namespace GameVolley {

bool NoStaminaInLevel() {
  if (SC_Global::strengthCurrent() > 0) return false;
  if (UIManager* ui = UIManager::instance.get()) ui->ShowUI();
  return true;
}

int LevelLoader::LevelCount(GameModel m) const {
  switch (m) {
    case GameModel::Normal: return normalLevelNum;
    case GameModel::GoodPeople: return goodPeopleLevelNum;
    case GameModel::Grenade: return grenadeLevelNum;
    case GameModel::AvoidPlayer: return avoidPlayerLevelNum;
    case GameModel::Task: return taskLevelNum;
  }
  return 0;
}

int LevelLoader::CurrentLevel() const { return GameManager::instance ? GameManager::instance->levelID : 1; }

void LevelLoader::LoadCurrent() {
  if (SC_Global::gameModel == GameModel::Task) SC_Global::taskLevel = 1;
  int level = CurrentLevel();
  if (SC_Global::gameModel == GameModel::Normal) engine::SceneManager::LoadScene(NormalScene(level));
  else engine::SceneManager::LoadScene(ModeSceneName(SC_Global::gameModel, level));
}

void LevelLoader::Reload() {
  RequestNativeInterstitialAd();
  LoadCurrent();
}

void LevelLoader::FinishReload() {
  RequestNativeInterstitialAd();
  if (NoStaminaInLevel()) return;
  LoadCurrent();
}

void LevelLoader::LoadeNext() {
  RequestNativeInterstitialAd();
  if (NoStaminaInLevel()) return;
  int level = CurrentLevel();
  engine::Debug::Log("levelID" + std::to_string(level));
  if (SC_Global::gameModel == GameModel::Task) SC_Global::taskLevel = 1;
  if (level == LevelCount(SC_Global::gameModel)) return;
  if (SC_Global::gameModel == GameModel::Normal) engine::SceneManager::LoadScene(NormalScene(level + 1));
  else engine::SceneManager::LoadScene(ModeSceneName(SC_Global::gameModel, level + 1));
}

// Going home is never refused: the gate spares scene 0 and the home scene.
void LevelLoader::LoadScene(int index) {
  if (index != 0 && index != kHomeSceneNumber && NoStaminaInLevel()) return;
  RequestNativeInterstitialAd();
  engine::SceneManager::LoadScene(index);
}

void LevelLoader::OpenLast() {
  RequestNativeInterstitialAd();
  if (SC_Global::strengthCurrent() <= 0) {
    UIMenuManager::GetInstance()->ShowUI();
    return;
  }
  // Continue plays a Normal level, whatever mode's chapters were browsed before (the mode outlives
  // the scenes: a player back home from a Grenade level would otherwise play it as Grenade).
  SC_Global::gameModel = GameModel::Normal;
  // "Last Level" rises with every win of any mode, so it can point past the last Normal level (or
  // be damaged): Continue then opens the nearest Normal level that exists.
  int stored = engine::PlayerPrefs::GetInt(kLastLevelKey, kNormalBase);
  int last = NormalScene(std::max(1, normalLevelNum));
  int scene = std::clamp(stored, kNormalBase, last);
  if (scene != stored)
    engine::Debug::LogWarning("Last Level " + std::to_string(stored) + " is not a Normal level; opening scene " + std::to_string(scene));
  engine::SceneManager::LoadScene(scene);
}

}  // namespace GameVolley
