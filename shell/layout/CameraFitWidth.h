#pragma once
// Keeps a world camera's view as wide on a tall, narrow phone as on the reference shape (9:16):
// there, a perspective camera's vertical field of view (an orthographic camera's size) grows until
// the view across the screen is the reference's again, so what reaches the sides at 9:16 is not cut
// at 9:19.5 or 9:20; the extra room shows above and below. Screens as wide as the reference or
// wider keep the authored view. It runs after whatever else sets the camera in the frame (a rig, a
// follow script), so it widens their view rather than fighting it.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class CameraFitWidth : public engine::Component {
 public:
  float referenceAspect = 9.f / 16.f;  // width / height

  int executionOrder() const override { return 10000; }
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();
  // The vertical field of view (degrees) that shows across `aspect` what `fov` shows across the reference.
  static float FieldOfViewFor(float fov, float aspect, float referenceAspect);
  // The orthographic size that shows across `aspect` what `size` shows across the reference.
  static float SizeFor(float size, float aspect, float referenceAspect);

  static void Reflect(engine::Reflector<CameraFitWidth>& r) { r.Field("referenceAspect", &CameraFitWidth::referenceAspect); }

 private:
  // The view the camera was given (by the content or by another script this frame) and what this
  // piece last wrote over it, to tell a new view from its own.
  float given_ = -1, written_ = -1;
};
