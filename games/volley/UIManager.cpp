/*
 * Switches the level HUD's panels for stamina, the mode-unlock prompt and the win result.
 * LockModeOfVideo stores the offered mode in ModeLock, and OnFreeModeButtonClickHandle unlocks it,
 * so the offer has to come first.
 */
#include "games/volley/UIManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/volley/SC_Global.h"
#include "games/volley/VolleyAds.h"

namespace GameVolley {

engine::Ref<UIManager> UIManager::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { UIManager::instance = nullptr; }), true);
}

void UIManager::Awake() { instance = this; }

void UIManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void UIManager::ShowUI() {
  if (AddStrengthPanel) AddStrengthPanel->SetActive(true);
}

void UIManager::LockModeOfVideo() {
  if (NewModeLock) NewModeLock->SetActive(true);
  for (int k = 0; k < 4; ++k) {
    if (SC_Global::IsUnlocked(k)) continue;
    if (NewModeImg && k < (int)NewModeBgs.size()) NewModeImg->sprite = NewModeBgs[k];
    // Stored one higher than the slot so that 0 can mean no offer: with slot 0 unlocked and slot 1
    // locked, ModeLock becomes 2.
    ModeLock = k + 1;
    return;
  }
}

// The prompt offers the mode for a video: the unlock is paid when the shared ad manager reports the
// video completed (at once when there is no host).
void UIManager::OnFreeModeButtonClick() {
  RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this] { OnFreeModeButtonClickHandle(); }));
}

void UIManager::OnFreeModeButtonClickHandle() {
  if (ModeLock >= 1 && ModeLock <= 4) {
    engine::PlayerPrefs::SetString(SC_Global::LockKey(ModeLock - 1), "1");
    SC_Global::SetStrengthCurrent(SC_Global::strengthCurrent() + 5);
  }
  // Clearing the offer makes a second report of the same video pay nothing.
  ModeLock = 0;
  if (NewModeLock) NewModeLock->SetActive(false);
}

// Lights the stars one by one: two stars appear about 0.5 and 0.8 seconds after the start.
engine::Coroutine UIManager::UpdateStars(int activeStars) {
  co_await engine::WaitForSeconds(0.5);
  for (int i = 0; i < activeStars && i < (int)stars.size(); ++i) {
    if (stars[i]) stars[i]->SetActive(true);
    co_await engine::WaitForSeconds(0.3);
  }
}

void UIManager::ShowWin(int starCount) {
  // The star count is the index of the result picture; a count outside the list keeps the current
  // sprite.
  if (winImage && starCount >= 0 && starCount < (int)resluteSpr.size()) winImage->sprite = resluteSpr[starCount];
  if (winPanel) winPanel->SetActive(true);
  if (lostPanel) lostPanel->SetActive(false);
  if (HUDPanel) HUDPanel->SetActive(false);
  StartCoroutine(UpdateStars(starCount));
}

}  // namespace GameVolley
