/*
 * Creates the quit dialog on demand and then reuses it by toggling its object's active state. Open
 * relies on Awake having set ins during Instantiate, and Start connects the two card buttons to
 * Confirm and Hide.
 */
#include "shell/back/QuitDialog.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/ui/Selectable.h"
#include "shell/hub/GameBoxManager.h"

using namespace engine;

Ref<QuitDialog> QuitDialog::ins;

QuitDialog* QuitDialog::Open() {
  if (!ins) {
    Prefab p = Resources::LoadPrefab("Hub/QuitDialog");
    if (!p) {
      Debug::LogError("QuitDialog: no template \"Hub/QuitDialog\"");
      return nullptr;
    }
    GameObject* go = Instantiate(p, GameBoxManager::Ins ? GameBoxManager::Ins->transform() : nullptr);
    if (!go) return nullptr;
    // Without the hub manager as parent, the dialog needs its own protection from being destroyed
    // on a scene load.
    if (!GameBoxManager::Ins) Object::DontDestroyOnLoad(go);
    if (!go->GetComponent<QuitDialog>()) {
      Debug::LogError("QuitDialog: the template \"Hub/QuitDialog\" has no QuitDialog component");
      return nullptr;
    }
  }
  Debug::Log("QuitDialog: 确定要退出游戏吗？");
  ins->gameObject()->SetActive(true);
  return ins.get();
}

// Checks activeInHierarchy, so a dialog under an inactive parent also counts as not shown.
QuitDialog* QuitDialog::Shown() { return ins && ins->gameObject()->activeInHierarchy() ? ins.get() : nullptr; }

void QuitDialog::Awake() { ins = this; }

void QuitDialog::OnDestroy() {
  // Only the current instance clears ins, so destroying another copy leaves it intact.
  if (ins.get() == this) ins = nullptr;
}

void QuitDialog::Start() {
  auto bind = [this](const char* path, void (QuitDialog::*fn)()) {
    Transform* t = transform()->Find(path);
    Button* b = t ? t->gameObject()->GetComponent<Button>() : nullptr;
    // A missing button only logs a warning, and the other one is still bound.
    if (b) b->onClick.AddListener([this, fn] { (this->*fn)(); });
    else Debug::LogWarning(std::string("QuitDialog: no button \"") + path + "\"");
  };
  bind("Card/Quit", &QuitDialog::Confirm);
  bind("Card/Cancel", &QuitDialog::Hide);
}

void QuitDialog::Confirm() {
  Debug::Log("QuitDialog: 退出");
  Application::Quit();
}

void QuitDialog::Hide() { gameObject()->SetActive(false); }
