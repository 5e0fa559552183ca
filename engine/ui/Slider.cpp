/*
 * Keeps a value inside its range, shows it through the anchors of the fill and the handle, and
 * turns a screen point back into a value. Pointer input runs from FromPointer through
 * SetNormalizedValue to SetValue, which clamps, stores and places before it raises the event.
 * LateUpdate places again every frame, so edits to the range or direction show as well.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The bounds are sorted because std::clamp needs lo <= hi and minValue may be the larger. NaN
  // and both infinities become the lower bound.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  last_ = value;
  seen_ = true;
  Place();
}

void Slider::SetValue(float v) {
  float before = value;
  bool had = seen_;
  SetValueWithoutNotify(v);
  // The first set raises the event even when the value stays the same.
  if (!had || value != before) onValueChanged.Invoke(value);
}

void Slider::Place() {
  float t = normalizedValue();
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  auto set = [&](RectTransform* r, float lo, float hi) {
    if (vertical) {
      r->anchorMin.y = lo;
      r->anchorMax.y = hi;
    } else {
      r->anchorMin.x = lo;
      r->anchorMax.x = hi;
    }
  };
  // For t = 0.25 the fill spans 0 to 0.25 and the handle sits at 0.25; reversed, the fill spans
  // 0.75 to 1 and the handle sits at 0.75. Anchors on the other axis are left alone.
  if (RectTransform* f = fillRect.get()) set(f, reverse ? 1 - t : 0, reverse ? 1 : t);
  if (RectTransform* h = handleRect.get()) set(h, reverse ? 1 - t : t, reverse ? 1 - t : t);
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  if (!seen_) {
    value = Clamp(value);
    last_ = value;
    seen_ = true;
  } else if (value != last_) {
    SetValue(value);  // a direct write to `value`
  }
  Place();
}

void Slider::FromPointer(Vector2 screen) {
  // The bar is the fill's parent when there is a fill, else the slider itself.
  RectTransform* bar = nullptr;
  if (RectTransform* f = fillRect.get()) bar = RectTransform::Of(f->parent());
  if (!bar) bar = RectTransform::Of(transform());
  Canvas* c = nullptr;
  for (Transform* t = bar; t && !c; t = t->parent())
    if (auto* k = t->gameObject()->GetComponent<Canvas>(); k && k->enabled()) c = k;
  if (!bar || !c) return;
  Ray ray = c->ScreenRay(screen);
  Vector3 n = bar->forward();
  float d = Vector3::Dot(ray.direction, n);
  // A ray parallel to the bar's plane has no crossing point, and the division below would blow up.
  if (std::fabs(d) < 1e-6f) return;
  Vector3 l = bar->InverseTransformPoint(ray.GetPoint(Vector3::Dot(bar->position() - ray.origin, n) / d));
  Rect r = bar->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  // For a bar with r.x = -100 and width 200, a hit at l.x = -50 gives 0.25, which the reversal
  // below turns into 0.75.
  float t = vertical ? (r.height > 0 ? (l.y - r.y) / r.height : 0) : (r.width > 0 ? (l.x - r.x) / r.width : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FromPointer(e.position);
}

}  // namespace engine
