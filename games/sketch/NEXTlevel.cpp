#include "games/sketch/NEXTlevel.h"

#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/sketch/SketchAds.h"

namespace GameSketch {
namespace {
int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }
int StoredLevel() { return engine::PlayerPrefs::GetInt(kLevelKey, kFirstLevelScene); }
}  // namespace

// Opens the store before any frame runs (see levelloadder::Awake).
void NEXTlevel::Awake() { engine::PlayerPrefs::HasKey(kLevelKey); }

void NEXTlevel::nextlevel() {
  kAds.RequestNativeInterstitialAd2();
  kAds.ClosePatchAd();
  int n = ActiveScene();
  if (n > levelBound) {
    engine::PlayerPrefs::SetInt(kLevelKey, kFirstLevelScene);
    engine::SceneManager::LoadScene(kHomeScene);
  } else {
    engine::SceneManager::LoadScene(n + 1);
    engine::PlayerPrefs::SetInt(kLevelKey, StoredLevel() + 1);
  }
}

void NEXTlevel::restart() {
  kAds.RequestNativeInterstitialAd2();
  kAds.ClosePatchAd();
  engine::SceneManager::LoadScene(ActiveScene());
}

void NEXTlevel::Home() {
  kAds.RequestNativeInterstitialAd();
  kAds.ClosePatchAd();
  engine::SceneManager::LoadScene(kHomeSceneNumber);
}

void NEXTlevel::SkipLv() {
  kAds.RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this] {
    if (skipped_) return;
    skipped_ = true;
    engine::PlayerPrefs::SetInt(kLevelKey, StoredLevel() + 1);
    kAds.ClosePatchAd();
    int n = ActiveScene();
    if (n > levelBound) {
      engine::PlayerPrefs::SetInt(kLevelKey, kFirstLevelScene);
      engine::SceneManager::LoadScene(kHomeScene);
    } else {
      engine::SceneManager::LoadScene(n + 1);
    }
  }));
}

}  // namespace GameSketch
