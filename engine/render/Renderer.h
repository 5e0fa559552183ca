#pragma once
// The render side of an engine, in two services:
//   RenderWorld  what there is to draw: the enabled cameras and the sorting layers. Pure data,
//                the same headless and in a window.
//   Renderer     builds the frame's draw list (DrawList.h) from the cameras, the canvases and
//                the overlays, and hands it to its backend. The default is the null renderer: it
//                executes nothing but keeps the list and the overlay commands, so what a frame
//                shows is testable headless. The window installs the GL renderer with
//                SetService<Renderer>(), which executes the same list.
//
// Overlay API (ad host placeholders, toasts, debug text): a service registers a callback with
// AddOverlay; every rendered frame, after cameras and canvases, the callbacks run in `order` and
// call DrawRect / DrawText with rectangles in virtual-screen pixels (origin bottom left).
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Draw.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class RendererBase;
class Transform;

class RenderWorld : public EngineService {
 public:
  explicit RenderWorld(Engine& e);
  FrameSlot frameSlot() const override { return FrameSlot::RenderWorld; }
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  const std::vector<Ref<Camera>>& cameras();

  // Sorting layers from content/sorting_layers.json (["Default", "Background", ...]); a layer
  // not in the list sorts as "Default" (logged once).
  int SortingLayerIndex(const std::string& name);
  const std::vector<std::string>& sortingLayers() const { return layers_; }
  void SetSortingLayers(std::vector<std::string> names);

  // The UI's canvases, for the draw list: `roots` lists the root canvases in drawing order with
  // the camera that draws each (null: an overlay canvas); `emit` appends a canvas's items.
  struct CanvasSource {
    std::function<void(std::vector<std::pair<const Component*, const Camera*>>&)> roots;
    std::function<void(DrawList&, const Component* canvas)> emit;
  };
  CanvasSource canvases;

 private:
  Engine& e_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<std::string> layers_;
  std::vector<std::string> warned_;
};

class Renderer : public EngineService {
 public:
  explicit Renderer(Engine& e) : e_(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::Renderer; }
  void Render() override;

  // Screen-space overlays.
  int AddOverlay(std::function<void(Renderer&)> draw, int order = 0);
  void RemoveOverlay(int id);
  // Moves the overlays of another renderer (the one being replaced) to this one, ids kept.
  void TakeOverlaysFrom(Renderer& other);
  void DrawRect(Rect r, Color c, float radius = 0);
  void DrawText(const std::string& text, Rect r, float size, Color c, TextAnchor align = TextAnchor::MiddleCenter);
  // The overlay commands of the last rendered frame.
  const std::vector<DrawCommand>& overlayCommands() const { return commands_; }
  // Everything the last rendered frame drew, in order (the overlay commands at its end).
  const DrawList& drawList() const { return list_; }

  // The size of the drawable in real pixels (the null renderer: the virtual screen).
  virtual bool isNull() const { return true; }
  long framesRendered() const { return frames_; }

 protected:
  // Draws the frame's list (nothing in the null renderer).
  virtual void Execute(const DrawList&) {}
  // Lists what the scene shows now (drawList() then has it, without the overlays).
  void BuildDrawList();
  Engine& e_;
  std::vector<DrawCommand> commands_;
  long frames_ = 0;

 private:
  void AddCamera(const Camera* cam);
  void RunOverlays();
  DrawList list_;
  // Renderers of the frame in hierarchy order, found once for every camera.
  // What a component type draws in cameras.
  enum class Drawn : unsigned char { Nothing, Sprite, Line, Mesh, Billboards };
  static Drawn Classify(const Component* c);
  struct Candidate {
    const RendererBase* renderer;
    const Transform* transform;
    int layer;  // the object's layer (camera culling)
    Drawn drawn;
  };
  std::vector<Candidate> candidates_;
  // Every renderer of the loaded scenes in hierarchy order, switched on or not, kept until the
  // hierarchy or the set of components changes; each frame takes the enabled ones on active
  // objects from it.
  struct Found {
    const RendererBase* renderer;
    const Transform* transform;
    const GameObject* object;
    Drawn drawn;
  };
  std::vector<Found> found_;
  std::uint64_t foundHierarchy_ = 0, foundComponents_ = 0;
  void FindRenderers();
  struct Sorted {
    const Candidate* candidate;
    int layer, order;
    float depth;
    int index;
  };
  std::vector<Sorted> sorted_;
  std::vector<std::pair<const Component*, const Camera*>> roots_;
  // What each registered component type draws, found once per type.
  std::unordered_map<const void*, Drawn> drawnByType_;
  struct Overlay { int id; int order; std::function<void(Renderer&)> draw; };
  std::vector<Overlay> overlays_;
  int nextId_ = 1;
};

}  // namespace engine
