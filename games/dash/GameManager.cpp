/*
 * Runs one stage from spawning to result and carries the heat set-up between scenes in
 * PlayerPrefs. Awake claims the singleton and collects the lanes; Start loads the stored heat and
 * begins the coroutine that spawns the runners, waits three seconds and raises OnStart. Arrivals
 * go through PlayerArrived, which ranks them and calls StartGameOver once the result is settled.
 * That starts RaceEnd or BonusEnd, which raises OnGameOver, stores the outcome and, after a short
 * wait, opens the panel.
 */
#include "games/dash/GameManager.h"

#include <algorithm>

#include "ads/MobileAds.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/dash/DashTypes.h"
#include "games/dash/CameraController.h"
#include "games/dash/DashLayers.h"
#include "games/dash/Hud.h"
#include "games/dash/Inputs.h"
#include "games/dash/MenuUI.h"
#include "games/dash/SoundManager.h"

namespace Dash {

engine::Ref<GameManager> GameManager::instance;
engine::Signal<> GameManager::OnStart;
engine::Signal<> GameManager::OnGameOver;

namespace {
// The comma expression registers the hook during static initialisation and yields true. The
// statics outlive a stage, so a reset has to drop the instance and the listeners by hand.
const bool kReset = (engine::Engine::AddResetHook([] {
                       GameManager::instance = nullptr;
                       GameManager::OnStart.RemoveAllListeners();
                       GameManager::OnGameOver.RemoveAllListeners();
                     }),
                     true);

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void GameManager::Reflect(engine::Reflector<GameManager>& r) {
  r.Field("playerBonusPrefab", &GameManager::playerBonusPrefab);
  r.Field("playerPrefab", &GameManager::playerPrefab);
  r.Field("enemyPrefab", &GameManager::enemyPrefab);
  r.Field("soundManager", &GameManager::soundManager);
  r.Field("levelType", &GameManager::levelType);
  r.Method("Restart", &GameManager::Restart);
  r.Method("RestartForAds", &GameManager::RestartForAds);
  r.Method("RateUs", &GameManager::RateUs);
}

void GameManager::Awake() {
  // A second manager removes itself and returns before it collects lanes or creates another sound
  // manager.
  if (instance && instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  SetUpLayers();
  FindPaths();
  if (soundManager) engine::Instantiate(soundManager);
}

void GameManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the manager that stays.
  if (instance.get() == this) instance = nullptr;
}

void GameManager::FindPaths() {
  pathList.clear();
  // Every object of the stage exists when it is created, though later ones are not awake yet.
  for (auto& go : engine::SceneManager::GetActiveScene().objects()) {
    // An object of this name is left out even if it carries a path, so it never counts as a lane.
    if (go->name == "Event Path") continue;
    if (auto* p = go->GetComponent<engine::BezierPath>()) pathList.emplace_back(p);
  }
}

void GameManager::Start() {
  ads::MobileAds::SetUserConsent(true);
  currentInfo.loadInfo();
  // Both copies start out equal. RaceEnd overwrites currentInfo with the next heat, while lastInfo
  // keeps this one so that RestartForAds can bring it back.
  lastInfo.loadInfo();
  StartCoroutine(StartGame());
  // The count goes 1, 2, 3 over successive stage starts; the third shows the banner and ShowBanner
  // sets the store back to 0.
  bannerCounter = engine::PlayerPrefs::GetIntInRange("banner", 0, 0, 1000000) + 1;
  engine::PlayerPrefs::SetInt("banner", bannerCounter);
  if (bannerCounter >= 3) ShowBanner();
}

void GameManager::ShowBanner() {
  ads::MobileAds::ShowBanner();
  engine::PlayerPrefs::SetInt("banner", 0);
}

engine::Coroutine GameManager::StartGame() {
  SpawnPlayers();
  if (SoundManager::instance) SoundManager::instance->PlayMusic(true);
  co_await engine::WaitForSeconds(3);
  // Set before OnStart so that listeners already find the stage running. Until this point
  // StartGameOver ignores calls.
  gameState = GameState::Gameplay;
  // The start time (in the input scripts' clock) lets replays press relative to the start.
  engine::Debug::Log("[GameManager] go at " + std::to_string(engine::Time::realtimeSinceStartup()));
  OnStart.Invoke();
}

void GameManager::SpawnPlayers() {
  if (levelType == LevelType::Bonus) {
    if (engine::GameObject* crowd = engine::Instantiate(playerBonusPrefab)) players.emplace_back(crowd);
    return;
  }
  // Counted before a runner is spawned, because GetAPath takes lanes out of the list in a race.
  int lanes = (int)pathList.size();
  // A secondLevel of 1 marks the two-runner final, which uses the stored count; otherwise each
  // lane gets a runner.
  int n = currentInfo.secondLevel == 1 ? currentInfo.maxPlayers : lanes;
  // Every runner needs a lane of its own: a stored heat asking for more runners than this stage
  // has lanes races on the lanes there are.
  if (n > lanes) {
    engine::Debug::LogWarning("[GameManager] " + std::to_string(n) + " runners asked for " + std::to_string(lanes) + " lanes");
    n = lanes;
  }
  if (n < 1) {
    engine::Debug::LogError("[GameManager] a race stage without lanes");
    return;
  }
  engine::GameObject* player = engine::Instantiate(playerPrefab);
  if (!player) return;
  if (CameraController::instance) CameraController::instance->SetTarget(player->transform());
  players.emplace_back(player);
  // The player already fills one of the n places, so n = 2 gives a single enemy.
  for (int i = 0; i < n - 1; ++i) {
    engine::GameObject* enemy = engine::Instantiate(enemyPrefab);
    if (!enemy) return;
    RandomName* namer = enemy->GetComponent<RandomName>();
    // In the final the opponent keeps the name of the enemy that survived the heat before.
    if (currentInfo.secondLevel == 1) {
      if (namer) namer->SetName(currentInfo.enemyName);
      else enemy->name = currentInfo.enemyName;
    } else if (namer) {
      namer->GetRandomName();
    }
    players.emplace_back(enemy);
  }
}

engine::BezierPath* GameManager::GetAPath() {
  if (pathList.empty()) return nullptr;
  int i = engine::Random::Range(0, (int)pathList.size());
  engine::BezierPath* p = pathList[i].get();
  // In a race a lane is handed out once, so no two runners share it. A bonus stage keeps the list
  // whole, so the same path can be drawn again.
  if (levelType == LevelType::Race) pathList.erase(pathList.begin() + i);
  return p;
}

void GameManager::SavePlayerProgress() {
  int c = engine::PlayerPrefs::GetIntInRange("levelsCompleted", 0, 0, 1000000);
  if (c == 4) RateUs();
  c += 1;
  engine::PlayerPrefs::SetInt("levelsCompleted", c);
  int l = StoredPlayerLevel(1);
  // Integer division sets the wins needed: level 1 needs 1 (1 > 0), levels 4 and 5 need 3 (3 > 2).
  // The count starts again from 0 after each level gained.
  if (c > l / 2) {
    engine::PlayerPrefs::SetInt("playerLevel", l + 1);
    engine::PlayerPrefs::SetInt("levelsCompleted", 0);
  }
}

void GameManager::RateUs() { engine::Debug::Log("[GameManager] Rate us!"); }

void GameManager::PlayerArrived(engine::GameObject* runner) {
  if (!runner) return;
  if (levelType == LevelType::Bonus) {
    // The first arrival ends the bonus run; the rest of the crowd changes nothing.
    if (bonusFinished) return;
    bonusFinished = true;
    StartGameOver();
    return;
  }
  // A runner is ranked once: touching the line again (or a second finish volume) changes nothing.
  auto it = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p.get() == runner; });
  if (it == players.end()) return;
  players.erase(it);
  finishedPlayers.emplace_back(runner);
  engine::Debug::Log("[GameManager] " + runner->name + " finished " + std::to_string(finishedPlayers.size()));
  // The runner has already left the list, so a player who arrives while somebody is still running
  // is through. Of three runners, a player in second place leaves one behind and wins.
  if (runner->CompareTag("Player") && !players.empty() && !playerLost) playerWon = true;
  if (players.size() > 1) return;
  // The last runner need not reach the line: it is appended as the final entry, which marks it as
  // eliminated. If that is the player, playerWon is still false and the heat is lost.
  if (players.size() == 1) {
    finishedPlayers.push_back(players.front());
    players.clear();
  }
  if (!playerWon) playerLost = true;
  StartGameOver();
}

void GameManager::StartGameOver() {
  // The first call sets the state to Pause, so later calls return here and the end sequence runs
  // once.
  if (gameState != GameState::Gameplay) return;
  if (CameraController::instance) CameraController::instance->SetTarget(nullptr);
  gameState = GameState::Pause;
  if (levelType == LevelType::Bonus) StartCoroutine(BonusEnd());
  else StartCoroutine(RaceEnd());
}

engine::Coroutine GameManager::RaceEnd() {
  OnGameOver.Invoke();
  const int finishers = (int)finishedPlayers.size();
  currentInfo.maxPlayers = finishers - 1;
  // The final entry, the eliminated runner, is skipped, and later matches overwrite earlier ones.
  // With player, A, B in that order, A is kept as the next opponent.
  for (int i = 0; i + 1 < finishers; ++i)
    if (finishedPlayers[i] && finishedPlayers[i]->CompareTag("Enemy")) currentInfo.enemyName = finishedPlayers[i]->name;
  UIManager* ui = UIManager::instance.get();
  if (playerWon) {
    // Two finishers means this was the final, so only winning that heat counts towards the player
    // level.
    if (finishers == 2) SavePlayerProgress();
    if (ui) {
      Show(ui->nextLevelButton.get(), true);
      Show(ui->restartButton.get(), false);
      Show(ui->restartForAdsButton.get(), false);
    }
    ads::MobileAds::ShowRewardedVideo([] {});
    engine::Debug::Log("[GameManager] the player won the heat");
  } else {
    if (ui) {
      Show(ui->nextLevelButton.get(), false);
      Show(ui->restartButton.get(), true);
    }
    engine::Debug::Log("[GameManager] the player was eliminated");
  }
  // Three finishers leave two runners, so the next stage is the final: maxPlayers is 2 and
  // enemyName names the opponent. The set-up is saved before the wait below, so leaving the stage
  // early does not lose it.
  currentInfo.secondLevel = finishers == 3 ? 1 : 0;
  currentInfo.SaveData();
  if (SoundManager::instance) SoundManager::instance->PlayMusic(false);
  co_await engine::WaitForSeconds(0.2f);
  if (SoundManager::instance) SoundManager::instance->PlaySound(playerWon ? SoundManager::instance->win : SoundManager::instance->lost);
  if (UIManager::instance) UIManager::instance->GameOver();
}

engine::Coroutine GameManager::BonusEnd() {
  OnGameOver.Invoke();
  int survivors = BonusCharacterController::instance ? (int)BonusCharacterController::instance->bonusCharacters.size() : 0;
  // Each survivor pays the player level: 100 coins, level 3 and 5 survivors give 115.
  int coins = StoredCoins() + StoredPlayerLevel(0) * survivors;
  engine::PlayerPrefs::SetInt("coins", coins);
  engine::Debug::Log("[GameManager] bonus run over: " + std::to_string(survivors) + " survivors, " + std::to_string(coins) + " coins");
  co_await engine::WaitForSeconds(2);
  if (SoundManager::instance) SoundManager::instance->PlaySound(coins >= 1 ? SoundManager::instance->win : SoundManager::instance->lost);
  if (UIManager::instance) UIManager::instance->GameOver();
}

void GameManager::Restart() {
  // A cleared set-up has secondLevel 0, so the reloaded stage fills its lanes again instead of
  // repeating a final.
  currentInfo.ClearData();
  currentInfo.SaveData();
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void GameManager::RestartForAds() {
  engine::Ref<GameManager> self(this);
  ads::MobileAds::ShowRewardedVideo([self] {
    if (!self) return;
    // Overwrites what RaceEnd stored with the set-up loaded at Start, so the reloaded stage
    // repeats the same heat.
    self->lastInfo.SaveData();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
  });
}

}  // namespace Dash
