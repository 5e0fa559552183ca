/*
 * Labels one level button, works out its lock state and, on a click, stores its index before
 * loading the gameplay scene.
 */
#include "games/riddle/btLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/riddle/KeySave.h"
#include "games/riddle/RiddleAds.h"
#include "games/riddle/SoundManager.h"
#include "shell/hub/GameDefine.h"

void btLevel::Start() {
  if (btChoiceLevel) btChoiceLevel->onClick.AddListener([this] { ClickLevel(); });
}

void btLevel::SetInforbtLevel(int _numberLevel, int _maxLevelWin) {
  numberLevel = _numberLevel;
  if (txtnumLevel) txtnumLevel->text = std::to_string(_numberLevel + 1);
  // With _maxLevelWin 3, index 3 (shown as 4) is open and index 4 is locked. Index 0 stays open
  // whatever the stored progress.
  bool locked = _numberLevel >= 1 && _numberLevel > _maxLevelWin;
  isUnlock = !locked;
  if (imLock) imLock->SetActive(locked);
  if (imUnlock) imUnlock->SetActive(!locked);
}

void btLevel::ClickLevel() {
  if (isUnlock) {
    engine::PlayerPrefs::SetInt(KeySave::levelPlay, numberLevel);
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadScene(GameDefine::GameRiddle_GameScene);
    Riddle::RequestNativeInterstitialAd();
    Riddle::ShowFloatIcon();
  }
  Riddle::PlayClick();
}
