/*
 * Clamps the stored scene number into the level range and loads that scene from Start.
 */
#include "games/knot/levelloder.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"

namespace GameKnot {

void levelloder::Awake() { engine::PlayerPrefs::HasKey(kLevelKey); }

void levelloder::Start() {
  int stored = engine::PlayerPrefs::GetInt(kLevelKey, kFirstLevelScene);
  // The inner max keeps the upper limit from dropping below the lower one, as std::clamp requires.
  // By default 3 opens 127 and 200 opens 176.
  int scene = std::clamp(stored, kFirstLevelScene, std::max(kFirstLevelScene, lastLevel));
  if (scene != stored)
    engine::Debug::LogWarning("Knotlevel " + std::to_string(stored) + " is not a level; opening scene " + std::to_string(scene));
  engine::SceneManager::LoadScene(scene);
}

}  // namespace GameKnot
