#include "shell/widgets/BackgroundManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

using namespace engine;

void CustomGradient::SetColors(Material& mat) const {
  mat.SetColor("_ColorTop", topColor);
  mat.SetColor("_ColorMid", botColor);
}

void BackgroundManager::Start() {
  renderer = GetComponent<MeshRenderer>();
  SetRandomGradient();
}

void BackgroundManager::SetRandomGradient() {
  if (!renderer) {
    Debug::LogWarning("BackgroundManager: no mesh renderer on \"" + gameObject()->name + "\"");
    return;
  }
  if (gradients.empty()) {
    Debug::LogWarning("BackgroundManager: no gradients on \"" + gameObject()->name + "\"");
    return;
  }
  // From the engine's seeded generator, so a replay with the same seed picks the same one.
  const int i = Random::Range(0, (int)gradients.size());
  gradients[i].SetColors(renderer->material);
}
