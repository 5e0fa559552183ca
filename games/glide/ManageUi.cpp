/*
 * Switches the level scene's panels on and off and loads the scene again for retry and next.
 * ManageUi drives the swipe hint, the shop and the delayed win screen, requesting ads at these
 * steps; UiManager fills the level label and answers its own buttons with a click sound. The level
 * and coin numbers shown are read from GameManager's store.
 */
#include "games/glide/ManageUi.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "games/glide/GameManager.h"
#include "games/glide/GlideAds.h"
#include "games/glide/SoundManager.h"

namespace GameGlide {

engine::Ref<UiManager> UiManager::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { UiManager::instance = nullptr; }), true);

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

std::string LevelLabel() { return "关卡 " + std::to_string(GameManager::getLevel() + 1); }

void ReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex); }

void ManageUi::Start() {
  if (coincornerTxt_ingame) coincornerTxt_ingame->text = std::to_string(GameManager::getcoin());
}

void ManageUi::hide_swipe_panel() {
  // Read before the hint is hidden below, so a repeated call with the hint already gone requests
  // no ad.
  if (swipe && swipe->activeSelf()) kAds.RequestNativeInterstitialAd2();
  Show(ingame.get(), true);
  Show(swipe.get(), false);
  isactive = true;
}

engine::Coroutine ManageUi::ShowWinPanel() {
  // The in-play interface stays up during this wait; both panels switch only afterwards.
  co_await engine::WaitForSeconds(winDelay);
  Show(winpanel.get(), true);
  Show(ingame.get(), false);
  kAds.RequestNativeInterstitialAd();
}

void ManageUi::show_win() { show_win_panel(); }

void ManageUi::BTN_Skins() {
  kAds.RequestNativeInterstitialAd();
  kAds.CloseFloatIcon();
  Show(skins_panel.get(), true);
  Show(swipe.get(), false);
}

void ManageUi::BTN_Restart() {
  kAds.RequestNativeInterstitialAd2();
  ReloadScene();
}

void ManageUi::BTN_Next() {
  // Every Glide level plays in the one level scene: "next" is that scene again, which places the
  // stored level's board.
  int scene = GameManager::instance ? GameManager::instance->levelScene : kLevelSceneNumber;
  engine::SceneManager::LoadScene(scene);
}

void UiManager::Awake() {
  // A later copy leaves the first in place, and OnDestroy clears the pointer only for its holder.
  if (!instance) instance = this;
}

void UiManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void UiManager::Start() {
  if (LevelText) LevelText->text = LevelLabel();
}

void UiManager::skinmenu() {
  SoundManager::PlaySound("click");
  skinEnter = true;
  Show(playerSelectionPanel.get(), true);
  Show(ingamepanel.get(), false);
}

void UiManager::btn_retry() {
  SoundManager::PlaySound("click");
  ReloadScene();
}

}  // namespace GameGlide
