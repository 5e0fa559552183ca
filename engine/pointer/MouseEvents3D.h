#pragma once
// OnMouseDown, OnMouseDrag and OnMouseUp for 3D colliders: on a press of the primary pointer the
// nearest collider along the main camera's ray through it gets OnMouseDown on the components of
// its object; while held that object gets OnMouseDrag each frame, and on release OnMouseUp,
// wherever the pointer then is. A press over a UI element, and colliders on the Ignore Raycast
// layer or outside the camera's culling mask, are left alone.
#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"

namespace engine {

class Camera;

class MouseEvents3D : public EngineService {
 public:
  explicit MouseEvents3D(Engine& e) : engine_(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::Pointer3D; }
  void BeginFrame() override;

  // The nearest 3D collider under a virtual-screen point seen through `camera` (main when null).
  Collider* Pick(Vector2 screen, Camera* camera = nullptr);
  GameObject* pressed() const { return pressed_.get(); }

 private:
  Engine& engine_;
  Ref<GameObject> pressed_;
};

}  // namespace engine
