#pragma once
// Keeps the play area's width in view on any screen: the orthographic camera shows at least
// `minHalfWidth` world units either side of its centre and at least `minHalfHeight` above and
// below (a tall phone sees more sky and ground, a wide tablet more of the sides).
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class CameraFit : public engine::Component {
 public:
  float minHalfWidth = 2.8125f;
  float minHalfHeight = 5;
  void Awake() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
  static void Reflect(engine::Reflector<CameraFit>& r) {
    r.Field("minHalfWidth", &CameraFit::minHalfWidth);
    r.Field("minHalfHeight", &CameraFit::minHalfHeight);
  }
};
