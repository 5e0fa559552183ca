/*
 * Keeps the selected object and hands pointer queries to the engine's UiService. Event systems
 * join the service when enabled and leave it when disabled, and current() creates one only if the
 * service has none to offer.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiService.h"

namespace engine {

EventSystem* EventSystem::current() {
  Engine& e = Engine::Current();
  UiService& ui = e.Service<UiService>();
  if (EventSystem* es = ui.currentEventSystem()) return es;
  // No scene brought one: make one that survives scene loads.
  GameObject* go = e.CreateGameObject("EventSystem", &e.persistentScene(), false, true);
  return go->AddComponent<EventSystem>();
}

GameObject* EventSystem::lastClickedGameObject() const {
  auto* ui = Engine::Current().FindService<UiService>();
  return ui ? ui->lastClicked() : nullptr;
}

void EventSystem::OnEnable() { Engine::Current().Service<UiService>().AddEventSystem(this); }
void EventSystem::OnDisable() {
  if (auto* ui = Engine::Current().FindService<UiService>()) ui->RemoveEventSystem(this);
}

void EventSystem::Start() {
  // An unset first selection leaves the present one alone instead of clearing it.
  if (GameObject* f = firstSelectedGameObject.get()) SetSelectedGameObject(f);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  return Engine::Current().Service<UiService>().IsPointerOver(pointerId);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
  return Engine::Current().Service<UiService>().RaycastAll(screen);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) return;  // a select handler selecting again would recurse
  if (currentSelectedGameObject.get() == go) return;
  // The flag stays set through both handlers, so a selection made inside one is dropped. The new
  // object is stored before they run, so OnDeselect already sees it as current.
  selecting_ = true;
  GameObject* old = currentSelectedGameObject.get();
  currentSelectedGameObject = go;
  if (old) ExecuteEvent<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (go) ExecuteEvent<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

}  // namespace engine
