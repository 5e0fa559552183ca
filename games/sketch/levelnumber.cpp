/*
 * Shows the level number, derived from the active scene's number: scene 24 gives 24 - 23 = 1.
 */
#include "games/sketch/levelnumber.h"

#include "engine/core/Scene.h"
#include "games/sketch/SketchLevels.h"

namespace GameSketch {

void levelnumber::Start() {
  levelnum = engine::SceneManager::GetActiveScene().buildIndex - kHomeSceneNumber;
  if (level) level->SetText("关卡 " + std::to_string(levelnum));
}

}  // namespace GameSketch
