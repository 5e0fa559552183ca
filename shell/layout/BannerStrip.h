#pragma once
// Keeps the banner's strip at the bottom of the screen free of controls. Placed on a canvas (or on
// a panel whose controls sit at its bottom edge), it raises each child anchored to the bottom edge
// that holds a control (a button, a toggle, an input field) and reaches into the strip, until the
// child's lower edge is `AdArea::kBannerClear` screen pixels above the screen's bottom. The lift is
// worked out in screen pixels from the child's authored place, so it holds on every screen shape
// and scale, and is worked out again when the screen changes size.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

class BannerStrip : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;
  // Lifts the children now (the frame's layout is brought up to date first).
  void Apply();
  // The strip in virtual-screen pixels: the whole width, from the bottom edge to where controls may start.
  static engine::Rect Strip();

  static void Reflect(engine::Reflector<BannerStrip>&) {}

 private:
  struct Lifted {
    engine::Ref<engine::RectTransform> rt;
    engine::Vector2 authored;
  };
  float CanvasScale() const;
  std::vector<Lifted> lifted_;
  int screenW_ = 0, screenH_ = 0;
  float scale_ = 0;
};
