/*
 * Computes a UI element's rectangle from its anchors, pivot and size, and turns its anchored
 * position into localPosition. Reads go through rect(), which refreshes the ancestors before this
 * element's cache; placing goes through SyncLayout or SyncSelf and ends in SyncSlow when an input
 * changed. Both rest on version numbers: a child remembers which version of the parent rectangle
 * it used, so parents must be up to date before their children.
 */
#include "engine/ui/RectTransform.h"

#include <cassert>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetCanvasDriven(Canvas* c) {
  canvas_ = c;
  canvasRoot_ = c != nullptr;
}
Canvas* RectTransform::canvasDriven() const { return canvas_.get(); }

namespace {
// One counter for all elements, incremented before use, so each new rectangle gets its own number
// and 0 is left for never computed.
std::uint64_t g_rectVersions = 0;
bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }
}  // namespace

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = Of(parent())) return p->rect();
  return {};
}

Canvas* RectTransform::DrivingCanvas() const {
  if (!canvasRoot_) return nullptr;
  Canvas* c = canvas_.get();
  if (c && c->enabled() && c->renderMode != RenderMode::WorldSpace && c->isTopCanvas()) return c;
  return nullptr;
}

void RectTransform::Refresh(const RectTransform* p) const {
  if (Canvas* c = DrivingCanvas()) {
    // The screen in canvas units, centred on the origin: 1920 by 1080 at scale 2 gives {-480,
    // -270, 960, 540}.
    float s = c->scaleFactor();
    float w = (float)Screen::width() / s, h = (float)Screen::height() / s;
    Rect r{-w * 0.5f, -h * 0.5f, w, h};
    rectDriven_ = true;
    rectValid_ = true;
    if (!Same(r, rect_)) {
      rect_ = r;
      rectVersion_ = ++g_rectVersions;
    }
    return;
  }
  RectInputs in{anchorMin, anchorMax, pivot, sizeDelta};
  std::uint64_t pv = p ? p->rectVersion_ : 0;
  if (rectValid_ && !rectDriven_ && p == rectParent_ && pv == rectParentVersion_ && in == rectIn_) return;
  Rect pr = p ? p->rect_ : Rect{};
  // The anchors span a share of the parent and sizeDelta adds to it: parent width 800, anchors
  // 0.25 to 0.75 and sizeDelta 20 give 420, and pivot 0.5 puts the left edge at -210.
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  Rect r{-pivot.x * w, -pivot.y * h, w, h};
  rectIn_ = in;
  rectParent_ = p;
  rectParentVersion_ = pv;
  rectValid_ = true;
  rectDriven_ = false;
  // Inputs that change without changing the result keep the old version, so the children's caches
  // stay valid.
  if (!Same(r, rect_) || rectVersion_ == 0) {
    rect_ = r;
    rectVersion_ = ++g_rectVersions;
  }
}

Rect RectTransform::rect() const {
  // The ancestors first (each only compares its inputs when nothing changed).
  const RectTransform* p = Of(parent());
  if (p) p->rect();
  Refresh(p);
  return rect_;
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Moves the lower-left corner and holds the upper-right one: with size 100, pivot 0.5 and
  // position 0, going from -50 to -30 gives size 80 and position 10, and the other corner stays at
  // 50.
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
  const RectTransform* p = Of(parent());
  if (p) p->rect();
  SyncFrom(p);
}

static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12, "the sync compares the fields as bytes");

// The sync found something changed: the element is laid out again and what it read is kept.
void RectTransform::SyncChanged(const RectTransform* p) {
  SyncSlow(p);
  // The five layout fields are contiguous (checked here, once per sync that changed something).
  assert(reinterpret_cast<const char*>(&sizeDelta) - reinterpret_cast<const char*>(&anchorMin) == 32);
  // Recorded after SyncSlow, which may itself write anchoredPosition, localPosition and the
  // version; an earlier copy would look changed at the next sync.
  std::memcpy(sync_.fields, &anchorMin, 40);
  std::memcpy(sync_.local, &localPosition, 8);
  sync_.parent = p;
  sync_.parentVersion = p ? p->rectVersion_ : 0;
  sync_.version = rectVersion_;
}

void RectTransform::SyncSlow(const RectTransform* p) {
  if (Canvas* c = canvasRoot_ ? canvas_.get() : nullptr; c && c->enabled() && c->isTopCanvas()) {
    c->UpdateRoot();
    lastLocal_ = localPosition;
    synced_ = true;
    Refresh(p);
    return;
  }
  Refresh(p);  // rectIn_ now holds the current layout fields
  // A script that moved the element through its Transform since the last sync moved its
  // anchored position.
  bool moved = synced_ && (localPosition.x != lastLocal_.x || localPosition.y != lastLocal_.y);
  // The move is folded into anchoredPosition before placing, otherwise the assignment below would
  // put the element back.
  if (moved) {
    anchoredPosition.x += localPosition.x - lastLocal_.x;
    anchoredPosition.y += localPosition.y - lastLocal_.y;
  } else if (synced_ && placed_.parent == p && placed_.parentVersion == (p ? p->rectVersion_ : 0) &&
             placed_.anchoredPosition == anchoredPosition && placed_.rect == rectIn_) {
    return;  // nothing that places it changed
  }
  Rect pr = p ? p->rect_ : Rect{};
  // The reference point lies between the anchors at the pivot's share: in a parent from -400 to
  // 400 with both anchors at 1 it is 400, and anchoredPosition -20 then gives 380.
  Vector2 ref{pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
              pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  localPosition.x = ref.x + anchoredPosition.x;
  localPosition.y = ref.y + anchoredPosition.y;
  lastLocal_ = localPosition;
  synced_ = true;
  placed_ = {rectIn_, anchoredPosition, p, p ? p->rectVersion_ : 0};
}

void RectTransform::SyncLayout() {
  // Ancestors first: the parent's rect and placement feed this one.
  RectTransform* chain[64];
  int n = 0;
  for (Transform* t = this; t && n < 64; t = t->parent())
    if (t->isRectTransform()) chain[n++] = static_cast<RectTransform*>(t);
  // The chain was filled from this element upwards, so running it backwards starts at the topmost
  // one.
  for (int i = n - 1; i >= 0; --i) chain[i]->SyncFrom(Of(chain[i]->parent()));
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  // localToWorldMatrix depends on localPosition, so the layout has to be written first, even from
  // this const method.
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
