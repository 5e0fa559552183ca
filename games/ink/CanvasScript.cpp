#include "games/ink/CanvasScript.h"

#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/ink/InkAds.h"

namespace GameInk {

void CanvasScript::Awake() {
  engine::PlayerPrefs::HasKey(kLevelKey);  // opens the store before any frame runs
  levelNo = engine::SceneManager::GetActiveScene().buildIndex;
  if (levelNoText) levelNoText->SetText("关卡 " + std::to_string(levelNo - kHomeSceneNumber));
}

void CanvasScript::HintOn() {
  kAds.RequestNativeInterstitialAd();
  if (hintPanel) hintPanel->SetActive(true);
  if (hintButton) hintButton->SetActive(false);
}

void CanvasScript::HintOff() {
  if (hintPanel) hintPanel->SetActive(false);
  if (hintButton) hintButton->SetActive(true);
}

void CanvasScript::Next() {
  kAds.ClosePatchAd();
  Advance();
  kAds.RequestNativeInterstitialAd2();
}

void CanvasScript::SkipBtn() {
  kAds.RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this] { Advance(); }));
}

void CanvasScript::Advance() {
  if (advanced_) return;
  advanced_ = true;
  levelNo += 1;
  if (levelNo < levelBound) {
    engine::PlayerPrefs::SetInt(kLevelKey, levelNo);
    engine::SceneManager::LoadScene(levelNo);
  } else {
    engine::SceneManager::LoadScene(kHomeScene);
    engine::PlayerPrefs::SetInt(kLevelKey, kFirstLevelScene);
  }
}

// Reload, Retry and Home leave the level as Next does, so the patch ad shown with the complete
// panel closes with it rather than staying over the next screen.
void CanvasScript::Reload() {
  kAds.ClosePatchAd();
  engine::SceneManager::LoadScene(levelNo);
  kAds.RequestNativeInterstitialAd();
}

void CanvasScript::Retry() {
  kAds.ClosePatchAd();
  kAds.RequestNativeInterstitialAd2();
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void CanvasScript::Home() {
  kAds.ClosePatchAd();
  kAds.RequestNativeInterstitialAd();
  engine::SceneManager::LoadScene(kHomeScene);
}

}  // namespace GameInk
