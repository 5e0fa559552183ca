#pragma once
// Feeds SDL events into the engine's Input state each frame, in virtual-screen pixels: the mouse
// is pointer 0; touch fingers are touches with phases (the first also drives pointer 0); the
// wheel scrolls; Escape and the phone's back key are the back key; letters and digits (main row
// and keypad) are their keys; text input reaches the focused input field. Closing the window quits.
// At a desk the mouse and keys stand in for what a phone senses: a left press with Shift held pins
// a finger until Shift is let go (the left button is then a second finger, for two-finger play),
// F1 to F4 turn the phone and a held F5 shakes it.
// Each change it makes to the input is also given to `record`, when set, as an input script event
// (SessionRecorder.h), so what the window received can be played again headless.
#include <SDL.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

// A point of the window (points, y down) on the virtual screen (pixels, y up) when the virtual
// screen is letterboxed into the drawable (pixels; larger than the window on high-DPI screens).
// Points on the bars are clamped to the picture's edge.
Vector2 WindowToVirtual(float wx, float wy, int windowW, int windowH, int drawableW, int drawableH, int virtualW, int virtualH);

class SdlInput : public EngineService {
 public:
  explicit SdlInput(Engine& e) : e_(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::WindowInput; }
  void BeginFrame() override;

  // Maps window points to the virtual screen (letterbox-aware); set by the window.
  std::function<Vector2(float wx, float wy)> toVirtual;
  // Called for window size changes.
  std::function<void()> onResize;
  // Handles one event; exposed for tests.
  void Handle(const SDL_Event& ev);
  // Receives every input change as a script event (its time is stamped by the recorder).
  std::function<void(nlohmann::json)> record;

 private:
  Engine& e_;
  static constexpr Vector3 kRestingAcceleration{0, -1, 0};
  int FreeFingerId() const;
  Vector2 PinPosition() const;
  // A key that stands in for a sensor; true when it was one.
  bool DeviceKey(SDL_Keycode k, bool down);
  void Record(nlohmann::json event);
  void RecordTouch(const char* phase, int id, Vector2 p);
  // A key press or release, recorded and given to the input.
  void RecordKey(KeyCode k, bool down);
  void SetAcceleration(Vector3 a);

  std::map<SDL_FingerID, int> fingers_;
  bool textActive_ = false;
  bool shiftHeld_ = false;
  int pinnedFinger_ = -1;  // the finger pinned by a press with Shift held, or -1
  int mouseFinger_ = -1;   // the left button as the second finger while one is pinned, or -1
  bool shaking_ = false;
  float shakeSide_ = 1;
};

}  // namespace engine
