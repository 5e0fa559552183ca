// Ink's components and scenes: the home scene "InkMainMenu" and level k at scene number 177 + k.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "games/ink/CanvasScript.h"
#include "games/ink/DrawLine.h"
#include "games/ink/GameManager.h"
#include "games/ink/InkLevelCount.h"
#include "games/ink/InkLevels.h"
#include "games/ink/MainScene.h"
#include "games/ink/StoryObjects.h"
#include "games/ink/soundmanager.h"

// Each component type is paired with a name given as a separate string, so renaming a C++ class
// does not change the name it is registered under.
GB_REGISTER(GameInk::GameManager, "GameInk.GameManager");
GB_REGISTER(GameInk::DrawLine, "GameInk.DrawLine");
GB_REGISTER(GameInk::CanvasScript, "GameInk.CanvasScript");
GB_REGISTER(GameInk::MoveObject, "GameInk.MoveObject");
GB_REGISTER(GameInk::BallKick, "GameInk.BallKick");
GB_REGISTER(GameInk::Zombie, "GameInk.Zombie");
GB_REGISTER(GameInk::DJCharacters, "GameInk.DJCharacters");
GB_REGISTER(GameInk::CameraScript, "GameInk.CameraScript");
GB_REGISTER(GameInk::MainScene, "GameInk.MainScene");
GB_REGISTER(GameInk::soundmanager, "GameInk.soundmanager");
GB_REGISTER(GameInk::BackgroundSound, "GameInk.BackgroundSound");
GB_REGISTER(GameInk::PointsCounter, "GameInk.PointsCounter");
GB_REGISTER(GameInk::PointsDecrementer, "GameInk.PointsDecrementer");

namespace {
// The scene list is filled while static objects are initialised; kScenes exists to trigger that,
// and its value carries no information.
const bool kScenes = [] {
  engine::BuildList::AddStatic(GameInk::kHomeSceneNumber, GameInk::kHomeScene);
  // Level 1 becomes scene 178, "InkLevel1", and level 50 becomes scene 227, "InkLevel50". The
  // upper end comes from the generated level count, while kDefaultLevelBound is a separate
  // constant, so a change in the count needs that bound to be checked as well.
  for (int k = 1; k <= GameInk::kShippedLevels; ++k)
    engine::BuildList::AddStatic(GameInk::kFirstLevelScene + k - 1, "InkLevel" + std::to_string(k));
  return true;
}();
}  // namespace
