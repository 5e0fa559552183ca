/*
 * Works out the level number from the active scene's build index once, at start, and shows it in
 * the label.
 */
#include "games/knot/levelnumber.h"

#include "engine/core/Scene.h"
#include "games/knot/KnotLevels.h"

namespace GameKnot {

void levelnumber::Start() {
  levelnum = engine::SceneManager::GetActiveScene().buildIndex - kLevelOffset;
  if (level) level->SetText("关卡 " + std::to_string(levelnum));
}

}  // namespace GameKnot
