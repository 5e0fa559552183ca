// Riddle's components and its gameplay scene (9); the home scene (3) is in content/build.json.
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "games/riddle/AnswerManagers.h"
#include "games/riddle/FileControl.h"
#include "games/riddle/GameControllers.h"
#include "games/riddle/KeySave.h"
#include "games/riddle/LevelScripts1.h"
#include "games/riddle/MenuControl.h"
#include "games/riddle/SoundManager.h"
#include "games/riddle/UiControllers.h"
#include "games/riddle/btLevel.h"
#include "games/riddle/CameraFit.h"
#include "shell/hub/GameDefine.h"

// Each type is paired with a string name. The scope of Riddle::SoundManager becomes a dot in its
// string, while the types outside a namespace use their bare name.
GB_REGISTER(Riddle::SoundManager, "Riddle.SoundManager");
GB_REGISTER(MenuControl, "MenuControl");
GB_REGISTER(btLevel, "btLevel");
GB_REGISTER(GetKeyByVideo, "GetKeyByVideo");
GB_REGISTER(GameControllers, "GameControllers");
GB_REGISTER(AnswerManagers, "AnswerManagers");
GB_REGISTER(AutoDestroy, "AutoDestroy");
GB_REGISTER(FileControl, "FileControl");
GB_REGISTER(UiControllers, "UiControllers");
GB_REGISTER(QuestionManagers, "QuestionManagers");
GB_REGISTER(CameraFit, "CameraFit");
// The level script numbers have gaps, so a missing number in this run is not a slip in the
// sequence.
GB_REGISTER(LevelScript_2, "LevelScript_2");
GB_REGISTER(LevelScript_3, "LevelScript_3");
GB_REGISTER(LevelScript_5, "LevelScript_5");
GB_REGISTER(LevelScript_8, "LevelScript_8");
GB_REGISTER(LevelScript_11, "LevelScript_11");
GB_REGISTER(LevelScript_14, "LevelScript_14");
GB_REGISTER(LevelScript_16, "LevelScript_16");
GB_REGISTER(LevelScript_17, "LevelScript_17");
GB_REGISTER(LevelScript_19, "LevelScript_19");

namespace {
// The lambda is called on the spot to initialise this constant, so the scene is added during
// static initialisation without an explicit call. btLevel::ClickLevel loads the scene by this same
// name constant.
const bool kScenes = [] {
  engine::BuildList::AddStatic(Riddle::kGameSceneNumber, GameDefine::GameRiddle_GameScene);
  return true;
}();
}  // namespace
