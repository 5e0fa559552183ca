#pragma once
// The level controller of one Volley level scene: counts the enemies and hostages when the level
// starts, takes the deaths the figures report and decides the win and the loss by mode.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "games/volley/GameModel.h"

namespace GameVolley {

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> instance;

  int dificulty = 1;  // free ("golden") shots; the level has dificulty + 3 bullets
  int levelID = 1;    // the level's number inside its mode
  int enemieCount = 0;
  int goodPeopleCount = 0;
  bool isGoodPeopleDie = false;
  bool isPlayerDie = false;
  int stars = 3;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EnemyKilled();
  void GoodPeopleKilled();
  void PlayerKilled();
  void PlayerLost();
  void PlayerWon();
  void TaskNextButtonOnClick();
  void CompleteMethod(bool completed, const std::string& advertiser);
  void ShowAddAndSkipLevel() {}

  // True once PlayerWon ran in this scene (what the panels show).
  bool won() const { return won_; }

  static void Reflect(engine::Reflector<GameManager>& r) {
    r.Field("dificulty", &GameManager::dificulty);
    r.Field("levelID", &GameManager::levelID);
    r.Field("stars", &GameManager::stars);
    r.Method("EnemyKilled", &GameManager::EnemyKilled);
    r.Method("GoodPeopleKilled", &GameManager::GoodPeopleKilled);
    r.Method("PlayerKilled", &GameManager::PlayerKilled);
    r.Method("PlayerLost", &GameManager::PlayerLost);
    r.Method("PlayerWon", &GameManager::PlayerWon);
    r.Method("TaskNextButtonOnClick", &GameManager::TaskNextButtonOnClick);
    r.Method("ShowAddAndSkipLevel", &GameManager::ShowAddAndSkipLevel);
  }

 private:
  engine::Coroutine CheckGoodPeopleWin();
  engine::Coroutine CheckAvoidPlayerWin();
  void Milestone();
  bool won_ = false;
};

}  // namespace GameVolley
