#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//   anchorMin/anchorMax  normalised corners in the parent rect that the element is tied to
//   pivot                normalised point of the element that anchoredPosition places
//   anchoredPosition     offset of the pivot from the anchor reference point
//   sizeDelta            size beyond the distance between the anchors
// The layout writes localPosition from these values (the root canvas places itself on the
// screen), so world positions of UI elements are meaningful: on a screen-space overlay canvas a
// world position is a virtual-screen pixel. A script that moves a laid-out element through its
// Transform (SetPosition, localPosition) moves its anchoredPosition by the same amount.
#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  bool isRectTransform() const override { return true; }

  // The element's rectangle in its own local space (origin at the pivot).
  Rect rect() const;
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vector2 offsetMax() const { return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)}; }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Stretches to fill the parent with the given margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // World-space corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The element's world-space centre.
  Vector3 worldCenter() const;

  // Brings localPosition up to date with the layout fields, for this element and its
  // ancestors. The UI service runs it every frame; call it after changing anchors when the
  // world position is needed in the same frame.
  void SyncLayout();
  // Sync of this element only, assuming its parent is up to date.
  void SyncSelf();
  // Set by a root canvas: the rectangle that the canvas gives this transform.
  void SetCanvasDriven(Canvas* c);
  Canvas* canvasDriven() const;
  // The parent's rectangle (a zero rect at the root without a canvas).
  Rect parentRect() const;

  void Awake() override { SyncLayout(); }

  static void Reflect(Reflector<RectTransform>& r) {
    r.Field("anchorMin", &RectTransform::anchorMin);
    r.Field("anchorMax", &RectTransform::anchorMax);
    r.Field("pivot", &RectTransform::pivot);
    r.Field("anchoredPosition", &RectTransform::anchoredPosition);
    r.Field("sizeDelta", &RectTransform::sizeDelta);
  }

 private:
  friend class Canvas;
  Ref<Canvas> canvas_;
  bool synced_ = false;
  Vector3 lastLocal_;
};

}  // namespace engine
