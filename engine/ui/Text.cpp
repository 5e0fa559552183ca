/*
 * Measures a label for layout and fills in its draw item. The preferred sizes go through a
 * one-entry cache each for width and height: Same compares the inputs of the last measurement with
 * the current fields, and Remember stores a new result. No setter has to invalidate anything, so
 * writing a public field directly is enough.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Font.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {
TextStyle StyleOf(const Text& t) {
  TextStyle s;
  s.font = t.font;
  s.size = (float)t.fontSize;
  s.bold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
  s.italic = t.fontStyle == FontStyle::Italic || t.fontStyle == FontStyle::BoldAndItalic;
  s.lineSpacing = t.lineSpacing;
  return s;
}

}  // namespace

// Bitwise for the floats, so a NaN width does not measure again on every call.
bool Text::Same(const Measured& m, float wrap) const {
  // The cheap comparisons come first, so the strings are compared only when all the numbers match.
  return m.valid && m.fontSize == fontSize && m.fontStyle == fontStyle && std::memcmp(&m.lineSpacing, &lineSpacing, sizeof(float)) == 0 &&
         std::memcmp(&m.wrap, &wrap, sizeof(float)) == 0 && m.text == text && m.font == font;
}

void Text::Remember(Measured& m, float wrap, float value) const {
  m.text = text;
  m.font = font;
  m.fontSize = fontSize;
  m.fontStyle = fontStyle;
  m.lineSpacing = lineSpacing;
  m.wrap = wrap;
  m.value = value;
  m.valid = true;
}

float Text::preferredWidth() const {
  if (!Same(width_, 0)) Remember(width_, 0, LayoutText(text, StyleOf(*this), 0).width);
  return width_.value;
}

float Text::preferredHeight() const {
  float wrap = 0;
  // Wrap stays 0 with Overflow or without a rectangle, so the width then plays no part in the
  // cache key.
  if (horizontalOverflow == HorizontalWrapMode::Wrap)
    if (auto* rt = rectTransform()) wrap = rt->rect().width;
  if (!Same(height_, wrap)) Remember(height_, wrap, LayoutText(text, StyleOf(*this), wrap).height);
  return height_.value;
}

void Text::OnEnable() {
  Graphic::OnEnable();
  // Set before the layout part is updated, so layoutLive already gives the new answer during that
  // call.
  enabledHere_ = true;
  UpdateLayoutPart<Text>(this, &RectTransform::LayoutParts::text);
}

void Text::OnDisable() {
  enabledHere_ = false;
  UpdateLayoutPart<Text>(this, &RectTransform::LayoutParts::text);
}

void Text::AddDraw(DrawList& list, bool clipped, const Rect& clip) const {
  // An empty label is still drawn while it has a caret.
  if (text.empty() && !caret_) return;
  Color c = drawColor();
  if (c.a <= 0.001f) return;
  DrawItem& d = list.Add(DrawKind::Text, this);
  d.transform = transform();
  d.clipped = clipped;
  d.clip = clip;
  d.color = c;
  d.rect = rectTransform()->rect();
  d.text = text;
  // Appended to the draw item's copy, so neither the text nor its measured size includes the
  // caret.
  if (caret_) d.text += '|';
  d.font = font;
  // A zero or negative font size is drawn at 1.
  d.fontSize = (float)std::max(1, fontSize);
  d.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  d.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  d.lineSpacing = lineSpacing;
  d.align = alignment;
  d.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  d.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  d.bestFit = resizeTextForBestFit;
  d.minSize = resizeTextMinSize;
  d.maxSize = resizeTextMaxSize;
  d.outline = outlineColor;
  d.outlineWidth = outlineWidth;
}

}  // namespace engine
