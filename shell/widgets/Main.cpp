/*
 * Binds each launcher button to its scene; a missing button is logged and the others are still
 * bound.
 */
#include "shell/widgets/Main.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

using namespace engine;

void Main::Start() {
  auto bind = [](const Ref<Button>& b, int number, const char* what) {
    if (!b) {
      Debug::LogWarning(std::string("Main: no ") + what);
      return;
    }
    // number is captured by value because the listener outlives bind.
    b->onClick.AddListener([number] { SceneManager::LoadScene(number); });
  };
  bind(DashBtn, kDashScene, "DashBtn");
  bind(SketchBtn, kSketchScene, "SketchBtn");
  bind(RiddleBtn, kRiddleScene, "RiddleBtn");
}
