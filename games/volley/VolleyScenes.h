#pragma once
// Where Volley's scenes sit in the build list. Every Normal number derives from one base: level k
// is scene kNormalBase + k - 1, and the same base is the default of "Last Level", the value of the
// visited markers and the offset of the star keys ("Level " + scene number). The named mode scenes
// follow in one block: GoodPeople, Grenade and AvoidPlayer levels, then the Task levels with their
// five stages each.
#include <string>

#include "games/volley/GameModel.h"

namespace GameVolley {

constexpr const char* kHomeScene = "VolleyMainMenu";
constexpr int kHomeSceneNumber = 4;
// Scene number of Normal level 1.
constexpr int kNormalBase = 401;
// levelID + kNormalOffset is the scene number of a Normal level.
constexpr int kNormalOffset = kNormalBase - 1;
constexpr int kModeSceneBase = 521;  // first named mode scene
constexpr int kTaskStages = 5;

// The full game: what the chapter pages are made for and the defaults of LevelLoader.
constexpr int kNormalLevels = 120;
constexpr int kModeLevels = 30;

inline int NormalScene(int levelID) { return levelID + kNormalOffset; }

// "GoodPeople7", "Grenade3", "AvoidPlayer12", "Task4" (stage 1) and "Task4-3".
std::string ModeSceneName(GameModel mode, int level, int stage = 1);
// The build number given to a named mode scene (the block after the Normal levels).
int ModeSceneNumber(GameModel mode, int level, int stage = 1);

}  // namespace GameVolley
