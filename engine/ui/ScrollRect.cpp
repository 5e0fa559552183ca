/*
 * Turns pointer and wheel input into scrollbar values and content movement. Measurements are made
 * in the view's local space: screen points are projected onto an element's plane, and the
 * content's world corners are brought back into the view. MoveContent applies a move and syncs the
 * layout, Offset tells what correction is then needed, and UpdateBars copies the position to the
 * bars. Drag and wheel events act at once, while LateUpdate runs the spring and the glide between
 * drags and places the scrollbar handle.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The local point of `rt` under a virtual-screen point, through its canvas.
bool ScreenToLocal(RectTransform* rt, Vector2 screen, Vector2& out) {
  // Takes the nearest enabled canvas at or above rt; without one there is no ray, and out is left
  // as it was.
  Canvas* c = nullptr;
  for (Transform* t = rt; t && !c; t = t->parent())
    if (auto* k = t->gameObject()->GetComponent<Canvas>(); k && k->enabled()) c = k;
  if (!c) return false;
  Ray ray = c->ScreenRay(screen);
  Vector3 n = rt->forward();
  // The ray is met with the plane through rt's position across its forward axis. A ray nearly
  // parallel to it has no usable crossing, and the division by d would blow up.
  float d = Vector3::Dot(ray.direction, n);
  if (std::fabs(d) < 1e-6f) return false;
  float t = Vector3::Dot(rt->position() - ray.origin, n) / d;
  Vector3 l = rt->InverseTransformPoint(ray.GetPoint(t));
  out = {l.x, l.y};
  return true;
}

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows ever more slowly and stays below viewSize: 100 past the edge of a view of 200 gives
  // about 43.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
void Scrollbar::SetValueWithoutNotify(float v) {
  v = Mathf::Clamp01(v);
  // With 5 steps the allowed values are 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes 0.5. The test
  // also keeps a single step from dividing by zero.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  value = v;
  lastValue_ = v;
}

void Scrollbar::SetValue(float v) {
  float before = value;
  SetValueWithoutNotify(v);
  if (value != before) onValueChanged.Invoke(value);
}

void Scrollbar::LateUpdate() {
  Selectable::LateUpdate();
  // A direct write to `value` is clamped and announced once.
  if (lastValue_ >= 0 && value != lastValue_) SetValue(value);
  else if (lastValue_ < 0) lastValue_ = value = Mathf::Clamp01(value);
  RectTransform* h = handleRect.get();
  if (!h) return;
  float s = Mathf::Clamp01(size);
  float v = Mathf::Clamp01(value);
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // The handle travels over the part of the track it does not fill: value 0.5 with size 0.2 puts
  // it from 0.4 to 0.6. Reversed directions mirror the value first.
  float lo = (reverse ? 1 - v : v) * (1 - s);
  if (direction == Direction::BottomToTop || direction == Direction::TopToBottom) {
    h->anchorMin = {0, lo};
    h->anchorMax = {1, lo + s};
  } else {
    h->anchorMin = {lo, 0};
    h->anchorMax = {lo + s, 1};
  }
}

void Scrollbar::ValueFromPointer(Vector2 screen) {
  auto* rt = RectTransform::Of(transform());
  Vector2 local;
  if (!rt || !ScreenToLocal(rt, screen, local)) return;
  Rect r = rt->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float len = vertical ? r.height : r.width;
  float span = len * Mathf::Clamp01(size);
  // Where the handle's centre belongs, measured from the track's lower or left edge.
  float pos = (vertical ? local.y - r.y : local.x - r.x) - (vertical ? grabOffset_.y : grabOffset_.x);
  float free = len - span;
  // The centre stays half a span away from either end: on a track of 200 with size 0.2, position
  // 100 gives (100 - 20) / 160 = 0.5. A handle that fills the track has no room to move.
  float v = free > 0 ? (pos - span / 2) / free : 0;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) v = 1 - v;
  SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Cleared first, so that a press on the track centres the handle on the pointer.
  grabOffset_ = {};
  RectTransform* h = handleRect.get();
  Vector2 local;
  if (h && ScreenToLocal(h, e.position, local) && h->rect().Contains(local)) {
    // Grabbing the handle keeps the grab point under the pointer.
    Rect hr = h->rect();
    grabOffset_ = local - hr.center();
    return;
  }
  ValueFromPointer(e.position);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  ValueFromPointer(e.position);
}

// ---------------------------------------------------------------------------------------------
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(transform());
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  // How far the content (moved by `delta`, view units) leaves the viewport uncovered.
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return {};
  c->SyncLayout();
  Rect vr = v->rect();
  Vector3 w[4];
  c->GetWorldCorners(w);
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (auto& p : w) {
    Vector3 l = v->InverseTransformPoint(p);
    lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
    hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
  }
  lo += delta;
  hi += delta;
  Vector2 off;
  auto axis = [](float cmin, float cmax, float vmin, float vmax) {
    float o = 0;
    if (cmax - cmin <= vmax - vmin) {
      // Smaller than the view: keep its top (or left) edge at the view's.
      return 0.f;
    }
    // The result is the move that closes the gap: for a view 0 to 100 and content 10 to 310 it is
    // -10. Content larger than the view can leave a gap on one side at most.
    if (cmin > vmin) o = vmin - cmin;
    if (cmax < vmax) o = vmax - cmax;
    return o;
  };
  if (horizontal) off.x = axis(lo.x, hi.x, vr.xMin(), vr.xMax());
  if (vertical) {
    float h = hi.y - lo.y;
    if (h <= vr.height) off.y = vr.yMax() - hi.y;  // short content sits at the top
    else off.y = axis(lo.y, hi.y, vr.yMin(), vr.yMax());
  }
  return off;
}

static void MoveContent(RectTransform* view, RectTransform* c, Vector2 viewDelta) {
  // Converts a move in the view's local units into the content's anchored position.
  Transform* p = c->parent();
  // Transformed as a vector, since a move must pick up rotation and scale but no translation. It
  // ends in the parent's space, where anchoredPosition is expressed.
  Vector3 wd = view->localToWorldMatrix().MultiplyVector({viewDelta.x, viewDelta.y, 0});
  Vector3 pd = p ? p->worldToLocalMatrix().MultiplyVector(wd) : wd;
  c->anchoredPosition += Vector2{pd.x, pd.y};
  c->SyncLayout();
}

// The content's extent along one axis (0: x, 1: y) in the view's space.
static void ContentSpan(RectTransform* view, RectTransform* content, int axis, float& lo, float& hi) {
  Vector3 w[4];
  content->GetWorldCorners(w);
  lo = 1e30f;
  hi = -1e30f;
  for (auto& p : w) {
    Vector3 q = view->InverseTransformPoint(p);
    float v = axis == 0 ? q.x : q.y;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

float ScrollRect::NormalizedPosition(int axis) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return 0;
  float lo, hi;
  ContentSpan(v, c, axis, lo, hi);
  Rect vr = v->rect();
  float viewMin = axis == 0 ? vr.xMin() : vr.yMin();
  float free = (hi - lo) - (axis == 0 ? vr.width : vr.height);
  if (free <= 0) return viewMin > lo ? 1.f : 0.f;
  // A view from 0 to 100 over content from -150 to 250 gives 150 / 300 = 0.5. The result is not
  // clamped, so content pulled past an edge reads below 0 or above 1.
  return (viewMin - lo) / free;
}

void ScrollRect::SetNormalizedPosition(int axis, float n) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return;
  float lo, hi;
  ContentSpan(v, c, axis, lo, hi);
  Rect vr = v->rect();
  float free = (hi - lo) - (axis == 0 ? vr.width : vr.height);
  if (free <= 0) return;
  // The inverse of NormalizedPosition: n = 1 with 300 to spare puts the content's lower edge 300
  // below the view's, which lines up the upper edges.
  float target = (axis == 0 ? vr.xMin() : vr.yMin()) - Mathf::Clamp01(n) * free;
  MoveContent(v, c, axis == 0 ? Vector2{target - lo, 0} : Vector2{0, target - lo});
  // Speed left from a glide would carry the content away from the requested place.
  velocity = {};
  UpdateBars();
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float n) { SetNormalizedPosition(1, n); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float n) { SetNormalizedPosition(0, n); }

void ScrollRect::Start() {
  // Only bars assigned by now can scroll the content. The flag makes the listeners ignore events
  // raised while UpdateBars is writing, so the content does not answer its own update.
  if (Scrollbar* b = verticalScrollbar.get())
    barListenerV_ = b->onValueChanged.AddListener([this](float v) {
      if (!updatingBars_) SetVerticalNormalizedPosition(v);
    });
  if (Scrollbar* b = horizontalScrollbar.get())
    barListenerH_ = b->onValueChanged.AddListener([this](float v) {
      if (!updatingBars_) SetHorizontalNormalizedPosition(v);
    });
}

void ScrollRect::UpdateBars() {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return;
  updatingBars_ = true;
  Rect vr = v->rect(), cr = c->rect();
  if (Scrollbar* b = verticalScrollbar.get()) {
    // The handle shows the visible share: a view of 200 over content of 800 gives 0.25.
    b->size = cr.height > 0 ? Mathf::Clamp01(vr.height / cr.height) : 1;
    b->SetValueWithoutNotify(verticalNormalizedPosition());
  }
  if (Scrollbar* b = horizontalScrollbar.get()) {
    b->size = cr.width > 0 ? Mathf::Clamp01(vr.width / cr.width) : 1;
    b->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  updatingBars_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c || !isActiveAndEnabled()) return;
  // From the press point, so that the content stays under the finger once the drag threshold
  // is passed.
  if (!ScreenToLocal(v, e.pressPosition, dragStartPointer_)) return;
  dragStartContent_ = c->anchoredPosition;
  dragging_ = true;
  velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!dragging_ || !v || !c) return;
  Vector2 local;
  if (!ScreenToLocal(v, e.position, local)) return;
  Vector2 pointerDelta = local - dragStartPointer_;  // since the drag began, view units
  if (!horizontal) pointerDelta.x = 0;
  if (!vertical) pointerDelta.y = 0;
  Vector2 before = c->anchoredPosition;
  // Each event starts again from where the content was when the drag began and applies the whole
  // pointer move, so edge corrections of earlier events do not pile up.
  c->anchoredPosition = dragStartContent_;
  c->SyncLayout();
  MoveContent(v, c, pointerDelta);
  if (movementType != MovementType::Unrestricted) {
    Vector2 off = Offset({});
    if (off.x != 0 || off.y != 0) {
      Rect vr = v->rect();
      // Clamped takes back the whole overhang. Elastic takes back less: with 100 uncovered in a
      // view of 200, fix is about 57 and 43 stays visible.
      Vector2 fix = off;
      if (movementType == MovementType::Elastic) {
        // The part beyond the edge follows the pointer less and less.
        if (off.x != 0) fix.x -= RubberDelta(off.x, vr.width);
        if (off.y != 0) fix.y -= RubberDelta(off.y, vr.height);
      }
      MoveContent(v, c, fix);
    }
  }
  float dt = Engine::Current().time.unscaledDeltaTime;
  // Smooths the speed that the glide will start from: with dt 0.02 the new sample gets a weight of
  // 0.2. The test avoids a division by zero.
  if (dt > 0) velocity = Vector2::Lerp(velocity, (c->anchoredPosition - before) / dt, dt * 10);
  UpdateBars();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& e) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c || !isActiveAndEnabled()) return;
  Vector2 d = e.scrollDelta;
  d.y *= -1;  // the wheel rolled up shows what is above
  // A one-axis view follows the stronger component, so a sideways wheel also scrolls a vertical
  // list: (3, 1) becomes (0, 3).
  if (vertical && !horizontal) {
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  MoveContent(v, c, d * scrollSensitivity);
  // Elastic content may stay past the edge here, since LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) MoveContent(v, c, Offset({}));
  UpdateBars();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return;
  float dt = Engine::Current().time.unscaledDeltaTime;
  Vector2 before = normalizedPosition();
  if (!dragging_ && dt > 0) {
    Vector2 off = movementType == MovementType::Unrestricted ? Vector2{} : Offset({});
    Vector2 move;
    for (int axis = 0; axis < 2; ++axis) {
      float& vel = axis == 0 ? velocity.x : velocity.y;
      float o = axis == 0 ? off.x : off.y;
      float& m = axis == 0 ? move.x : move.y;
      if (movementType == MovementType::Elastic && o != 0) {
        // Springs back over about `elasticity` seconds.
        float k = 1 - std::exp(-dt / std::max(elasticity, 0.01f) * 3);
        m = o * k;
        vel = 0;
      } else if (inertia && std::fabs(vel) > 1) {
        vel *= std::pow(decelerationRate, dt);
        m = vel * dt;
      } else {
        vel = 0;
      }
    }
    if (!horizontal) move.x = 0;
    if (!vertical) move.y = 0;
    if (move.x != 0 || move.y != 0) {
      MoveContent(v, c, move);
      if (movementType == MovementType::Clamped) {
        // The glide may have run past the edge; the content is put back and the speed dropped on
        // both axes.
        Vector2 o2 = Offset({});
        if (o2.x != 0 || o2.y != 0) {
          MoveContent(v, c, o2);
          velocity = {};
        }
      }
    }
  }
  UpdateBars();
  Vector2 after = normalizedPosition();
  // Compares positions within this call only, so moves that OnDrag or OnScroll already announced
  // are not announced again. The tolerance hides rounding noise.
  if (std::fabs(after.x - before.x) > 1e-5f || std::fabs(after.y - before.y) > 1e-5f) onValueChanged.Invoke(after);
}

}  // namespace engine
