#pragma once
// Keeps the board in view on any screen: on the main camera of a level, it widens the camera's
// vertical field of view (never below `minFieldOfView`) until `width` world units fit across the
// screen at `distance` in front of the camera. Tall phones show the same board as the others,
// with more room above and below.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace GameKnot {

class ViewFit : public engine::Component {
 public:
  float width = 7.4f;
  float distance = 10.5f;
  float minFieldOfView = 70;

  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
  // The field of view for a screen of this width / height.
  float FieldOfViewFor(float aspect) const;

  static void Reflect(engine::Reflector<ViewFit>& r) {
    r.Field("width", &ViewFit::width);
    r.Field("distance", &ViewFit::distance);
    r.Field("minFieldOfView", &ViewFit::minFieldOfView);
  }

 private:
  void Fit();
};

}  // namespace GameKnot
