/*
 * Carries one object from press to release, with the caller's `pressed` as the only state kept
 * between frames.
 */
#include "engine/pointer/PressRouting.h"

#include "engine/core/Input.h"
#include "engine/ui/UiService.h"

namespace engine {

void RoutePointerPress(Engine& e, Ref<GameObject>& pressed, const std::function<GameObject*()>& pick) {
  if (Input::GetMouseButtonDown(0) && !UiService::PointerOverUi(e)) {
    if (GameObject* go = pick()) {
      pressed = go;
      e.CallOnComponents(go, "OnMouseDown", [](Component* x) { x->OnMouseDown(); });
      // Drags start on a later frame; a tap released within this same frame gets its OnMouseUp
      // then too.
      return;
    }
  }
  if (!pressed) return;
  if (Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
    e.CallOnComponents(pressed.get(), "OnMouseDrag", [](Component* x) { x->OnMouseDrag(); });
  } else {
    // `pressed` is emptied before the handlers run, so they already see nothing held.
    Ref<GameObject> go = pressed;
    pressed.reset();
    e.CallOnComponents(go.get(), "OnMouseUp", [](Component* x) { x->OnMouseUp(); });
  }
}

}  // namespace engine
