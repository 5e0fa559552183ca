#pragma once
// Pointer events for UI elements (and any object under a canvas).
//
// Each frame, right after input arrives (the UiService's BeginFrame, headless too), pointer 0 of
// the engine's Input state is routed:
//   - the target is the topmost raycast-target graphic under the pointer: canvases by sorting
//     order, and within a canvas the later element in hierarchy order (the one drawn on top);
//     inactive objects, disabled graphics, raycastTarget off, CanvasGroup blocksRaycasts off
//     and points clipped away by a RectMask2D are skipped, so the pointer goes through them;
//   - the event goes to the first object from the target up to the root that has a component
//     implementing the handler interface (all such components on that object receive it);
//   - down -> IPointerDownHandler; release -> IPointerUpHandler on the pressed object, then
//     IPointerClickHandler when it is released over the same click handler; moving while held
//     beyond the drag threshold -> IBeginDragHandler / IDragHandler / IEndDragHandler on the
//     drag handler (a drag cancels the pending click); the wheel -> IScrollHandler.
// Which element was pressed and released travels with the event data (pointerPress, pointerClick,
// pointerRelease, lastPress), and the last clicked element stays known to the event system
// (lastClickedGameObject), so a handler bound to many buttons (a digit pad) reads the one clicked.
// A component implements an interface by deriving from it, e.g.
//   class Pad : public engine::Component, public engine::IPointerClickHandler { ... };
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class Graphic;
class Canvas;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  Vector3 worldPosition;
  Vector2 screenPosition;
  int index = 0;  // 0 = topmost
  bool isValid() const { return (bool)gameObject; }
};

class PointerEventData {
 public:
  enum class InputButton { Left, Right, Middle };
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;     // the object that received down (or will receive click)
  Ref<GameObject> rawPointerPress;  // the hit object at press
  Ref<GameObject> pointerDrag;
  // The object whose click handler gets (or got) the click of this press; null until then.
  Ref<GameObject> pointerClick;
  // The object under the pointer when it was released (the hit object, before any handler
  // search); set before the up handlers run, null while held.
  Ref<GameObject> pointerRelease;
  // The object pressed by the previous press, once it has been released.
  Ref<GameObject> lastPress;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

// The scene's event system: the selected object and pointer queries. current() is the enabled
// EventSystem of the loaded scenes; when a scene has none, one is created on first use in the
// persistent scene, so routing and queries always work.
class EventSystem : public Component {
 public:
  int pixelDragThreshold = 10;
  Ref<GameObject> firstSelectedGameObject;
  Ref<GameObject> currentSelectedGameObject;

  static EventSystem* current();
  // True when pointer `pointerId` (-1 or 0: the mouse / primary touch; a touch's fingerId) is
  // over a raycast-target UI element.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The last element clicked (by the pointer, or by Button::Press from code), whichever event
  // system was current then; null before the first click or once that element is destroyed.
  // Button handlers read it while the click runs and after it (a delayed handler).
  GameObject* lastClickedGameObject() const;
  // Selects `go` (null deselects): IDeselectHandler on the old object, ISelectHandler on the new.
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }
  // Every raycast-target element under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  static void Reflect(Reflector<EventSystem>& r) {
    r.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    r.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
  }

 private:
  bool selecting_ = false;
};

// Finds the first object from `go` up that has an enabled component implementing H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
    for (auto& c : g->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
  return nullptr;
}

// Calls `fn` on every enabled component of `go` implementing H; false when there is none.
template <class H, class F>
bool ExecuteEvent(GameObject* go, F&& fn) {
  if (!go) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.push_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  return !targets.empty();
}

// ExecuteEvent on the first handler from `go` up; returns the object that handled it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
  GameObject* h = GetEventHandler<H>(go);
  if (h) ExecuteEvent<H>(h, fn);
  return h;
}

}  // namespace engine
