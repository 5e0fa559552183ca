#include "games/sketch/NEXTlevel.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/sketch/SketchAds.h"

namespace GameSketch {
namespace {
int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }
// The stored scene number, which next and skip add 1 to: the store is outside input, so it is held
// to Sketch's levels and the one past the last (what next stores on the level before the last).
int StoredLevel(int levelBound) {
  const long long onePastLast = static_cast<long long>(std::max(levelBound, kFirstLevelScene)) + 2;
  return engine::PlayerPrefs::GetIntInRange(kLevelKey, kFirstLevelScene, kFirstLevelScene,
                                            static_cast<int>(std::min<long long>(onePastLast, INT_MAX - 1)));
}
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
    engine::PlayerPrefs::SetInt(kLevelKey, StoredLevel(levelBound) + 1);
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
    engine::PlayerPrefs::SetInt(kLevelKey, StoredLevel(levelBound) + 1);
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
