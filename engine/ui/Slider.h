#pragma once
// A slider: a value between minValue and maxValue set by dragging along the bar (or pressing
// on it); fillRect stretches from the start to the value and handleRect sits at the value.
// Changes by the pointer, by SetValue or by writing `value` raise onValueChanged once.
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  Signal<float> onValueChanged;

  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;

  static void Reflect(Reflector<Slider>& r) {
    r.Base<Selectable>();
    r.Field("fillRect", &Slider::fillRect);
    r.Field("handleRect", &Slider::handleRect);
    r.Field("direction", &Slider::direction);
    r.Field("minValue", &Slider::minValue);
    r.Field("maxValue", &Slider::maxValue);
    r.Field("wholeNumbers", &Slider::wholeNumbers);
    r.Field("value", &Slider::value);
    r.Field("onValueChanged", &Slider::onValueChanged);
    r.Method("SetValue", &Slider::SetValue);
  }

 private:
  float Clamp(float v) const;
  void Place();
  void FromPointer(Vector2 screen);
  float last_ = 0;
  bool seen_ = false;
};

}  // namespace engine

GB_ENUM(engine::Slider::Direction, {"LeftToRight", engine::Slider::Direction::LeftToRight},
        {"RightToLeft", engine::Slider::Direction::RightToLeft}, {"BottomToTop", engine::Slider::Direction::BottomToTop},
        {"TopToBottom", engine::Slider::Direction::TopToBottom})
