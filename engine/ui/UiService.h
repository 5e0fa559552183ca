#pragma once
// The per-engine UI service: lays out every RectTransform tree, routes pointer 0 of the Input
// state to UI elements (see EventSystem.h for the rules) and feeds typed text to the focused
// input field. Created when the first canvas, graphic or event system is enabled. It runs in
// BeginFrame (after the input feeders, before Start and Update), so a click's handlers run
// before this frame's Update, and again after LateUpdate to place what scripts moved.
//
// It also installs the engine's screen locator for UI elements: a scripted
// {"tap": "Path/To/Object"} lands on the centre of the element's rectangle.
//
// Both walk lists kept between frames. The layout walks every RectTransform of the loaded scenes
// in hierarchy order (parents first), a flat list built again when the engine's hierarchy version
// changes. The raycast and the drawing share the candidates (the root canvases and the graphics of
// each in drawing order, with the canvas groups and masks above them), kept until the hierarchy or
// a UI component changes (a graphic, canvas, canvas group or mask enabled, disabled or destroyed,
// a canvas's overrideSorting switched); what can change every frame is read at each use:
// positions and sizes, masks' rectangles, raycastTarget, blocksRaycasts, canvases' sorting orders
// and cameras.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class RectTransform;

class UiService : public EngineService {
 public:
  explicit UiService(Engine& e);
  FrameSlot frameSlot() const override { return FrameSlot::Ui; }
  void BeginFrame() override;
  void AfterLateUpdate() override;
  void OnDestroyed(Object* obj) override { CandidatesChanged(); }

  // A graphic, canvas, canvas group or mask was enabled or disabled (their OnEnable and
  // OnDisable call it): the raycast collects its candidates again.
  void CandidatesChanged() { ++candidatesVersion_; }
  static void CandidatesChangedIn(Engine& e);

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
  void BuildLayoutOrder();
  bool LayoutPass();
  void BuildCandidates() const;
  bool CandidatesCurrent() const;

  Engine& e_;
  // Every RectTransform of the loaded scenes, parents first, with the parent it is placed in.
  struct LayoutEntry {
    RectTransform* rt;
    const RectTransform* parent;
  };
  std::vector<LayoutEntry> layoutOrder_;
  std::uint64_t layoutHierarchy_ = 0;  // the hierarchy version layoutOrder_ was built at

  // The raycast's candidates. Groups and masks form trees by index (-1: none above).
  struct Candidate {
    Graphic* graphic;
    int group;  // the nearest canvas group at or above the graphic's object
    int mask;   // the nearest mask above the graphic's object
  };
  struct GroupNode {
    CanvasGroup* group;
    int parent;
  };
  struct MaskNode {
    RectMask2D* mask;
    RectTransform* rt;
    int parent;
  };
  struct RootEntry {
    Canvas* canvas;
    std::size_t begin, end;  // its candidates
  };
  struct CanvasSeen {
    Canvas* canvas;
    bool overrideSorting;
  };
  struct Candidates {
    std::uint64_t hierarchy = 0, version = 0;
    std::vector<RootEntry> roots;  // in hierarchy order
    std::vector<Candidate> graphics;
    std::vector<GroupNode> groups;
    std::vector<MaskNode> masks;
    std::vector<CanvasSeen> canvases;  // every enabled canvas met, with what makes it a root or not
  };
  void CollectCandidates(Transform* t, Canvas* root, int group, int mask, bool isRoot) const;
  // Whether each canvas group lets the pointer hit what is below it, as the groups say now.
  void GroupsBlock(std::vector<char>& blocks) const;
  // The clip of mask `m` with every mask above it (false: not clipped), worked out once per use.
  struct MaskMemo {
    std::vector<char> state;  // 0 not yet known, 1 clipped, 2 not clipped
    std::vector<Rect> rect;
  };
  bool MaskClip(int m, Canvas* root, MaskMemo& memo, Rect& out) const;
  mutable Candidates cand_;
  std::uint64_t candidatesVersion_ = 1;

  PointerEventData pointer_;
  bool pressed_ = false;
  Ref<GameObject> lastPress_;
  Ref<GameObject> lastClick_;
  std::uint64_t clicks_ = 0;
  std::vector<Ref<EventSystem>> systems_;
};

}  // namespace engine
