#pragma once
// The render side of an engine, in two services:
//   RenderWorld  what there is to draw: the enabled cameras and the sorting layers. Pure data,
//                the same headless and in a window.
//   Renderer     the backend. The default is the null renderer: it draws nothing but runs the
//                screen-space overlays and records their commands, so overlay logic is testable
//                headless. The window installs the GL renderer with SetService<Renderer>().
//
// Overlay API (ad host placeholders, toasts, debug text): a service registers a callback with
// AddOverlay; every rendered frame, after cameras and canvases, the callbacks run in `order` and
// call DrawRect / DrawText with rectangles in virtual-screen pixels (origin bottom left).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Draw.h"

namespace engine {

class Camera;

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
  virtual void DrawRect(Rect r, Color c, float radius = 0);
  virtual void DrawText(const std::string& text, Rect r, float size, Color c, TextAnchor align = TextAnchor::MiddleCenter);
  // The overlay commands of the last rendered frame.
  const std::vector<DrawCommand>& overlayCommands() const { return commands_; }

  // The size of the drawable in real pixels (the null renderer: the virtual screen).
  virtual bool isNull() const { return true; }
  long framesRendered() const { return frames_; }

 protected:
  // Draws the cameras and canvases of one frame (nothing in the null renderer).
  virtual void DrawScene() {}
  void RunOverlays();
  Engine& e_;
  std::vector<DrawCommand> commands_;
  long frames_ = 0;

 private:
  struct Overlay { int id; int order; std::function<void(Renderer&)> draw; };
  std::vector<Overlay> overlays_;
  int nextId_ = 1;
};

}  // namespace engine
