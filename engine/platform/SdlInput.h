#pragma once
// Feeds SDL events into the engine's Input state each frame, in virtual-screen pixels: the mouse
// is pointer 0; touch fingers are touches with phases (the first also drives pointer 0); the
// wheel scrolls; Escape and the phone's back key are the back key; letters and digits (main row
// and keypad) are their keys; text input reaches the focused input field. Closing the window quits.
#include <SDL.h>

#include <functional>
#include <map>

#include "engine/core/Engine.h"

namespace engine {

// A point of the window (points, y down) on the virtual screen (pixels, y up) when the virtual
// screen is letterboxed into the drawable (pixels; larger than the window on high-DPI screens).
// Points on the bars are clamped to the picture's edge.
Vector2 WindowToVirtual(float wx, float wy, int windowW, int windowH, int drawableW, int drawableH, int virtualW, int virtualH);

class SdlInput : public EngineService {
 public:
  explicit SdlInput(Engine& e) : e_(e) {}
  int order() const override { return -90; }  // after the scripted feeder, before the UI
  void BeginFrame() override;

  // Maps window points to the virtual screen (letterbox-aware); set by the window.
  std::function<Vector2(float wx, float wy)> toVirtual;
  // Called for window size changes.
  std::function<void()> onResize;
  // Handles one event; exposed for tests.
  void Handle(const SDL_Event& ev);

 private:
  Engine& e_;
  std::map<SDL_FingerID, int> fingers_;
  bool textActive_ = false;
};

}  // namespace engine
