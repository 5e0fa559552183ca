#pragma once
// OnMouseDown, OnMouseDrag and OnMouseUp for 2D colliders. On a press of the primary pointer
// (the mouse, or the first touch) the topmost collider under it, as the main camera sees it, gets
// OnMouseDown on the components of its object; while held, that object gets OnMouseDrag each
// frame, and on release OnMouseUp, wherever the pointer then is. Topmost is what is drawn on top:
// the higher sorting layer, then the higher sorting order of the object's SpriteRenderer, then the
// nearer to the camera. A press over a UI element, and colliders on the Ignore Raycast layer or
// outside the camera's culling mask, are left alone.
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

class Camera;

class MouseEvents2D : public EngineService {
 public:
  explicit MouseEvents2D(Engine& e) : engine_(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::Pointer2D; }
  void BeginFrame() override;

  // The topmost 2D collider at a virtual-screen point seen through `camera` (main camera when
  // null); null when there is none.
  Collider2D* Pick(Vector2 screen, Camera* camera = nullptr);
  GameObject* pressed() const { return pressed_.get(); }

 private:
  Engine& engine_;
  Ref<GameObject> pressed_;
};

}  // namespace engine
