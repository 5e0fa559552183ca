/*
 * Unlocks a picture after a delayed button press or from the stored value, which Update polls;
 * both ways end in ShowUnlocked, which may run every frame since repeating it sets the same state.
 */
#include "shell/widgets/ItemToUnLock.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

void ItemToUnLock::Awake() {
  if (Itemimg) Itemimg->raycastTarget = false;
}

void ItemToUnLock::Start() {
  if (ItemName.empty()) Debug::LogWarning("ItemToUnLock: \"" + gameObject()->name + "\" has no ItemName");
  if (LockBtn) LockBtn->onClick.AddListener([this] { InvokeFn([this] { ToUnlock(); }, 0.5f, "ToUnlock"); });
  else Debug::LogWarning("ItemToUnLock: \"" + gameObject()->name + "\" has no LockBtn");
}

void ItemToUnLock::Update() {
  if (!ItemName.empty() && PlayerPrefs::GetInt(ItemName, 0) == 1) ShowUnlocked();
}

void ItemToUnLock::ToUnlock() {
  // Without a name nothing is stored, so the unlocking is not remembered.
  if (!ItemName.empty()) PlayerPrefs::SetInt(ItemName, 1);
  ShowUnlocked();
}

void ItemToUnLock::ShowUnlocked() {
  if (Itemimg) Itemimg->raycastTarget = true;
  if (Lockimg) Lockimg->gameObject()->SetActive(false);
}
