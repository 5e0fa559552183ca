#pragma once
// The per-engine UI service: lays out every RectTransform tree, routes pointer 0 of the Input
// state to UI elements (see EventSystem.h for the rules) and feeds typed text to the focused
// input field. Created when the first canvas, graphic or event system is enabled. It runs in
// BeginFrame (after the input feeders, before Start and Update), so a click's handlers run
// before this frame's Update, and again after LateUpdate to place what scripts moved.
//
// It also installs the engine's screen locator for UI elements: a scripted
// {"tap": "Path/To/Object"} lands on the centre of the element's rectangle.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class UiService : public EngineService {
 public:
  explicit UiService(Engine& e);
  FrameSlot frameSlot() const override { return FrameSlot::Ui; }
  void BeginFrame() override;
  void AfterLateUpdate() override;

  // Lays out and places every UI element of the loaded scenes.
  void UpdateLayout();
  // The root canvases in drawing order (first drawn first).
  std::vector<Canvas*> RootCanvases() const;

  struct DrawItem {
    Graphic* graphic;
    bool clipped;   // inside a RectMask2D
    Rect clip;      // virtual-screen rectangle when clipped
    bool blocks;    // CanvasGroup blocksRaycasts along the way
  };
  // The graphics of a root canvas in drawing order (later ones on top).
  void CollectGraphics(Canvas* root, std::vector<DrawItem>& out) const;

  // Every raycast-target graphic under a virtual-screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
  RaycastResult Raycast(Vector2 screen) const;
  bool IsPointerOver(int pointerId) const;
  const PointerEventData& pointer() const { return pointer_; }
  // The last element clicked (see EventSystem::lastClickedGameObject).
  GameObject* lastClicked() const { return lastClick_.get(); }
  void SetLastClicked(GameObject* go) {
    lastClick_ = go;
    ++clicks_;
  }
  // How many clicks there have been (a click on the same element again counts too), so a
  // listener of every click (the shell's click sound) can poll it.
  std::uint64_t clicks() const { return clicks_; }

  // Event systems of the loaded scenes (registered by their OnEnable).
  void AddEventSystem(EventSystem* es);
  void RemoveEventSystem(EventSystem* es);
  EventSystem* currentEventSystem();
  // Whether the mouse pointer is over a UI element of engine `e` (false when it has no UI).
  static bool PointerOverUi(Engine& e);

  // Where a UI element is on the virtual screen (the centre of its rect).
  static std::optional<Vector2> Locate(GameObject* go);

 private:
  void ProcessPointer();
  void ProcessText();
  void ProcessEnter(GameObject* over);
  Engine& e_;
  PointerEventData pointer_;
  bool pressed_ = false;
  Ref<GameObject> lastPress_;
  Ref<GameObject> lastClick_;
  std::uint64_t clicks_ = 0;
  std::vector<Ref<EventSystem>> systems_;
};

}  // namespace engine
