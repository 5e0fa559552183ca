/*
 * Decides when a Volley level is won or lost and records the result. Awake settles the mode, Start
 * counts the figures and marks the level as entered, and the figures' handlers then report deaths.
 * The last enemy's death leads to a win at once, after a delayed check, or to the next task stage,
 * depending on the mode. Every win passes through PlayerWon, which updates strength, progress and
 * stars.
 */
#include "games/volley/GameManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/volley/Figures.h"
#include "games/volley/SC_Global.h"
#include "games/volley/UIManager.h"
#include "games/volley/VolleyAds.h"
#include "games/volley/VolleyHud.h"
#include "games/volley/VolleyScenes.h"

namespace GameVolley {

engine::Ref<GameManager> GameManager::instance;

namespace {
// The comma expression yields true after registering the hook, so a static initializer can run it;
// the hook clears the static reference when the engine resets.
const bool kReset = (engine::Engine::AddResetHook([] { GameManager::instance = nullptr; }), true);
}

void GameManager::Awake() {
  instance = this;
  // The scene's own mode overrides the one chosen in the menu. This happens in Awake because Start
  // and the later win logic pick storage keys and rules by gameModel.
  if (auto* info = GetComponent<LevelInfo>(); info && info->mode != SC_Global::gameModel) {
    engine::Debug::Log("Volley scene of mode " + ModeName(info->mode) + " opened in mode " + ModeName(SC_Global::gameModel) +
                       ": playing it as " + ModeName(info->mode));
    SC_Global::gameModel = info->mode;
  }
}

void GameManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void GameManager::Start() {
  enemieCount = (int)engine::FindObjectsOfType<EnableRagdollByHit>().size();
  goodPeopleCount = (int)engine::FindObjectsOfType<GoodPeopleByHit>().size();
  // The win check needs at least one living hostage, so a level that starts with none could never
  // pass it.
  if (SC_Global::gameModel == GameModel::GoodPeople && goodPeopleCount == 0)
    engine::Engine::Current().ReportContentError("GoodPeople level " + std::to_string(levelID) + " has no hostage: it cannot be won");
  if (SC_Global::gameModel == GameModel::Normal) {
    if (!engine::PlayerPrefs::HasKey(VisitedKey(levelID))) engine::PlayerPrefs::SetInt(VisitedKey(levelID), kNormalBase);
    // Only ever raises the stored scene, so replaying an early level does not lose progress.
    if (engine::PlayerPrefs::GetInt(kLastLevelKey, kNormalBase) < NormalScene(levelID))
      engine::PlayerPrefs::SetInt(kLastLevelKey, NormalScene(levelID));
  } else {
    std::string key = StarKey(SC_Global::gameModel, levelID);
    // Storing 0 marks the level as entered without stars; LevelButton treats a missing key as
    // locked, apart from level 1. An existing star count is left alone.
    if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, 0);
  }
}

void GameManager::EnemyKilled() {
  enemieCount -= 1;
  engine::Debug::Log("Volley enemy down, " + std::to_string(enemieCount) + " left");
  // Each figure reports its death once, so the code below runs when the count reaches zero: with
  // three enemies, on the third report.
  if (enemieCount > 0) return;
  switch (SC_Global::gameModel) {
    case GameModel::Normal:
    case GameModel::Grenade: PlayerWon(); break;
    case GameModel::GoodPeople: StartCoroutine(CheckGoodPeopleWin()); break;
    case GameModel::AvoidPlayer: StartCoroutine(CheckAvoidPlayerWin()); break;
    case GameModel::Task:
      // taskLevel outlives the scene because it is static. Clearing the final stage sets it back
      // to 1, so the next task level starts from its first stage, and only then is the level won.
      if (SC_Global::taskLevel == kTaskStages) {
        SC_Global::taskLevel = 1;
        PlayerWon();
      } else {
        if (UIManager* ui = UIManager::instance.get()) {
          if (ui->TaskNextPanel) ui->TaskNextPanel->SetActive(true);
          // The label shows the stage just cleared, so it is written before taskLevel goes up.
          // After stage 1 it starts with "1/", while the next button loads stage 2.
          if (ui->taskNextLevelText) ui->taskNextLevelText->text = std::to_string(SC_Global::taskLevel) + "/" + std::to_string(kTaskStages);
        }
        engine::Debug::Log("Volley task stage cleared: " + std::to_string(levelID) + "-" + std::to_string(SC_Global::taskLevel));
        SC_Global::taskLevel += 1;
      }
      break;
  }
}

engine::Coroutine GameManager::CheckGoodPeopleWin() {
  // The wait leaves time for bodies still falling or flying to hit a hostage after the last enemy
  // is down.
  co_await engine::WaitForSeconds(2);
  // Both tests matter: with two hostages and one killed, the count is still 1 but the flag blocks
  // the win. GoodPeopleKilled has already reported that loss, so the failed check only clears the
  // flag.
  if (goodPeopleCount > 0 && !isGoodPeopleDie) PlayerWon();
  else isGoodPeopleDie = false;
}

engine::Coroutine GameManager::CheckAvoidPlayerWin() {
  co_await engine::WaitForSeconds(2);
  // The same delayed test for the player's figure: a death before or during the wait cancels the
  // win, and PlayerKilled has already handled the loss.
  if (isPlayerDie) isPlayerDie = false;
  else PlayerWon();
}

void GameManager::GoodPeopleKilled() {
  // The flag is set before the loss is reported, so a win check already waiting will see it when
  // it resumes.
  isGoodPeopleDie = true;
  goodPeopleCount -= 1;
  PlayerLost();
}

void GameManager::PlayerKilled() {
  isPlayerDie = true;
  PlayerLost();
}

void GameManager::PlayerLost() {
  // A won level stays won: a ricochet that finds the player after the last enemy fell must not
  // cover the win panel with the loss panel.
  if (won_) {
    engine::Debug::Log("Volley level already won: the loss is ignored");
    return;
  }
  RequestNativeInterstitialAd();
  engine::Debug::Log("Volley level lost");
  if (UIManager* ui = UIManager::instance.get(); ui && ui->lostPanel) ui->lostPanel->SetActive(true);
}

void GameManager::PlayerWon() {
  RequestNativeInterstitialAd();
  // Strength is paid on winning, not on entering or losing, and the test keeps it from going below
  // zero.
  if (SC_Global::strengthCurrent() > 0) SC_Global::SetStrengthCurrent(SC_Global::strengthCurrent() - 1);
  // "Last Level" rises with every win: a stored value is held below the top of int, so it cannot
  // overflow (Continue clamps it to the Normal levels).
  engine::PlayerPrefs::SetInt(kLastLevelKey, engine::PlayerPrefs::GetIntInRange(kLastLevelKey, kNormalBase, 0, 2147483646) + 1);
  // Set before the panel is shown; from here on PlayerLost returns early, without an ad or a loss
  // panel.
  won_ = true;
  engine::Debug::Log("Volley level won: " + ModeName(SC_Global::gameModel) + " " + std::to_string(levelID) + " stars " +
                     std::to_string(stars));
  if (UIManager* ui = UIManager::instance.get()) ui->ShowWin(stars);
  std::string key = StarKey(SC_Global::gameModel, levelID);
  // Keeps the best result: 3 stars replace a stored 2, while 1 star leaves it unchanged.
  if (engine::PlayerPrefs::GetInt(key, 0) < stars) engine::PlayerPrefs::SetInt(key, stars);
  if (SC_Global::gameModel == GameModel::Normal) Milestone();
}

void GameManager::Milestone() {
  // Levels 15, 45, 75 and 105 request the video prompt by setting isVideoLock to 0. Levels 30, 60,
  // 90 and 120 unlock a mode outright and set it to 1, which withdraws any pending prompt.
  switch (levelID) {
    case 15: engine::Debug::Log("第15关 模式激励打开"); SC_Global::isVideoLock = 0; break;
    case 30: engine::Debug::Log("第30关 第一个模式解锁"); SC_Global::SetLockGoodPeople("1"); SC_Global::isVideoLock = 1; break;
    case 45: engine::Debug::Log("第45关 模式激励打开"); SC_Global::isVideoLock = 0; break;
    case 60: engine::Debug::Log("第60关 第2个模式解锁"); SC_Global::SetLockGrenade("1"); SC_Global::isVideoLock = 1; break;
    case 75: engine::Debug::Log("第75关 模式激励打开"); SC_Global::isVideoLock = 0; break;
    case 90: engine::Debug::Log("第90关 第3个模式解锁"); SC_Global::SetLockAvoidPlayer("1"); SC_Global::isVideoLock = 1; break;
    case 105: engine::Debug::Log("第105关 模式激励打开"); SC_Global::isVideoLock = 0; break;
    case 120: engine::Debug::Log("第120关 第4个模式解锁"); SC_Global::SetLockTask("1"); SC_Global::isVideoLock = 1; break;
    default: break;
  }
  if (SC_Global::isVideoLock == 0) {
    engine::Debug::Log("需要提示 激励解锁新模式");
    if (UIManager* ui = UIManager::instance.get()) ui->LockModeOfVideo();
    // Reset once the prompt has been handled, so later wins do not repeat it until another
    // milestone sets 0.
    SC_Global::isVideoLock = 1;
  } else {
    engine::Debug::Log("不不不不不不需要提示");
  }
}

void GameManager::TaskNextButtonOnClick() {
  // EnemyKilled has already raised taskLevel, so this loads the stage after the one just cleared.
  engine::SceneManager::LoadScene(ModeSceneName(GameModel::Task, levelID, SC_Global::taskLevel));
}

void GameManager::CompleteMethod(bool completed, const std::string& advertiser) {
  engine::Debug::Log("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
  // A completed video counts as a full win, so it also costs strength and stores progress and
  // stars; an unfinished one changes nothing.
  if (completed) PlayerWon();
}

}  // namespace GameVolley
