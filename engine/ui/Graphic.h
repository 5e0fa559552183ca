#pragma once
// Something a canvas draws and the pointer can hit. `color` tints it (alpha included);
// raycastTarget off makes it invisible to the pointer, so clicks go through to what is below.
// Selectables tint their target graphic on top of `color` (pressed, disabled) without touching it.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the nearest canvas above (itself included)
  // The colour drawn: color x selectable tint x cross-fade x canvas group alpha.
  Color drawColor() const;
  void SetTint(Color c) { tint_ = c; }
  Color tint() const { return tint_; }
  // Fades the drawn colour towards `target` over `duration` seconds (no effect on `color`).
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // True when `screen` falls inside this graphic's rectangle as its canvas sees it.
  bool ContainsScreenPoint(Vector2 screen) const;
  // The graphic's rectangle on the virtual screen (axis-aligned hull).
  Rect screenRect() const;
  // Appends what this graphic draws to its canvas's part of the frame's draw list, clipped to
  // `clip` (virtual screen) when `clipped`; nothing when it would show nothing.
  virtual void AddDraw(DrawList& list, bool clipped, const Rect& clip) const {}

  void OnEnable() override;
  void OnDisable() override;
  // Steps a cross-fade. A type derived from Graphic that needs Update of its own must not call
  // this one: without a fade running it stops the component's update calls.
  void Update() override;

  static void Reflect(Reflector<Graphic>& r) {
    r.Field("color", &Graphic::color);
    r.Field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint_ = Color::white();
  Color fade_ = Color::white();
  Color fadeFrom_ = Color::white(), fadeTo_ = Color::white();
  float fadeTime_ = 0, fadeDuration_ = 0;
  bool fadeRealtime_ = false;
};

// Clips its children (drawing and hit testing) to its own rectangle; with a Graphic on the same
// object that graphic is drawn when showMaskGraphic is on.
class RectMask2D : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<RectMask2D>&) {}
};
class Mask : public RectMask2D {
 public:
  bool showMaskGraphic = true;
  static void Reflect(Reflector<Mask>& r) { r.Field("showMaskGraphic", &Mask::showMaskGraphic); }
};

}  // namespace engine
