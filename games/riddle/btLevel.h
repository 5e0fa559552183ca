#pragma once
// One level button of the home screen's list: shows index + 1 and a locked or unlocked look;
// a click on an unlocked button opens that level in the gameplay scene.
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class btLevel : public engine::Component {
 public:
  engine::Ref<engine::Button> btChoiceLevel;
  engine::Ref<engine::Text> txtnumLevel;
  engine::Ref<engine::GameObject> imLock;
  engine::Ref<engine::GameObject> imUnlock;
  bool isUnlock = true;
  int numberLevel = 0;

  void Start() override;
  // Stores the index, shows index + 1 and applies the lock rule: locked when n >= 1 and n > levelWin.
  void SetInforbtLevel(int _numberLevel, int _maxLevelWin);
  void ClickLevel();

  static void Reflect(engine::Reflector<btLevel>& r) {
    r.Field("btChoiceLevel", &btLevel::btChoiceLevel);
    r.Field("txtnumLevel", &btLevel::txtnumLevel);
    r.Field("imLock", &btLevel::imLock);
    r.Field("imUnlock", &btLevel::imUnlock);
    r.Field("isUnlock", &btLevel::isUnlock);
    r.Field("numberLevel", &btLevel::numberLevel);
    r.Method("ClickLevel", &btLevel::ClickLevel);
  }
};
