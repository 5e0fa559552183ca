// Volley's components and scenes: the Normal levels from kNormalBase on, then the named mode scenes.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "games/volley/Audio.h"
#include "games/volley/Chapters.h"
#include "games/volley/Figures.h"
#include "games/volley/GameManager.h"
#include "games/volley/LevelLoader.h"
#include "games/volley/PlayerAim.h"
#include "games/volley/Projectiles.h"
#include "games/volley/Props.h"
#include "games/volley/SDKManager.h"
#include "games/volley/ShootInput.h"
#include "games/volley/StrengthManager.h"
#include "games/volley/UIBulletBar.h"
#include "games/volley/UIManager.h"
#include "games/volley/UIMenuManager.h"
#include "games/volley/VolleyLevelCount.h"
#include "games/volley/VolleyHud.h"
#include "games/volley/VolleyScenes.h"

// Each registration pairs a class with a quoted name. The string is independent of the C++
// identifier, so renaming a class does not change it, and whatever looks a component up by name
// depends on the exact spelling.
GB_REGISTER(GameVolley::GameManager, "GameVolley.GameManager");
GB_REGISTER(GameVolley::LevelLoader, "GameVolley.LevelLoader");
GB_REGISTER(GameVolley::UIManager, "GameVolley.UIManager");
GB_REGISTER(GameVolley::UIMenuManager, "GameVolley.UIMenuManager");
GB_REGISTER(GameVolley::Chapter, "GameVolley.Chapter");
GB_REGISTER(GameVolley::LevelButton, "GameVolley.LevelButton");
GB_REGISTER(GameVolley::UIChapters, "GameVolley.UIChapters");
GB_REGISTER(GameVolley::Settings, "GameVolley.Settings");
GB_REGISTER(GameVolley::UISettingButton, "GameVolley.UISettingButton");
GB_REGISTER(GameVolley::Soundtrack, "GameVolley.Soundtrack");
GB_REGISTER(GameVolley::PlayerAim, "GameVolley.PlayerAim");
GB_REGISTER(GameVolley::UIBulletBar, "GameVolley.UIBulletBar");
GB_REGISTER(GameVolley::Bullet, "GameVolley.Bullet");
GB_REGISTER(GameVolley::Grenade, "GameVolley.Grenade");
GB_REGISTER(GameVolley::Explosion, "GameVolley.Explosion");
GB_REGISTER(GameVolley::ExplosionGrenade, "GameVolley.ExplosionGrenade");
GB_REGISTER(GameVolley::BodyPart, "GameVolley.BodyPart");
GB_REGISTER(GameVolley::EnableRagdollByHit, "GameVolley.EnableRagdollByHit");
GB_REGISTER(GameVolley::GoodPeopleByHit, "GameVolley.GoodPeopleByHit");
GB_REGISTER(GameVolley::PlayerByHit, "GameVolley.PlayerByHit");
GB_REGISTER(GameVolley::DestroyByImpact, "GameVolley.DestroyByImpact");
GB_REGISTER(GameVolley::DestroyOverTime, "GameVolley.DestroyOverTime");
GB_REGISTER(GameVolley::ButtonSwith, "GameVolley.ButtonSwith");
GB_REGISTER(GameVolley::ButtonSwith2, "GameVolley.ButtonSwith2");
GB_REGISTER(GameVolley::ButtonSwith3, "GameVolley.ButtonSwith3");
GB_REGISTER(GameVolley::Rope, "GameVolley.Rope");
GB_REGISTER(GameVolley::MoveBody, "GameVolley.MoveBody");
GB_REGISTER(GameVolley::SoundInImpact, "GameVolley.SoundInImpact");
GB_REGISTER(GameVolley::StrengthManager, "GameVolley.StrengthManager");
GB_REGISTER(GameVolley::AddStrength, "GameVolley.AddStrength");
GB_REGISTER(GameVolley::SDKManager, "GameVolley.SDKManager");
GB_REGISTER(GameVolley::ShootInput, "GameVolley.ShootInput");
GB_REGISTER(GameVolley::LevelInfo, "GameVolley.LevelInfo");
GB_REGISTER(GameVolley::VolleyHud, "GameVolley.VolleyHud");
GB_REGISTER(GameVolley::PanelShow, "GameVolley.PanelShow");

namespace {
using GameVolley::GameModel;
// The bool exists to run this lambda during static initialisation, so the scenes join the build
// list without an explicit call.
const bool kScenes = [] {
  // NormalScene(k) is k + 400, so levels 1 to 120 take numbers 401 to 520. The mode block starts
  // at 521, so a shipped count above 120 would run into it unless kModeSceneBase moves too.
  for (int k = 1; k <= GameVolley::kShippedNormal; ++k)
    engine::BuildList::AddStatic(GameVolley::NormalScene(k), "VolleyLevel" + std::to_string(k), "scenes/volley/VolleyLevel" + std::to_string(k) + ".json");
  // Adds the scenes of one named mode. Levels and stages both count from 1, and a count of 0 adds
  // nothing.
  auto mode = [](GameModel m, int count) {
    for (int k = 1; k <= count; ++k) {
      // A Task level is five separate scenes, so 30 Task levels give 150 entries, while 30 levels
      // of another mode give 30.
      int stages = m == GameModel::Task ? GameVolley::kTaskStages : 1;
      for (int s = 1; s <= stages; ++s) {
        // The name is also the file name, so a scene's JSON file must be called exactly what
        // ModeSceneName returns. Stage 1 of Task level 4 is "Task4" and stage 3 is "Task4-3".
        std::string name = GameVolley::ModeSceneName(m, k, s);
        // Number and name come from the same mode, level and stage, which keeps them paired.
        engine::BuildList::AddStatic(GameVolley::ModeSceneNumber(m, k, s), name, "scenes/volley/" + name + ".json");
      }
    }
  };
  // The shipped counts, not kModeLevels, bound these loops, so the list follows the generated
  // level set. Scene numbers come from the arguments, so the order of these four calls does not
  // affect them.
  mode(GameModel::GoodPeople, GameVolley::kShippedGoodPeople);
  mode(GameModel::Grenade, GameVolley::kShippedGrenade);
  mode(GameModel::AvoidPlayer, GameVolley::kShippedAvoidPlayer);
  mode(GameModel::Task, GameVolley::kShippedTask);
  return true;
}();
}  // namespace
