#include "engine/ui/RectTransform.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetCanvasDriven(Canvas* c) { canvas_ = c; }
Canvas* RectTransform::canvasDriven() const { return canvas_.get(); }

Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  if (Canvas* c = canvas_.get(); c && c->enabled() && c->renderMode != RenderMode::WorldSpace && c->isTopCanvas()) {
    float s = c->scaleFactor();
    float w = (float)Screen::width() / s, h = (float)Screen::height() / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
  }
  Rect pr = parentRect();
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vector2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = parentRect();
  if (axis == Axis::Horizontal) sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  else sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

void RectTransform::SyncSelf() {
  if (Canvas* c = canvas_.get(); c && c->enabled() && c->isTopCanvas()) {
    c->UpdateRoot();
    lastLocal_ = localPosition;
    synced_ = true;
    return;
  }
  // A script that moved the element through its Transform since the last sync moved its
  // anchored position.
  if (synced_) {
    anchoredPosition.x += localPosition.x - lastLocal_.x;
    anchoredPosition.y += localPosition.y - lastLocal_.y;
  }
  Rect pr = parentRect();
  Vector2 ref{pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
              pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  localPosition.x = ref.x + anchoredPosition.x;
  localPosition.y = ref.y + anchoredPosition.y;
  lastLocal_ = localPosition;
  synced_ = true;
}

void RectTransform::SyncLayout() {
  // Ancestors first: the parent's rect and placement feed this one.
  Transform* chain[64];
  int n = 0;
  for (Transform* t = this; t && n < 64; t = t->parent())
    if (t->isRectTransform()) chain[n++] = t;
  for (int i = n - 1; i >= 0; --i) static_cast<RectTransform*>(chain[i])->SyncSelf();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const_cast<RectTransform*>(this)->SyncLayout();
  Rect r = rect();
  Matrix4x4 m = localToWorldMatrix();
  corners[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
  corners[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
  corners[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
  corners[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

Vector3 RectTransform::worldCenter() const {
  Vector3 c[4];
  GetWorldCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

}  // namespace engine
