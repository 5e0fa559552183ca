#pragma once
// A close control of a panel: its button hides the panel (its `target`, or its parent).
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

class PanelClose : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void Start() override;
  void Close();
  static void Reflect(engine::Reflector<PanelClose>& r) {
    r.Field("target", &PanelClose::target);
    r.Method("Close", &PanelClose::Close);
  }
};
