#include "games/sketch/levelloadder.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/sketch/SketchAds.h"

namespace GameSketch {

// Opening the store here makes its engine service exist before any frame runs, rather than being
// created in the middle of a frame by the first button press.
void levelloadder::Awake() { engine::PlayerPrefs::HasKey(kLevelKey); }

void levelloadder::StartGame() {
  kAds.RequestNativeInterstitialAd2();
  int stored = engine::PlayerPrefs::GetInt(kLevelKey, kFirstLevelScene);
  engine::Debug::Log(std::to_string(stored));
  int last = std::max(kFirstLevelScene, levelBound + 1);
  int scene = std::clamp(stored, kFirstLevelScene, last);
  if (scene != stored)
    engine::Debug::LogWarning("SketchLevel " + std::to_string(stored) + " is not a level; opening scene " + std::to_string(scene));
  engine::SceneManager::LoadScene(scene);
}

void levelloadder::Setbtn() { kAds.RequestNativeInterstitialAd(); }

}  // namespace GameSketch
