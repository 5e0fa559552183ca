// Glide's components and its level scene (every level plays in scene 10; the home scene
// "GlideMainMenu" is in the build list).
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "games/glide/CameraFollow.h"
#include "games/glide/GameManager.h"
#include "games/glide/GlideLevels.h"
#include "games/glide/ManageUi.h"
#include "games/glide/Markers.h"
#include "games/glide/PlayerControl.h"
#include "games/glide/Rewards.h"
#include "games/glide/SceneBits.h"
#include "games/glide/SoundManager.h"
#include "games/glide/SwipeControl.h"

// Each line ties a C++ type to the string it is registered under. These first four types live in
// the global namespace, so their names carry no "GameGlide." prefix.
GB_REGISTER(type_collider, "type_collider");
GB_REGISTER(Change_direction, "Change_direction");
GB_REGISTER(Fill_bridge, "Fill_bridge");
GB_REGISTER(Hole, "Hole");
// From here on the types belong to the namespace, which the registered name spells with a dot
// instead of the C++ double colon.
GB_REGISTER(GameGlide::SwipeControl, "GameGlide.SwipeControl");
GB_REGISTER(GameGlide::PlayerControl, "GameGlide.PlayerControl");
GB_REGISTER(GameGlide::GameManager, "GameGlide.GameManager");
GB_REGISTER(GameGlide::ManageUi, "GameGlide.ManageUi");
GB_REGISTER(GameGlide::UiManager, "GameGlide.UiManager");
GB_REGISTER(GameGlide::CameraFollow, "GameGlide.CameraFollow");
GB_REGISTER(GameGlide::SoundManager, "GameGlide.SoundManager");
GB_REGISTER(GameGlide::rewardsystem, "GameGlide.rewardsystem");
GB_REGISTER(GameGlide::unlockskins, "GameGlide.unlockskins");
GB_REGISTER(GameGlide::manageskin, "GameGlide.manageskin");
GB_REGISTER(GameGlide::destroyingobj, "GameGlide.destroyingobj");
GB_REGISTER(GameGlide::groundtrail, "GameGlide.groundtrail");
GB_REGISTER(GameGlide::EndDistance, "GameGlide.EndDistance");
// EndDistance looks for this component on its `return_object` and writes the measured height into
// it.
GB_REGISTER(GameGlide::ReturnDistance, "GameGlide.ReturnDistance");
GB_REGISTER(GameGlide::RiseAndFade, "GameGlide.RiseAndFade");
GB_REGISTER(GameGlide::MainMenu, "GameGlide.MainMenu");
GB_REGISTER(GameGlide::LevelTask, "GameGlide.LevelTask");

namespace {
// The lambda is called on the spot, so the scene is added during static initialisation without
// anyone calling a function. The returned true only gives the constant a value.
const bool kScenes = [] {
  engine::BuildList::AddStatic(GameGlide::kLevelSceneNumber, GameGlide::kLevelScene);
  return true;
}();
}  // namespace
