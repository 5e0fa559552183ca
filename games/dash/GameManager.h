#pragma once
// One stage of Dash: spawns the runners on their lanes, counts in, runs the race (or the bonus
// crowd run), ranks the finishers, eliminates the last one and carries the heat set-up to the next
// stage through the store.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/kits/camerarig/BezierPath.h"
#include "games/dash/DashTypes.h"

namespace Dash {

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> instance;
  // Raised when the race begins and when the stage ends (runners, obstacles and the crowd listen).
  static engine::Signal<> OnStart;
  static engine::Signal<> OnGameOver;

  LevelCompletInfo currentInfo;
  LevelCompletInfo lastInfo;
  engine::Prefab playerBonusPrefab;
  engine::Prefab playerPrefab;
  engine::Prefab enemyPrefab;
  engine::Prefab soundManager;
  std::vector<engine::Ref<engine::BezierPath>> pathList;
  std::vector<engine::Ref<engine::GameObject>> players;
  std::vector<engine::Ref<engine::GameObject>> finishedPlayers;
  int bannerCounter = 0;
  bool playerWon = false;
  bool playerLost = false;
  bool bonusFinished = false;
  GameState gameState = GameState::Pause;
  LevelType levelType = LevelType::Race;

  int executionOrder() const override { return -100; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SpawnPlayers();
  void FindPaths();
  engine::BezierPath* GetAPath();
  void SavePlayerProgress();
  void PlayerArrived(engine::GameObject* runner);
  void StartGameOver();
  void Restart();
  void RestartForAds();
  void RateUs();
  void ShowBanner();

  static void Reflect(engine::Reflector<GameManager>& r);

 private:
  engine::Coroutine StartGame();
  engine::Coroutine RaceEnd();
  engine::Coroutine BonusEnd();
};

}  // namespace Dash
