#pragma once
// A UI label drawn with a TrueType font (the CJK font of the settings by default, so Chinese
// reads; an emoji in the string is drawn from the colour emoji font). Aligned inside the
// rectangle; with horizontalOverflow Wrap lines break at the rectangle's width (between words,
// or between any two CJK characters); verticalOverflow Truncate drops lines that do not fit.
#include <string>

#include "engine/render/Draw.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // a font file (content path or absolute); empty: the default text font
  int fontSize = 40;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  Color outlineColor = Color::clear();  // a drawn outline when its alpha is above zero
  float outlineWidth = 0;

  void SetText(const std::string& s) { text = s; }
  // A caret drawn after the text (a focused input field); not part of `text`.
  void SetCaret(bool on) { caret_ = on; }
  bool caret() const { return caret_; }
  // The size the text would take unwrapped (width) and wrapped at the rect's width (height),
  // in canvas units; measured with the font when it is available, else estimated.
  // Both are remembered with what they were measured from, so asking again is cheap.
  float preferredWidth() const;
  float preferredHeight() const;

  void AddDraw(DrawList& list, bool clipped, const Rect& clip) const override;
  void OnEnable() override;
  void OnDisable() override;
  bool layoutLive() const { return enabledHere_; }

  static void Reflect(Reflector<Text>& r) {
    r.Base<Graphic>();
    r.Field("text", &Text::text);
    r.Field("font", &Text::font);
    r.Field("fontSize", &Text::fontSize);
    r.Field("fontStyle", &Text::fontStyle);
    r.Field("alignment", &Text::alignment);
    r.Field("horizontalOverflow", &Text::horizontalOverflow);
    r.Field("verticalOverflow", &Text::verticalOverflow);
    r.Field("lineSpacing", &Text::lineSpacing);
    r.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    r.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    r.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    r.Field("outlineColor", &Text::outlineColor);
    r.Field("outlineWidth", &Text::outlineWidth);
    r.Method("SetText", &Text::SetText);
  }

 private:
  // What a measurement was made from.
  struct Measured {
    std::string text, font;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 0, wrap = 0;
    float value = 0;
    bool valid = false;
  };
  // Whether `m` was measured from the current values with this wrap width.
  bool Same(const Measured& m, float wrap) const;
  void Remember(Measured& m, float wrap, float value) const;
  bool caret_ = false;
  bool enabledHere_ = false;
  mutable Measured width_, height_;
};

}  // namespace engine

GB_ENUM(engine::FontStyle, {"Normal", engine::FontStyle::Normal}, {"Bold", engine::FontStyle::Bold},
        {"Italic", engine::FontStyle::Italic}, {"BoldAndItalic", engine::FontStyle::BoldAndItalic})
GB_ENUM(engine::HorizontalWrapMode, {"Wrap", engine::HorizontalWrapMode::Wrap}, {"Overflow", engine::HorizontalWrapMode::Overflow})
GB_ENUM(engine::VerticalWrapMode, {"Truncate", engine::VerticalWrapMode::Truncate}, {"Overflow", engine::VerticalWrapMode::Overflow})
