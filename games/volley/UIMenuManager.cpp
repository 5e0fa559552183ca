/*
 * Switches the home scene between the menu and a chapters panel, keeping SC_Global::gameModel in
 * step with what is open. The Open...Chapters methods all go through Open, and OpenMenu is the way
 * back, called directly or through OpenMenuByPath. Awake publishes the static instance and
 * initialises the stamina data, and Start binds the buttons and sets the lock covers.
 */
#include "games/volley/UIMenuManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "games/volley/SC_Global.h"
#include "games/volley/StrengthManager.h"
#include "games/volley/VolleyAds.h"

namespace GameVolley {

engine::Ref<UIMenuManager> UIMenuManager::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { UIMenuManager::instance = nullptr; }), true);
}

UIMenuManager* UIMenuManager::GetInstance() {
  // The new component's Awake sets instance, which the return below reads. A menu made here has no
  // panels, so the null checks in the other methods matter.
  if (!instance) {
    engine::GameObject* go = engine::GameObject::Create("UIMenuManager");
    go->AddComponent<UIMenuManager>();
  }
  return instance.get();
}

void UIMenuManager::Awake() {
  instance = this;
  StrengthManager::GetInstance()->InitStrengthInfo();
}

void UIMenuManager::OnDestroy() {
  // A newer menu may already have taken over instance; destroying the older one must not clear it.
  if (instance.get() == this) instance = nullptr;
}

void UIMenuManager::Start() {
  // Whatever the privacy and age buttons open is bound in the scene.
  if (priBtn) priBtn->onClick.AddListener([] {});
  if (ageBtn) ageBtn->onClick.AddListener([] {});
  if (SettingBtn) SettingBtn->onClick.AddListener([] { RequestNativeInterstitialAd(); });
  RefreshModeBlocks();
}

void UIMenuManager::RefreshModeBlocks() {
  for (int k = 0; k < 4 && k < (int)modeBlocks.size(); ++k)
    if (modeBlocks[k]) modeBlocks[k]->SetActive(!SC_Global::IsUnlocked(k));
}

void UIMenuManager::Open(int mode, engine::GameObject* panel) {
  // Set before the panel is activated, so code that runs on activation already reads the new mode.
  SC_Global::gameModel = static_cast<GameModel>(mode);
  if (menuPanel) menuPanel->SetActive(false);
  if (panel) panel->SetActive(true);
  RequestNativeInterstitialAd();
}

void UIMenuManager::OpenChapters() { Open((int)GameModel::Normal, normalChaptersPanel.get()); }
void UIMenuManager::OpenGoodPeopleChapters() { Open((int)GameModel::GoodPeople, goodPeopleChaptersPanel.get()); }
void UIMenuManager::OpenGrenadeChapters() { Open((int)GameModel::Grenade, grenadeChaptersPanel.get()); }
void UIMenuManager::OpenAvoidPlayerChapters() { Open((int)GameModel::AvoidPlayer, avoidPlayerChaptersPanel.get()); }
void UIMenuManager::OpenTaskChapters() { Open((int)GameModel::Task, taskChaptersPanel.get()); }

void UIMenuManager::OpenMenu(engine::GameObject* closeObj) {
  SC_Global::gameModel = GameModel::Normal;
  if (closeObj) closeObj->SetActive(false);
  if (menuPanel) menuPanel->SetActive(true);
}

void UIMenuManager::OpenMenuByPath(const std::string& closePath) {
  engine::GameObject* close = nullptr;
  for (auto* root : engine::SceneManager::GetActiveScene().rootObjects()) {
    // For "Canvas/Pages/Task" the root must be named "Canvas" and Find gets "Pages/Task". Without
    // a match the menu still opens and nothing is closed.
    if (root->name == closePath) close = root;
    else if (auto slash = closePath.find('/'); slash != std::string::npos && root->name == closePath.substr(0, slash))
      if (auto* t = root->transform()->Find(closePath.substr(slash + 1))) close = t->gameObject();
    if (close) break;
  }
  if (!close) engine::Debug::LogWarning("OpenMenu: no object \"" + closePath + "\"");
  OpenMenu(close);
}

void UIMenuManager::ShowUI() {
  if (AddStrengthPanel) AddStrengthPanel->SetActive(true);
}

}  // namespace GameVolley
