#pragma once
// Interactive widgets. A Selectable tints its target graphic by state (normal, highlighted,
// pressed, selected, disabled) and ignores the pointer while not interactable (its own flag and
// every CanvasGroup above). A non-interactable widget still blocks the pointer: a click on a
// disabled button does not fall through to what is behind it.
#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  static void Reflect(Reflector<ColorBlock>& r) {
    r.Field("normalColor", &ColorBlock::normalColor);
    r.Field("highlightedColor", &ColorBlock::highlightedColor);
    r.Field("pressedColor", &ColorBlock::pressedColor);
    r.Field("selectedColor", &ColorBlock::selectedColor);
    r.Field("disabledColor", &ColorBlock::disabledColor);
    r.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    r.Field("fadeDuration", &ColorBlock::fadeDuration);
  }
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // defaults to the Graphic on the same object

  // Interactable here and in every CanvasGroup above.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPointerDown() const { return pointerDown_; }
  void Select();

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }

  static void Reflect(Reflector<Selectable>& r) {
    r.Field("interactable", &Selectable::interactable);
    r.Field("transition", &Selectable::transition);
    r.Field("colors", &Selectable::colors);
    r.Field("targetGraphic", &Selectable::targetGraphic);
  }

 protected:
  void ApplyTint();
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
};

// onClick runs when the button is clicked while interactable: first the bindings from content,
// then listeners added from code.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks the button from code (as a click would, if interactable).
  void Press();
  static void Reflect(Reflector<Button>& r) {
    r.Base<Selectable>();
    r.Field("onClick", &Button::onClick);
    r.Method("Press", &Button::Press);
  }
};

class ToggleGroup;

// A check box. isOn shows or hides `graphic`; a change, by click, by SetIsOn or by writing isOn
// directly, raises onValueChanged(isOn) once (a direct write is noticed by the next frame).
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  Signal<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  void Update() override;

  static void Reflect(Reflector<Toggle>& r) {
    r.Base<Selectable>();
    r.Field("isOn", &Toggle::isOn);
    r.Field("graphic", &Toggle::graphic);
    r.Field("group", &Toggle::group);
    r.Field("onValueChanged", &Toggle::onValueChanged);
    r.Method("SetIsOn", &Toggle::SetIsOn);
  }

 private:
  void Notify();
  void ShowGraphic();
  bool lastIsOn_ = true;
  bool seen_ = false;
};

// At most one toggle of the group is on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle* t);
  bool AnyTogglesOn() const;
  int OnCount() const;
  static void Reflect(Reflector<ToggleGroup>& r) { r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }
};

}  // namespace engine

GB_ENUM(engine::Selectable::Transition, {"None", engine::Selectable::Transition::None},
        {"ColorTint", engine::Selectable::Transition::ColorTint})
