/*
 * Opens the saved level and keeps the tip count, both held in PlayerPrefs.
 */
#include "games/pivot/StartGame.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/pivot/PivotAds.h"
#include "games/pivot/RestartLevel.h"

namespace GamePivot {

int StoredTips(int def) { return engine::PlayerPrefs::GetIntInRange(kTipsKey, def, 0, 1000000); }

// Writes back the stored count, or 1 when there is none, so the key exists afterwards.
void StartGame::Awake() { engine::PlayerPrefs::SetInt(kTipsKey, engine::PlayerPrefs::GetInt(kTipsKey, 1)); }

void StartGame::Startgame() {
  RequestNativeInterstitialAd2();
  int stored = engine::PlayerPrefs::GetInt(kLevelKey, kFirstLevelScene);
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires. A
  // corrected level is also written back, so the next start finds a valid one.
  int scene = std::clamp(stored, kFirstLevelScene, std::max(kFirstLevelScene, lastLevel));
  if (scene != stored) {
    engine::Debug::LogWarning("SaveLevel " + std::to_string(stored) + " is not a Pivot level; opening scene " + std::to_string(scene));
    engine::PlayerPrefs::SetInt(kLevelKey, scene);
  }
  engine::SceneManager::LoadScene(scene);
}

void StartGame::Get3() { engine::PlayerPrefs::SetInt(kTipsKey, StoredTips(1) + 3); }
void StartGame::Get3Help() { Get3(); }

void Main_Menu::QuitGame() { engine::Application::Quit(); }
void Main_Menu::Privacy_Policy() { OpenPrivacyPolicy(); }

}  // namespace GamePivot
