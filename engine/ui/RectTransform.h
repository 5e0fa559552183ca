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
//
// The rectangle is cached with the values it was computed from (the layout fields, the parent and
// the parent's rectangle version); it is computed again only when one of them changed, and a
// changed rectangle takes a new version, so the subtree below recomputes in turn. The fields stay
// plain members that scripts, tweens, animator curves and content write directly: the check
// catches every such write, since it compares the values themselves.
#include <cstdint>
#include <cstring>

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class Text;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  bool isRectTransform() const override { return true; }
  // `t` as a RectTransform, or null (no dynamic cast: transforms know their kind).
  static RectTransform* Of(Transform* t) { return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr; }
  static const RectTransform* Of(const Transform* t) {
    return t && t->isRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
  }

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
  // Sync of this element only, assuming its parent is up to date. Does nothing when neither the
  // layout fields, the local position nor the parent's rectangle changed since the last sync.
  void SyncSelf();
  // The same, given that `parent` (this element's parent RectTransform, or null) is up to date:
  // the UI service's layout pass, which goes from the roots down.
  void SyncFrom(const RectTransform* parent) {
    if (!SyncIsCurrent(parent)) SyncChanged(parent);
  }
  // Changes each time the cached rectangle changes (unique across elements).
  std::uint64_t rectVersion() const { return rectVersion_; }

  // The layout components of this element that are enabled on an active object, kept by the
  // components themselves (OnEnable / OnDisable), so the per-frame layout finds them without
  // looking through the object's components.
  struct LayoutParts {
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Text* text = nullptr;
  };
  const LayoutParts& layoutParts() const { return parts_; }
  LayoutParts& mutableLayoutParts() { return parts_; }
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
  struct RectInputs {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    bool operator==(const RectInputs& o) const {
      return anchorMin == o.anchorMin && anchorMax == o.anchorMax && pivot == o.pivot && sizeDelta == o.sizeDelta;
    }
  };
  struct PlaceInputs {
    RectInputs rect;
    Vector2 anchoredPosition;
    const RectTransform* parent = nullptr;
    std::uint64_t parentVersion = 0;
  };
  // The root canvas that drives this rectangle from the screen, or null.
  Canvas* DrivingCanvas() const;
  // Brings the cached rectangle up to date, given that `parent` (the parent RectTransform or
  // null) is up to date.
  void Refresh(const RectTransform* parent) const;

  // Everything the last sync read, so a sync with nothing changed is one comparison.
  struct SyncInputs {
    // The layout fields (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta: declared one
    // after the other, 40 bytes) and localPosition's x and y, as bytes.
    unsigned char fields[40] = {};
    unsigned char local[8] = {};
    const RectTransform* parent = nullptr;
    std::uint64_t parentVersion = 0;
    std::uint64_t version = 0;  // this rectangle's version after the sync
  };
  // Whether nothing a sync reads changed since the last one (bitwise, so that a NaN field is
  // equal to itself and does not count as a change on every frame).
  bool SyncIsCurrent(const RectTransform* parent) const {
    return synced_ && !canvasRoot_ && sync_.parent == parent && sync_.version == rectVersion_ &&
           sync_.parentVersion == (parent ? parent->rectVersion_ : 0) && std::memcmp(&anchorMin, sync_.fields, 40) == 0 &&
           std::memcmp(&localPosition, sync_.local, 8) == 0;
  }
  void SyncChanged(const RectTransform* parent);
  void SyncSlow(const RectTransform* parent);

  Ref<Canvas> canvas_;
  bool canvasRoot_ = false;  // a canvas drives this transform (see SetCanvasDriven)
  bool synced_ = false;
  Vector3 lastLocal_;
  PlaceInputs placed_;  // what the last sync placed the element from
  SyncInputs sync_;
  LayoutParts parts_;

  mutable Rect rect_;
  mutable RectInputs rectIn_;
  mutable const RectTransform* rectParent_ = nullptr;
  mutable std::uint64_t rectParentVersion_ = 0;
  mutable std::uint64_t rectVersion_ = 0;
  mutable bool rectValid_ = false;
  mutable bool rectDriven_ = false;
};

}  // namespace engine
