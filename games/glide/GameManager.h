#pragma once
// The level scene's manager: owns Glide's stored progress ("level", "coin", "pourcentage",
// "count", "activSkin", "skin" + k, "firsttime") and places the template of the stored level
// (level L plays template L mod n, so levels past the last template go round again).
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "games/glide/GlideLevels.h"

namespace GameGlide {

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> instance;
  static constexpr int kExecutionOrder = -200;  // the level exists before anything in it starts

  std::vector<engine::Prefab> LevelsContenu;
  std::vector<engine::Prefab> PlayersList;
  engine::Vector3 origin_player_Scale{1, 1, 1};
  // The scene that plays Glide's levels: where LevelToLoad lands without a stored Glide scene.
  int levelScene = kLevelSceneNumber;

  int executionOrder() const override { return kExecutionOrder; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The stored values; a missing key reads 0.
  static int getLevel();
  static void setLevel(int v);
  static int getcoin();
  static void setcoin(int v);
  static int getpourcentage();
  static void setpourcentage(int v);
  static int getcountActive();
  static void setcountActive(int v);
  static int getactivSkin();
  static void setactivSkin(int v);
  static int getskin(int k);
  static void setskin(int k, int value);
  // True when every skin on sale is owned, however it was unlocked.
  static bool AllSkinsOwned();
  // The first skin on sale that is not owned, or 0 when all are.
  static int FirstLockedSkin();

  // Places the template of the stored level; false (a content error) when there is none.
  bool instantiateLevel();
  void resetall();
  // Writes the first-start defaults on a fresh install; keys that already hold a value keep it.
  static void onstartfirsttime();
  void LevelToLoad();
  // The scene LevelToLoad opens: the stored "Level" when it is this game's level scene, else
  // `levelScene`.
  static int SceneToLoad(int levelScene);

  static void Reflect(engine::Reflector<GameManager>& r) {
    r.Field("LevelsContenu", &GameManager::LevelsContenu);
    r.Field("PlayersList", &GameManager::PlayersList);
    r.Field("origin_player_Scale", &GameManager::origin_player_Scale);
    r.Field("levelScene", &GameManager::levelScene);
    r.Method("resetall", &GameManager::resetall);
    r.Method("LevelToLoad", &GameManager::LevelToLoad);
  }

  engine::GameObject* levelObject() const { return level_.get(); }

 private:
  engine::Ref<engine::GameObject> level_;
};

}  // namespace GameGlide
