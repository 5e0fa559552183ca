/*
 * Turns pointer and selection events into a tint, a click or a toggle change. The pointer handlers
 * record flags, currentSelectionState ranks them, and ApplyTint writes the resulting colour to the
 * target graphic. It runs right after an event and again in LateUpdate, so a change of
 * interactable or of a CanvasGroup shows without any event. A toggle change that is announced goes
 * through Notify, which records the value first, then tells the group, then the listeners.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiService.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::GroupInteractable(transform()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order is the priority. Pressed also needs the pointer inside, so dragging off a held
  // widget shows Selected or Normal while pointerDown_ stays set.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition != Transition::ColorTint) { g->SetTint(Color::white()); return; }
  Color c;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  // Alpha is multiplied too. With a multiplier of 2, the default disabled colour 0.78, 0.78, 0.78,
  // 0.5 becomes 1, 1, 1, 1 after the cap.
  g->SetTint({std::min(c.r * m, 1.f), std::min(c.g * m, 1.f), std::min(c.b * m, 1.f), std::min(c.a * m, 1.f)});
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
  // Stale flags would bring the widget back pressed or highlighted when it is enabled again.
  pointerDown_ = pointerInside_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetTint(Color::white());
}

void Selectable::Select() {
  if (auto* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  Select();
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Interactability is not asked here, so a widget disabled while held still drops its pressed
  // flag.
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData& e) {
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData& e) {
  pointerInside_ = false;
  ApplyTint();
}

// ---------------------------------------------------------------------------------------------
void Button::OnPointerClick(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Engine::Current().Service<UiService>().SetLastClicked(gameObject());
  onClick.Invoke();
}

// ---------------------------------------------------------------------------------------------
void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn ? 1.f : 0.f, 0, true);
}

void Toggle::Notify() {
  // Recorded before the group and the listeners run, so a listener that sets the same value again
  // returns early in SetIsOn instead of recursing.
  lastIsOn_ = isOn;
  seen_ = true;
  ShowGraphic();
  if (isOn)
    if (ToggleGroup* tg = group.get()) tg->NotifyToggleOn(this);
  onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn && seen_ && lastIsOn_ == isOn) return;
  // OnCount still includes this toggle. When another toggle of the group has just come on the
  // count is 2, so NotifyToggleOn can switch this one off.
  if (!on && group && !group->allowSwitchOff && isOn && group->OnCount() <= 1) return;  // the last one stays on
  isOn = on;
  Notify();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  lastIsOn_ = on;
  seen_ = true;
  ShowGraphic();
}

void Toggle::Start() {
  if (!seen_) {
    // The starting value becomes the baseline without raising the event.
    lastIsOn_ = isOn;
    seen_ = true;
  }
  ShowGraphic();
}

void Toggle::Update() {
  // A direct write to isOn is noticed here and raises the event once.
  if (seen_ && isOn != lastIsOn_) Notify();
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (isOn && group && !group->allowSwitchOff) return;  // the on toggle of a group stays on
  SetIsOn(!isOn);
}

void ToggleGroup::NotifyToggleOn(Toggle* t) {
  // Members are found by scanning, as the group keeps no list. The nested SetIsOn(false) does not
  // come back here, because Notify calls the group only for a toggle that is on.
  for (auto* other : FindObjectsOfType<Toggle>())
    if (other != t && other->group.get() == this && other->isOn) other->SetIsOn(false);
}

int ToggleGroup::OnCount() const {
  int on = 0;
  for (auto* t : FindObjectsOfType<Toggle>())
    if (t->group.get() == this && t->isOn) ++on;
  return on;
}

bool ToggleGroup::AnyTogglesOn() const { return OnCount() > 0; }

}  // namespace engine
