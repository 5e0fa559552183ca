/*
 * Loads the scene stored in the preferences when the start button calls StartGame, after
 * requesting an interstitial ad.
 */
#include "games/ink/MainScene.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/ink/InkAds.h"

namespace GameInk {

void MainScene::Awake() { engine::PlayerPrefs::HasKey(kLevelKey); }

void MainScene::StartGame() {
  kAds.RequestNativeInterstitialAd2();
  int stored = engine::PlayerPrefs::GetInt(kLevelKey, kFirstLevelScene);
  int scene = stored;
  // The bound itself is rejected: with the default 228, a stored 227 opens as it is, while 177 and
  // 228 both open 178.
  if (stored < kFirstLevelScene || stored >= levelBound) {
    engine::Debug::LogWarning("InkLevel No. " + std::to_string(stored) + " is not a level; opening the first");
    scene = kFirstLevelScene;
  }
  engine::SceneManager::LoadScene(scene);
}

}  // namespace GameInk
