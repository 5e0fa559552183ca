#pragma once
// A background that picks one of several two-colour gradients at random when it starts and puts
// it on the gradient material of its own mesh renderer ("_ColorTop" and "_ColorMid").
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

struct CustomGradient {
  engine::Color topColor = engine::Color::white();
  engine::Color botColor = engine::Color::white();
  void SetColors(engine::Material& mat) const;
  static void Reflect(engine::Reflector<CustomGradient>& r) {
    r.Field("topColor", &CustomGradient::topColor);
    r.Field("botColor", &CustomGradient::botColor);
  }
};

class BackgroundManager : public engine::Component {
 public:
  std::vector<CustomGradient> gradients;
  engine::Ref<engine::MeshRenderer> renderer;

  void Start() override;
  void SetRandomGradient();

  static void Reflect(engine::Reflector<BackgroundManager>& r) {
    r.Field("gradients", &BackgroundManager::gradients);
    r.Method("SetRandomGradient", &BackgroundManager::SetRandomGradient);
  }
};
