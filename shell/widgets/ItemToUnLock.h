#pragma once
// A locked picture with a lock button: a press unlocks it half a second later (scaled time) and
// stores 1 under ItemName, so it shows unlocked from then on, also in later runs.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

class ItemToUnLock : public engine::Component {
 public:
  std::string ItemName;  // the stored key of the item
  engine::Ref<engine::Image> Itemimg;
  engine::Ref<engine::Image> Lockimg;
  engine::Ref<engine::Button> LockBtn;

  void Awake() override;
  void Start() override;
  void Update() override;
  void ToUnlock();

  static void Reflect(engine::Reflector<ItemToUnLock>& r) {
    r.Field("ItemName", &ItemToUnLock::ItemName);
    r.Field("Itemimg", &ItemToUnLock::Itemimg);
    r.Field("Lockimg", &ItemToUnLock::Lockimg);
    r.Field("LockBtn", &ItemToUnLock::LockBtn);
    r.Method("ToUnlock", &ItemToUnLock::ToUnlock);
  }

 private:
  void ShowUnlocked();
};
