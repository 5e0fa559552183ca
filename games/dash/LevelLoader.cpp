/*
 * Picks a stage number and loads it after a short transition, while UILoaderButton ties button
 * presses to ad calls and then to the loader or the GameManager. LoadGame goes through
 * ChooseStage, which also writes the stored keys, and then joins LoadLevel, where a flag lets a
 * single load begin.
 */
#include "games/dash/LevelLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/dash/DashAds.h"
#include "games/dash/GameManager.h"

namespace Dash {

engine::Ref<LevelLoader> LevelLoader::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { LevelLoader::instance = nullptr; }), true);
}  // namespace

void LevelLoader::Awake() {
  instance = this;
  // A range that holds no scene can pick nothing: say so where the content is wrong.
  auto check = [](const Range& r, const char* name) {
    // This only reports; ChooseStage tests for an empty range again before it picks.
    if (r.empty())
      engine::Engine::Current().ReportContentError("LevelLoader: " + std::string(name) + " is empty (" + std::to_string(r.first) + ".." +
                                                   std::to_string(r.last) + ")");
  };
  check(raceScenes, "raceScenes");
  check(bonusScenes, "bonusScenes");
}

void LevelLoader::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

int LevelLoader::ChooseStage() {
  int b = engine::PlayerPrefs::GetInt("lastBonusLevel", 3);
  int l = engine::PlayerPrefs::GetInt("playerLevel", 3);
  // Both keys default to 3, so a new player gets a race. At level 4 with 3 stored, a bonus stage
  // is picked and 4 is stored, so the next call gives a race. An empty bonus range falls through
  // to a race without marking the level.
  if (l > b && !bonusScenes.empty()) {
    engine::PlayerPrefs::SetInt("lastBonusLevel", l);
    return bonusScenes.Pick();
  }
  if (raceScenes.empty()) return -1;
  int last = engine::PlayerPrefs::GetInt("lastLoadedRace", 0);
  int pick = raceScenes.Pick();
  // Draw again while it repeats the last race, unless the range holds nothing else.
  while (pick == last && raceScenes.last > raceScenes.first) pick = raceScenes.Pick();
  engine::PlayerPrefs::SetInt("lastLoadedRace", pick);
  return pick;
}

void LevelLoader::LoadGame() {
  int stage = ChooseStage();
  if (stage < 0) return;
  LoadLevel(stage);
}

void LevelLoader::LoadLevel(int levelID) {
  // The first request wins: further presses during the transition are dropped.
  if (loading_) return;
  loading_ = true;
  StartCoroutine(LoadWithTransition(levelID));
}

engine::Coroutine LevelLoader::LoadWithTransition(int levelID) {
  if (anim) anim->SetTrigger("Load");
  // The half second passes even without an animator, so the load timing stays the same.
  co_await engine::WaitForSeconds(0.5f);
  engine::Debug::Log("LevelLoader: loading scene " + std::to_string(levelID));
  engine::SceneManager::LoadScene(levelID);
}

void UILoaderButton::LoadLevel(int levelID) {
  if (levelID == 2) kAds.RequestNativeInterstitialAd();
  else kAds.RequestNativeInterstitialAd2();
  // Without a loader the scene is loaded directly, with no transition.
  if (LevelLoader::instance) LevelLoader::instance->LoadLevel(levelID);
  else engine::SceneManager::LoadScene(levelID);
  kAds.CloseWaterFallPatch();
}

void UILoaderButton::LoadGame() {
  kAds.RequestNativeInterstitialAd2();
  kAds.ClosePatchAd();
  // There is no direct fallback here because choosing the stage is the loader's own work.
  if (LevelLoader::instance) LevelLoader::instance->LoadGame();
}

void UILoaderButton::Restart() {
  kAds.RequestNativeInterstitialAd2();
  kAds.CloseWaterFallPatch();
  if (GameManager::instance) GameManager::instance->Restart();
}

void UILoaderButton::RestartForAds() {
  if (GameManager::instance) GameManager::instance->RestartForAds();
}

}  // namespace Dash
