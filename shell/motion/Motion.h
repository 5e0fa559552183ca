#pragma once
// Small motions of the shell's and the games' screens, all through the tween kit and all off
// when the setting "reduceMotion" is true (the element then simply stands at its authored place
// and size):
//   PopIn        a dialog or panel grows from `from` of its size to its size when shown
//   ButtonSquash a button shrinks a little while pressed and springs back on release
//   IdleMotion   a title that breathes (Breathe) or an icon that floats up and down (Float)
//   ViewAbove    while its panel is shown, the main camera draws into the screen above the panel
//                (below `topBar`), shrunk evenly, so the picture it shows stays whole in sight
//                over the panel; the view eases there and is given back when the panel hides.
//                Beside and below the shrunk view the screen shows a backdrop (the camera's clear
//                colour, darkened; it covers the level's other controls and takes their presses)
//                and a white frame, so the picture reads as a snapshot of the level rather than a
//                piece of the world cut off at its edges
// The tweens run in unscaled time, so a paused game's dialogs still pop in, and on the fixed
// frame time of a headless run, so replays stay the same.
#include "engine/anim/Tween.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Motion {
// Whether motion is on (the setting "reduceMotion" is not true).
bool Enabled();
}  // namespace Motion

class PopIn : public engine::Component {
 public:
  float from = 0.85f;
  float duration = 0.2f;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::Reflector<PopIn>& r) {
    r.Field("from", &PopIn::from);
    r.Field("duration", &PopIn::duration);
  }

 private:
  engine::Vector3 base_{1, 1, 1};
  engine::Tween tween_;
};

class ButtonSquash : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  float pressedScale = 0.93f;
  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  static void Reflect(engine::Reflector<ButtonSquash>& r) { r.Field("pressedScale", &ButtonSquash::pressedScale); }

 private:
  engine::Vector3 base_{1, 1, 1};
  engine::Tween tween_;
};

class IdleMotion : public engine::Component {
 public:
  enum class Mode { Breathe, Float };
  Mode mode = Mode::Breathe;
  float amount = 0.04f;  // Breathe: share of the size; Float: pixels (canvas units) or world units
  float period = 2.4f;   // seconds for one way there and back
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::Reflector<IdleMotion>& r) {
    r.Field("mode", &IdleMotion::mode);
    r.Field("amount", &IdleMotion::amount);
    r.Field("period", &IdleMotion::period);
  }

 private:
  void Begin();
  bool started_ = false;
  engine::Vector3 base_{1, 1, 1};
  engine::Vector3 position_{0, 0, 0};
  engine::Vector2 anchored_{0, 0};
  engine::Tween tween_;
};

class ViewAbove : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> topBar;  // the view stays below its bottom edge; empty: the screen's top
  float gap = 20;                             // virtual-screen pixels between the view and the panel
  float duration = 0.3f;
  float shade = 0.82f;  // the backdrop's colour: the camera's clear colour times this
  float frame = 10;     // canvas units of white frame around the view
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // The normalised viewport the main camera gets while the panel is shown.
  engine::Rect Target();
  // The backdrop around the view while the panel shows (under the canvas the panel is on).
  engine::GameObject* backdrop() const { return backdrop_.get(); }
  static void Reflect(engine::Reflector<ViewAbove>& r) {
    r.Field("topBar", &ViewAbove::topBar);
    r.Field("gap", &ViewAbove::gap);
    r.Field("duration", &ViewAbove::duration);
    r.Field("shade", &ViewAbove::shade);
    r.Field("frame", &ViewAbove::frame);
  }

 private:
  void ShowBackdrop();
  void PlaceBackdrop(const engine::Rect& view);
  engine::Ref<engine::Camera> cam_;
  engine::Ref<engine::GameObject> backdrop_;
  engine::Rect saved_{0, 0, 1, 1};
  engine::Rect placed_{0, 0, 1, 1};
  engine::Tween tween_;
};

GB_ENUM(IdleMotion::Mode, {"Breathe", IdleMotion::Mode::Breathe}, {"Float", IdleMotion::Mode::Float})
