/*
 * Arranges the children of layout groups and sizes elements to their content, redoing a group only
 * when its inputs changed. Components register themselves in their RectTransform's layout parts as
 * they are enabled and disabled, and the rest of the code finds groups, texts and elements through
 * those slots. A group's Arrange places the children and then stores a LayoutKey of everything it
 * read; NeedsArrange builds a fresh key and compares. Sizes flow upwards: PreferredOf and Fit
 * bring a nested group up to date before asking for its preferred size, because the horizontal and
 * vertical groups only know theirs after ArrangeAxis has run.
 */
#include "engine/ui/Layout.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

// Scans all components of the kind rather than taking self, so when the first of two is disabled
// the second takes over its slot. With none live the slot becomes null, which the readers test
// for. The caller must update its own live flag first, since layoutLive() decides the pick.
template <class T>
void UpdateLayoutPart(Component* self, T* RectTransform::LayoutParts::*slot) {
  RectTransform* rt = RectTransform::Of(self->transform());
  if (!rt) return;
  T* pick = nullptr;
  for (T* c : self->gameObject()->GetComponents<T>())
    if (c->layoutLive()) {
      pick = c;
      break;
    }
  rt->mutableLayoutParts().*slot = pick;
}
// The template's body is in this source file alone, so uses with Text elsewhere link against this
// instantiation.
template void UpdateLayoutPart<Text>(Component*, Text* RectTransform::LayoutParts::*);

void LayoutGroup::OnEnable() {
  enabledHere_ = true;
  // Forces an arrangement after each enable, even if the old key would still match.
  arranged_ = false;
  UpdateLayoutPart<LayoutGroup>(this, &RectTransform::LayoutParts::group);
}
void LayoutGroup::OnDisable() {
  enabledHere_ = false;
  UpdateLayoutPart<LayoutGroup>(this, &RectTransform::LayoutParts::group);
}
void LayoutElement::OnEnable() {
  enabledHere_ = true;
  UpdateLayoutPart<LayoutElement>(this, &RectTransform::LayoutParts::element);
}
void LayoutElement::OnDisable() {
  enabledHere_ = false;
  UpdateLayoutPart<LayoutElement>(this, &RectTransform::LayoutParts::element);
}
void ContentSizeFitter::OnEnable() {
  enabledHere_ = true;
  UpdateLayoutPart<ContentSizeFitter>(this, &RectTransform::LayoutParts::fitter);
}
void ContentSizeFitter::OnDisable() {
  enabledHere_ = false;
  UpdateLayoutPart<ContentSizeFitter>(this, &RectTransform::LayoutParts::fitter);
}

bool LayoutKey::operator==(const LayoutKey& o) const {
  // The sizes must match before memcmp reads the same number of floats from both lists. The ids
  // are compared by address and in order, so swapping two children changes the key even when their
  // numbers are equal.
  if (values.size() != o.values.size() || ids != o.ids) return false;
  // Bitwise, so that a NaN compares equal to itself and a group with one does not arrange
  // every frame.
  return values.empty() || std::memcmp(values.data(), o.values.data(), values.size() * sizeof(float)) == 0;
}
namespace {
// Where a block of `size` sits inside `avail` along one axis for an alignment column/row
// (0 start, 0.5 middle, 1 end).
float Align(float avail, float size, float t) { return (avail - size) * t; }
// The anchor's value is read as a cell in a 3 x 3 table, column here and row in AlignYFromTop:
// value 5 gives column 2, so 1 (end), and row 1, so 0.5 (middle).
float AlignX(TextAnchor a) {
  int i = (int)a % 3;
  return i * 0.5f;
}
float AlignYFromTop(TextAnchor a) {
  int i = (int)a / 3;
  return i * 0.5f;
}
}  // namespace

// The children that take part, in hierarchy order, which is also the order they are placed in. An
// element's ignoreLayout counts only while that LayoutElement is live, because a disabled one is
// not in the slot.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* ch : transform()->children()) {
    auto* rt = RectTransform::Of(ch);
    if (!rt || !rt->gameObject()->activeSelf()) continue;
    if (auto* le = rt->layoutParts().element; le && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Arrange() {
  // The children are placed before the key is built; the other way round, this group's own writes
  // to them would look like a change at the next check.
  ArrangeChildren();
  // What the arrangement was made from, with the children's fields as it left them: a later
  // change to any of them (a script resizing a child, a text changing) shows as a new key.
  BuildKey(key_);
  arranged_ = true;
}

bool LayoutGroup::NeedsArrange() {
  if (!arranged_) return true;
  // Each group has its own scratch_, so the nested NeedsArrange calls inside BuildKey do not
  // overwrite this one.
  BuildKey(scratch_);
  return !(scratch_ == key_);
}

void LayoutGroup::ArrangeIfNeeded() {
  if (NeedsArrange()) Arrange();
}

void LayoutGroup::BuildKey(LayoutKey& k) {
  k.clear();
  AppendSettings(k);
  k.values.insert(k.values.end(), {(float)padding.left, (float)padding.right, (float)padding.top, (float)padding.bottom,
                                   (float)childAlignment});
  RectTransform* self = RectTransform::Of(transform());
  if (!self) return;
  Rect r = self->rect();
  k.values.insert(k.values.end(), {r.width, r.height});
  for (Transform* ch : transform()->children()) {
    // The child's address goes in even when it is inactive or has no RectTransform, so adding,
    // removing or reordering any child is noticed.
    k.ids.push_back(ch);
    auto* rt = RectTransform::Of(ch);
    if (!rt) continue;
    bool active = rt->gameObject()->activeSelf();
    k.values.push_back(active ? 1.f : 0.f);
    // An inactive child adds only its address and a 0, so edits to it cause no new arrangement
    // until it is activated.
    if (!active) continue;
    const RectTransform::LayoutParts& parts = rt->layoutParts();
    k.ids.push_back(parts.element);
    k.ids.push_back(parts.text);
    k.ids.push_back(parts.group);
    k.values.insert(k.values.end(), {rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x, rt->anchorMax.y, rt->pivot.x, rt->pivot.y,
                                     rt->sizeDelta.x, rt->sizeDelta.y, rt->anchoredPosition.x, rt->anchoredPosition.y});
    if (LayoutElement* le = parts.element)
      k.values.insert(k.values.end(), {le->ignoreLayout ? 1.f : 0.f, le->preferredWidth, le->preferredHeight, le->flexibleWidth,
                                       le->flexibleHeight});
    if (Text* t = parts.text) k.values.insert(k.values.end(), {t->preferredWidth(), t->preferredHeight()});
    // A nested group that would arrange differently changes this one's key too.
    if (LayoutGroup* g = parts.group) {
      // After an arrangement that resized a nested group this records 1; once that group has
      // arranged itself the flag drops to 0, the keys differ and this group arranges again.
      k.values.push_back(g->NeedsArrange() ? 1.f : 0.f);
      Vector2 p = g->preferredSize();
      k.values.insert(k.values.end(), {p.x, p.y});
    }
  }
}

// Places a child with its top-left corner at (x, y) from the parent's top-left, sized w x h.
static void PlaceChild(RectTransform* child, const Rect& parent, float x, float y, float w, float h) {
  // A 100 x 40 child with its pivot at (0.5, 0.5), placed at x 10 and y 20, gets the anchored
  // position (60, -40). The y is negated because it is measured downwards here while local y grows
  // upwards.
  child->anchorMin = {0, 1};
  child->anchorMax = {0, 1};
  child->sizeDelta = {w, h};
  // anchor reference point is the parent's top-left corner
  child->anchoredPosition = {x + w * child->pivot.x, -(y + h * (1 - child->pivot.y))};
  (void)parent;
}

int GridLayoutGroup::Columns() const {
  int n = (int)LayoutChildren().size();
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  // The number of columns needed to keep to the row count: 7 children in 3 rows give ceil(2.33),
  // so 3.
  if (constraint == Constraint::FixedRowCount) return std::max(1, (int)std::ceil(n / (float)std::max(1, constraintCount)));
  auto* rt = RectTransform::Of(transform());
  float width = rt ? rt->rect().width - padding.left - padding.right : cellSize.x;
  // The last column needs no gap after it, so one spacing is added to the width: 320 wide with
  // cells of 100 and spacing 10 gives 330 / 110, so 3 columns. The small term keeps rounding from
  // losing a column that fits exactly.
  int cols = (int)std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x));
  return std::max(1, cols);
}

Vector2 GridLayoutGroup::preferredSize() {
  int n = (int)LayoutChildren().size();
  // Columns that would stay empty are not counted, so 2 children in a 5-column grid ask for the
  // width of 2 cells.
  int cols = std::min(Columns(), std::max(n, 1));
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  if (startAxis == Axis::Vertical && constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = n == 0 ? 0 : (n + rows - 1) / rows;
  }
  return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::AppendSettings(LayoutKey& k) const {
  k.values.insert(k.values.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, (float)startAxis, (float)constraint, (float)constraintCount});
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(LayoutKey& k) const {
  k.values.insert(k.values.end(), {spacing, childControlWidth ? 1.f : 0.f, childControlHeight ? 1.f : 0.f, childForceExpandWidth ? 1.f : 0.f,
                                   childForceExpandHeight ? 1.f : 0.f});
}

void GridLayoutGroup::ArrangeChildren() {
  auto* rt = RectTransform::Of(transform());
  if (!rt) return;
  auto kids = LayoutChildren();
  int n = (int)kids.size();
  if (!n) return;
  int cols = std::min(Columns(), n);
  // Rounds up, so a partly filled last row counts: 7 children in 3 columns take 3 rows.
  int rows = (n + cols - 1) / cols;
  if (startAxis == Axis::Vertical && constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = (n + rows - 1) / rows;
  }
  Rect r = rt->rect();
  float bw = cols * cellSize.x + (cols - 1) * spacing.x, bh = rows * cellSize.y + (rows - 1) * spacing.y;
  float ox = padding.left + Align(r.width - padding.left - padding.right, bw, AlignX(childAlignment));
  float oy = padding.top + Align(r.height - padding.top - padding.bottom, bh, AlignYFromTop(childAlignment));
  for (int i = 0; i < n; ++i) {
    // With 3 columns and 3 rows, child 5 lands in column 2, row 1 when filling along rows, and in
    // column 1, row 2 when filling down columns.
    int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
    int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
    PlaceChild(kids[i], r, ox + col * (cellSize.x + spacing.x), oy + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

// Measures all children first, then places them in a second pass, since the free space to share or
// align by is known only from their total. It also stores preferred_, which preferredSize()
// returns.
void HorizontalOrVerticalLayoutGroup::ArrangeAxis(bool vertical) {
  auto* rt = RectTransform::Of(transform());
  if (!rt) return;
  auto kids = LayoutChildren();
  Rect r = rt->rect();
  float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  std::vector<Vector2> sizes;
  float along = 0, across = 0;
  for (auto* k : kids) {
    Vector2 pref = LayoutElement::PreferredOf(k);
    Vector2 own{k->rect().width, k->rect().height};
    // On an axis the group does not control, the child keeps its present size and only its
    // position and anchors change.
    Vector2 s{childControlWidth ? pref.x : own.x, childControlHeight ? pref.y : own.y};
    if (vertical && childForceExpandWidth && childControlWidth) s.x = innerW;
    if (!vertical && childForceExpandHeight && childControlHeight) s.y = innerH;
    sizes.push_back(s);
    along += vertical ? s.y : s.x;
    across = std::max(across, vertical ? s.x : s.y);
  }
  if (!kids.empty()) along += spacing * (kids.size() - 1);
  // Taken before the extra share is added, so stretching the children along the axis does not
  // raise the size the group asks for.
  preferred_ = vertical ? Vector2{across + padding.left + padding.right, along + padding.top + padding.bottom}
                        : Vector2{along + padding.left + padding.right, across + padding.top + padding.bottom};
  // Force-expand along the axis spreads the free space between the children.
  float free = (vertical ? innerH : innerW) - along;
  bool expand = vertical ? (childForceExpandHeight && childControlHeight) : (childForceExpandWidth && childControlWidth);
  // With 300 inside, three children of 80 and spacing 15, along is 270 and free is 30, so each
  // child grows by 10 and the row fills the 300 exactly.
  float extra = expand && free > 0 && !kids.empty() ? free / kids.size() : 0;
  // Once the children fill the space there is nothing left to align. When they are too long the
  // remainder is negative, so a centred row of 140 in 100 starts 20 before the padding edge and
  // overflows both ends equally.
  float start = vertical ? padding.top + (extra > 0 ? 0 : Align(innerH, along, AlignYFromTop(childAlignment)))
                         : padding.left + (extra > 0 ? 0 : Align(innerW, along, AlignX(childAlignment)));
  float pos = start;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 s = sizes[i];
    if (vertical) {
      s.y += extra;
      float x = padding.left + Align(innerW, s.x, AlignX(childAlignment));
      PlaceChild(kids[i], r, x, pos, s.x, s.y);
      pos += s.y + spacing;
    } else {
      s.x += extra;
      float y = padding.top + Align(innerH, s.y, AlignYFromTop(childAlignment));
      PlaceChild(kids[i], r, pos, y, s.x, s.y);
      pos += s.x + spacing;
    }
  }
}

// Later sources override earlier ones: the rect, then a text, then a layout group, then the
// LayoutElement.
Vector2 LayoutElement::PreferredOf(RectTransform* rt) {
  Rect own = rt->rect();
  Vector2 p{own.width, own.height};
  const RectTransform::LayoutParts& parts = rt->layoutParts();
  if (Text* t = parts.text) p = {t->preferredWidth(), t->preferredHeight()};
  if (LayoutGroup* g = parts.group) {
    g->ArrangeIfNeeded();
    p = g->preferredSize();
  }
  if (LayoutElement* le = parts.element) {
    // Each axis is overridden alone and a negative value leaves it: 120 and -1 over a text of 80 x
    // 20 give 120 x 20.
    if (le->preferredWidth >= 0) p.x = le->preferredWidth;
    if (le->preferredHeight >= 0) p.y = le->preferredHeight;
  }
  return p;
}

// A layout group takes precedence over a text on the same object; with neither, the element keeps
// its size.
void ContentSizeFitter::Fit() {
  auto* rt = RectTransform::Of(transform());
  if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
  Vector2 pref;
  const RectTransform::LayoutParts& parts = rt->layoutParts();
  if (LayoutGroup* g = parts.group) {
    g->ArrangeIfNeeded();
    pref = g->preferredSize();
  } else if (Text* t = parts.text) {
    pref = {t->preferredWidth(), 0};
    // The width is applied before preferredHeight is read, so that a height which depends on the
    // width is measured at the new one.
    if (horizontalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
    pref.y = t->preferredHeight();
  } else {
    return;
  }
  // The group's rectangle is part of its key, so a fitted group whose size changes here will need
  // arranging again.
  if (horizontalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
  if (verticalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
}

}  // namespace engine
