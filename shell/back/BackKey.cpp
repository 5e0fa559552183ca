#include "shell/back/BackKey.h"

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "shell/back/QuitDialog.h"
#include "shell/hub/GameAudioController.h"
#include "shell/hub/GameBoxManager.h"
#include "shell/hub/GameDefine.h"
#include "shell/hub/PanelClose.h"

using namespace engine;

namespace {
std::uint64_t g_made = 0;

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsHome(const std::string& scene) { return EndsWith(scene, "MainMenu"); }

void ToHub() {
  Debug::Log("BackKey: 返回游戏盒子");
  if (GameBoxManager::Ins) GameBoxManager::Ins->OnTranslationGameBox();
  else SceneManager::LoadScene(GameDefine::GameBox);
}
}  // namespace

void BackKey::Awake() {
  made_ = ++g_made;
  if (!button) button = GetComponent<Button>();
}

std::string BackKey::HomeOf(const std::string& scene) {
  if (IsHome(scene)) return {};
  const BuildList& list = Engine::Current().buildList;
  std::string game;
  for (const BuildEntry& b : list.entries())
    if (b.name == scene) game = b.game;
  if (game.empty() || game == "hub") return {};
  for (const BuildEntry& b : list.entries())
    if (b.game == game && IsHome(b.name)) return b.name;
  return {};
}

void BackKey::TakeThisFrame(Component* owner) {
  if (!owner) return;
  BackKeyTaken* mark = owner->GetComponent<BackKeyTaken>();
  if (!mark) mark = owner->gameObject()->AddComponent<BackKeyTaken>();
  mark->frame = Time::frameCount();
}

bool BackKey::Route() {
  // The ad manager's own back key (it quits at once) holds where it is switched on.
  if (AdsMgr::ins && AdsMgr::ins->isUpdateToQuit) return false;
  // So does a screen's own meaning of the key (the press was taken earlier in this frame).
  for (BackKeyTaken* t : FindObjectsOfType<BackKeyTaken>(false))
    if (t->frame == Time::frameCount()) {
      Debug::Log("BackKey: taken by " + t->gameObject()->name);
      return false;
    }

  // The quit dialog first: back again is "取消".
  if (QuitDialog* q = QuitDialog::Shown()) {
    q->Hide();
    return true;
  }

  // What the scene placed.
  BackKey* best = nullptr;
  for (BackKey* k : FindObjectsOfType<BackKey>(false)) {
    if (!k->isActiveAndEnabled() || !k->button || !k->button->IsInteractable()) continue;
    if (!best || k->order > best->order || (k->order == best->order && k->made_ > best->made_)) best = k;
  }
  if (best) {
    Debug::Log("BackKey: " + best->button->gameObject()->name);
    best->button->Press();
    return true;
  }

  // Shell panels and dialogs.
  for (PanelClose* p : FindObjectsOfType<PanelClose>(false)) {
    if (!p->isActiveAndEnabled()) continue;
    Debug::Log("BackKey: 关闭 " + (p->transform()->parent() ? p->transform()->parent()->gameObject()->name : p->gameObject()->name));
    p->Close();
    return true;
  }
  for (UserPrivacy* u : FindObjectsOfType<UserPrivacy>(false)) {
    if (!u->isActiveAndEnabled()) continue;
    // Refusing consent quits, so back on the consent dialog asks first, as on the hub.
    QuitDialog::Open();
    return true;
  }

  // The scene itself.
  const std::string scene = SceneManager::GetActiveScene().name;
  if (scene == GameDefine::GameBox || scene == "Start") {
    QuitDialog::Open();
    return true;
  }
  if (IsHome(scene)) {
    ToHub();
    return true;
  }
  std::string home = HomeOf(scene);
  if (!home.empty()) {
    Debug::Log("BackKey: 返回 " + home);
    SceneManager::LoadScene(home);
    return true;
  }
  Debug::Log("BackKey: nothing to go back to from \"" + scene + "\"");
  return false;
}
