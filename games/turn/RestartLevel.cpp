/*
 * Moves the player between Turn's scenes in answer to button calls. A level scene works out where
 * to go from the active scene's build index, while the home scene goes by the number stored under
 * kLevelKey. Skipping a level writes that number; next and restart here only load a scene.
 */
#include "games/turn/RestartLevel.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/kits/tapturn/TapTurn.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "games/turn/TurnAds.h"

namespace GameTurn {

const char* const RestartLevel::kPraise[7] = {"太棒了!", "好极了!", "厉害!", "非常棒!", "干的漂亮!", "完美!", "酷!"};

namespace {
int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }
}  // namespace

void RestartLevel::Awake() {
  width = (float)engine::Screen::width();
  height = (float)engine::Screen::height();
  engine::kits::FitCameraToScreen(engine::Camera::main(), false);
  engine::PlayerPrefs::HasKey(kLevelKey);  // opens the store before the first frame
}

void RestartLevel::Start() {
  SaveLvlno = ActiveScene();
  displayinfo();
}

void RestartLevel::displayinfo() {
  // Subtracting 228 turns a scene number into a level number: 229 shows 1 and 283 shows 55.
  if (auto* t = LevelNum.get()) t->text = "关卡 " + std::to_string(SaveLvlno - 228);
  if (auto* t = instText.get()) t->text = kPraise[engine::Random::Range(0, 7)];
}

void RestartLevel::ReloadLevel() {
  RequestNativeInterstitialAd2();
  engine::SceneManager::LoadScene(ActiveScene());
}

void RestartLevel::NextLevel() {
  ClosePatchAd();
  RequestNativeInterstitialAd2();
  engine::SceneManager::LoadScene(NextLevelScene(ActiveScene(), lastLevel));
}

void RestartLevel::MainMenu() {
  RequestNativeInterstitialAd();
  engine::SceneManager::LoadScene(kHomeScene);
}

void RestartLevel::SkipClick() {
  RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this] { ToSkip(); }));
}

void RestartLevel::ToSkip() {
  if (skipped_) return;
  skipped_ = true;
  // Stored before the load, so play from the home scene resumes at the level skipped to. With
  // lastLevel 283, skipping from 283 stores 229.
  engine::PlayerPrefs::SetInt(kLevelKey, NextLevelScene(ActiveScene(), lastLevel));
  engine::SceneManager::LoadScene(engine::PlayerPrefs::GetInt(kLevelKey, kFirstLevelScene));
}

void Main_Menu::Awake() { engine::PlayerPrefs::HasKey(kLevelKey); }

void Main_Menu::PlayGame() {
  RequestNativeInterstitialAd2();
  int stored = engine::PlayerPrefs::GetInt(kLevelKey, kFirstLevelScene);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With lastLevel 283, a stored 300 opens 283 and a stored 5 opens 229; the corrected
  // number is then written back.
  int scene = std::clamp(stored, kFirstLevelScene, std::max(kFirstLevelScene, lastLevel));
  if (scene != stored) {
    engine::Debug::LogWarning("Turnlv " + std::to_string(stored) + " is not a Turn level; opening scene " + std::to_string(scene));
    engine::PlayerPrefs::SetInt(kLevelKey, scene);
  }
  engine::SceneManager::LoadScene(scene);
}

void Main_Menu::QuitGame() { engine::Application::Quit(); }

}  // namespace GameTurn
