#include "engine/ui/Text.h"

#include "engine/render/Font.h"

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

float Text::preferredWidth() const { return LayoutText(text, StyleOf(*this), 0).width; }

float Text::preferredHeight() const {
  float wrap = 0;
  if (horizontalOverflow == HorizontalWrapMode::Wrap)
    if (auto* rt = rectTransform()) wrap = rt->rect().width;
  return LayoutText(text, StyleOf(*this), wrap).height;
}

}  // namespace engine
