// Turn's components and scenes: the home scene "TurnMainMenu" at 7 and level k at 228 + k.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "games/turn/MaterialColor.h"
#include "games/turn/PlayAnim.h"
#include "games/turn/PlayConnectSound.h"
#include "games/turn/RestartLevel.h"
#include "games/turn/RotateMe.h"
#include "games/turn/Rotateit.h"
#include "games/turn/TurnLevelCount.h"
#include "games/turn/TurnLevels.h"

// The quoted name is separate from the C++ type name, so renaming a class does not change what it
// is registered under.
GB_REGISTER(GameTurn::Rotateit, "GameTurn.Rotateit");
GB_REGISTER(GameTurn::RotateMe, "GameTurn.RotateMe");
GB_REGISTER(GameTurn::MaterialColor, "GameTurn.MaterialColor");
GB_REGISTER(GameTurn::PlayAnim, "GameTurn.PlayAnim");
GB_REGISTER(GameTurn::CameraFollow, "GameTurn.CameraFollow");
GB_REGISTER(GameTurn::RestartLevel, "GameTurn.RestartLevel");
GB_REGISTER(GameTurn::Main_Menu, "GameTurn.Main_Menu");
GB_REGISTER(GameTurn::PlayConnectSound, "GameTurn.PlayConnectSound");
GB_REGISTER(GameTurn::DemoScript, "GameTurn.DemoScript");

namespace {
// The bool exists only so that its initializer runs the loop during static initialization, without
// a call from elsewhere.
const bool kScenes = [] {
  // Levels count from 1, hence the - 1 below: k = 1 gives scene 229 and k = 55 gives 283, which
  // equals kDefaultLastLevel. The level count and that constant must change together, or play
  // wraps too early or runs past the last scene.
  for (int k = 1; k <= GameTurn::kShippedLevels; ++k)
    engine::BuildList::AddStatic(GameTurn::kFirstLevelScene + k - 1, "TurnLevel" + std::to_string(k));
  return true;
}();
}  // namespace
