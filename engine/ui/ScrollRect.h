/*
 * Couples a pointer-driven value bar with a content pane so that either can move the other. The
 * pane listens to its bars' onValueChanged and writes their size and value back through the setter
 * that does not notify, which keeps a change from echoing between them. Pointer events change the
 * state at once; each LateUpdate then does the work that needs a frame, such as placing the
 * handle, springing back and gliding.
 */
#pragma once
// Scrolling. A Scrollbar is a value 0..1 with a handle of relative `size` that the pointer
// drags. A ScrollRect moves its `content` inside its `viewport` (its own rect by default) by
// dragging and by the wheel; Clamped and Elastic keep the content covering the viewport.
// verticalNormalizedPosition is 1 at the top and 0 at the bottom.
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Ref<RectTransform> handleRect;
  Direction direction = Direction::BottomToTop;
  float value = 0;
  // Share of the track that the handle covers. On a bar attached to a ScrollRect it is overwritten
  // by UpdateBars with the visible share of the content.
  float size = 0.2f;
  // Counts the positions with both ends included: 3 allows 0, 0.5 and 1, while 0 or 1 leaves the
  // value continuous.
  int numberOfSteps = 0;
  Signal<float> onValueChanged;

  void SetValue(float v);
  // Meant for mirroring a state into the bar, as ScrollRect does: it clamps and snaps like
  // SetValue but runs no listener.
  void SetValueWithoutNotify(float v);
  void LateUpdate() override;  // places the handle
  void OnPointerDown(PointerEventData& e) override;
  // Without a threshold the handle can follow the pointer from the first small movement.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  static void Reflect(Reflector<Scrollbar>& r) {
    r.Base<Selectable>();
    r.Field("handleRect", &Scrollbar::handleRect);
    r.Field("direction", &Scrollbar::direction);
    r.Field("value", &Scrollbar::value);
    r.Field("size", &Scrollbar::size);
    r.Field("numberOfSteps", &Scrollbar::numberOfSteps);
    r.Field("onValueChanged", &Scrollbar::onValueChanged);
  }

 private:
  void ValueFromPointer(Vector2 screen);
  // The value as last stored by a setter, or -1 before that; LateUpdate then adopts the starting
  // value, clamped, without raising an event.
  float lastValue_ = -1;
  // From the handle's centre to the grab point, in the handle's local units; zero after a press on
  // the track.
  Vector2 grabOffset_;
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  // Share of the speed left after one second of gliding, so 0.135 keeps 13.5 percent; 1 would not
  // slow down.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 40;  // canvas units per wheel step
  Ref<Scrollbar> verticalScrollbar;
  Ref<Scrollbar> horizontalScrollbar;
  Signal<Vector2> onValueChanged;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  // Units per second, measured by OnDrag and spent by LateUpdate, which treats a speed of 1 or
  // less as standing still.
  Vector2 velocity;
  void StopMovement() { velocity = {}; }
  bool isDragging() const { return dragging_; }

  void Start() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& e) override { velocity = {}; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  static void Reflect(Reflector<ScrollRect>& r) {
    r.Field("content", &ScrollRect::content);
    r.Field("viewport", &ScrollRect::viewport);
    r.Field("horizontal", &ScrollRect::horizontal);
    r.Field("vertical", &ScrollRect::vertical);
    r.Field("movementType", &ScrollRect::movementType);
    r.Field("elasticity", &ScrollRect::elasticity);
    r.Field("inertia", &ScrollRect::inertia);
    r.Field("decelerationRate", &ScrollRect::decelerationRate);
    r.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    r.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    r.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    r.Field("onValueChanged", &ScrollRect::onValueChanged);
    r.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  }

 private:
  RectTransform* viewRect() const;
  // The content's overflow beyond the viewport (canvas units), per axis.
  Vector2 Offset(Vector2 delta) const;
  void UpdateBars();
  // The scroll position along one axis (0: horizontal, 1: vertical), 0..1.
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float n);
  bool dragging_ = false;
  // The content's anchoredPosition and the press point in view units, both taken in OnBeginDrag
  // and valid while dragging_ is set.
  Vector2 dragStartContent_;
  Vector2 dragStartPointer_;
  Vector2 lastPosition_{1e9f, 1e9f};
  int barListenerV_ = 0, barListenerH_ = 0;
  bool updatingBars_ = false;
};

}  // namespace engine

// Pairs each direction with its text name; a direction added to the enum has no name here until it
// is listed.
GB_ENUM(engine::Scrollbar::Direction, {"LeftToRight", engine::Scrollbar::Direction::LeftToRight},
        {"RightToLeft", engine::Scrollbar::Direction::RightToLeft}, {"BottomToTop", engine::Scrollbar::Direction::BottomToTop},
        {"TopToBottom", engine::Scrollbar::Direction::TopToBottom})
GB_ENUM(engine::ScrollRect::MovementType, {"Unrestricted", engine::ScrollRect::MovementType::Unrestricted},
        {"Elastic", engine::ScrollRect::MovementType::Elastic}, {"Clamped", engine::ScrollRect::MovementType::Clamped})
