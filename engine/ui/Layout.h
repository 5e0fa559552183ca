#pragma once
// Automatic layout of an element's children, applied by the UI service before the elements are
// placed, in hierarchy order (parents first), and only to a group when something it arranges from
// changed since its last arrangement (its settings, its rectangle, its children, their layout
// fields, preferred sizes and texts):
//   GridLayoutGroup        cells of cellSize in rows (or columns), a fixed count per row with
//                          constraint FixedColumnCount
//   VerticalLayoutGroup    children stacked top to bottom; HorizontalLayoutGroup left to right
//   ContentSizeFitter      sizes the element to its layout group's (or text's) preferred size
//   LayoutElement          a child's preferred size, or ignoreLayout to be left alone
// Only active children take part.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/Draw.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(Reflector<RectOffset>& r) {
    r.Field("left", &RectOffset::left);
    r.Field("right", &RectOffset::right);
    r.Field("top", &RectOffset::top);
    r.Field("bottom", &RectOffset::bottom);
  }
};

// What an arrangement was made from: compared with the same values now, it tells whether the
// group has to arrange again.
struct LayoutKey {
  std::vector<float> values;
  std::vector<const void*> ids;
  bool operator==(const LayoutKey& o) const;
  void clear() {
    values.clear();
    ids.clear();
  }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Lays out the children; returns nothing. Sizes are in the element's local units.
  void Arrange();
  // Arranges when anything the arrangement depends on changed since the last one.
  void ArrangeIfNeeded();
  bool NeedsArrange();
  // The size the children need (after Arrange).
  virtual Vector2 preferredSize() = 0;
  void OnEnable() override;
  void OnDisable() override;
  bool layoutLive() const { return enabledHere_; }
  static void Reflect(Reflector<LayoutGroup>& r) {
    r.Field("padding", &LayoutGroup::padding);
    r.Field("childAlignment", &LayoutGroup::childAlignment);
  }

 protected:
  virtual void ArrangeChildren() = 0;
  // The group's own settings, for the key.
  virtual void AppendSettings(LayoutKey& k) const = 0;
  std::vector<RectTransform*> LayoutChildren() const;

 private:
  void BuildKey(LayoutKey& k);
  LayoutKey key_, scratch_;
  bool arranged_ = false;
  bool enabledHere_ = false;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Vector2 preferredSize() override;
  static void Reflect(Reflector<GridLayoutGroup>& r) {
    r.Base<LayoutGroup>();
    r.Field("cellSize", &GridLayoutGroup::cellSize);
    r.Field("spacing", &GridLayoutGroup::spacing);
    r.Field("startAxis", &GridLayoutGroup::startAxis);
    r.Field("constraint", &GridLayoutGroup::constraint);
    r.Field("constraintCount", &GridLayoutGroup::constraintCount);
  }

 protected:
  void ArrangeChildren() override;
  void AppendSettings(LayoutKey& k) const override;

 private:
  int Columns() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  static void Reflect(Reflector<HorizontalOrVerticalLayoutGroup>& r) {
    r.Base<LayoutGroup>();
    r.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    r.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    r.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    r.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    r.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  }

 protected:
  void ArrangeAxis(bool vertical);
  void AppendSettings(LayoutKey& k) const override;
  Vector2 preferred_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  Vector2 preferredSize() override { return preferred_; }
  static void Reflect(Reflector<VerticalLayoutGroup>& r) { r.Base<HorizontalOrVerticalLayoutGroup>(); }

 protected:
  void ArrangeChildren() override { ArrangeAxis(true); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  Vector2 preferredSize() override { return preferred_; }
  static void Reflect(Reflector<HorizontalLayoutGroup>& r) { r.Base<HorizontalOrVerticalLayoutGroup>(); }

 protected:
  void ArrangeChildren() override { ArrangeAxis(false); }
};

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;   // -1: the rect's own width
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  static void Reflect(Reflector<LayoutElement>& r) {
    r.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    r.Field("preferredWidth", &LayoutElement::preferredWidth);
    r.Field("preferredHeight", &LayoutElement::preferredHeight);
    r.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    r.Field("flexibleHeight", &LayoutElement::flexibleHeight);
  }
  // The preferred size of a child for layout: LayoutElement, else a Text's, else its rect's.
  static Vector2 PreferredOf(RectTransform* rt);
  void OnEnable() override;
  void OnDisable() override;
  bool layoutLive() const { return enabledHere_; }

 private:
  bool enabledHere_ = false;
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Fit();
  void OnEnable() override;
  void OnDisable() override;
  bool layoutLive() const { return enabledHere_; }
  static void Reflect(Reflector<ContentSizeFitter>& r) {
    r.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    r.Field("verticalFit", &ContentSizeFitter::verticalFit);
  }

 private:
  bool enabledHere_ = false;
};

// Points the element's layout part slot (see RectTransform::LayoutParts) at the first component
// of kind T on the object that is enabled on an active object; called by those components'
// OnEnable and OnDisable.
template <class T>
void UpdateLayoutPart(Component* self, T* RectTransform::LayoutParts::*slot);

}  // namespace engine

GB_ENUM(engine::GridLayoutGroup::Constraint, {"Flexible", engine::GridLayoutGroup::Constraint::Flexible},
        {"FixedColumnCount", engine::GridLayoutGroup::Constraint::FixedColumnCount},
        {"FixedRowCount", engine::GridLayoutGroup::Constraint::FixedRowCount})
GB_ENUM(engine::GridLayoutGroup::Axis, {"Horizontal", engine::GridLayoutGroup::Axis::Horizontal},
        {"Vertical", engine::GridLayoutGroup::Axis::Vertical})
GB_ENUM(engine::ContentSizeFitter::FitMode, {"Unconstrained", engine::ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", engine::ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", engine::ContentSizeFitter::FitMode::PreferredSize})
