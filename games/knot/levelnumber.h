#pragma once
// The level label: "关卡 " followed by the level number (scene number - 126).
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace GameKnot {

class levelnumber : public engine::Component {
 public:
  engine::Ref<engine::Text> level;
  int levelnum = 0;

  void Start() override;

  static void Reflect(engine::Reflector<levelnumber>& r) {
    r.Field("level", &levelnumber::level);
    r.Field("levelnum", &levelnumber::levelnum);
  }
};

}  // namespace GameKnot
