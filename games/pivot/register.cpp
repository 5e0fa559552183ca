// Pivot's components and scenes: the home scene "PivotMainMenu" at 6 and level k at 283 + k.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "games/pivot/PivotLevelCount.h"
#include "games/pivot/PivotLevels.h"
#include "games/pivot/RestartLevel.h"
#include "games/pivot/RotateMe.h"
#include "games/pivot/Rotateit.h"
#include "games/pivot/Small.h"
#include "games/pivot/StartGame.h"
#include "games/pivot/TweenController.h"

// Ties Pivot's component classes to their qualified names and adds the level scenes to the build
// list. All of it is done by namespace-scope declarations, so no function here has to be called.
GB_REGISTER(GamePivot::Rotateit, "GamePivot.Rotateit");
GB_REGISTER(GamePivot::RotateMe, "GamePivot.RotateMe");
GB_REGISTER(GamePivot::RestartLevel, "GamePivot.RestartLevel");
GB_REGISTER(GamePivot::TweenController, "GamePivot.TweenController");
GB_REGISTER(GamePivot::StartGame, "GamePivot.StartGame");
GB_REGISTER(GamePivot::Main_Menu, "GamePivot.Main_Menu");
GB_REGISTER(GamePivot::PlayConnectSound, "GamePivot.PlayConnectSound");
GB_REGISTER(GamePivot::DemoScript, "GamePivot.DemoScript");
GB_REGISTER(GamePivot::RotateScript, "GamePivot.RotateScript");
// The prefix keeps this name apart from the global SoundCtr that the class derives from.
GB_REGISTER(GamePivot::SoundCtr, "GamePivot.SoundCtr");
GB_REGISTER(GamePivot::LvCom, "GamePivot.LvCom");
GB_REGISTER(GamePivot::Follow, "GamePivot.Follow");
GB_REGISTER(GamePivot::gamemanager, "GamePivot.gamemanager");

namespace {
// The constant exists for the side effect of its initializer; its value is not read.
const bool kScenes = [] {
  // Levels count from 1 but the first sits at kFirstLevelScene itself, hence the k - 1:
  // PivotLevel3 is at kFirstLevelScene + 2.
  for (int k = 1; k <= GamePivot::kShippedLevels; ++k)
    engine::BuildList::AddStatic(GamePivot::kFirstLevelScene + k - 1, "PivotLevel" + std::to_string(k));
  return true;
}();
}  // namespace
