#pragma once
// The window of a desktop or phone run: an SDL2 window with an OpenGL ES 2.0 context (a desktop
// GL 2.1 context where ES is unavailable, with the same shaders), the GL renderer installed as
// the engine's renderer, SDL events fed into the engine's Input, vsync and frame pacing at the
// target frame rate, and an optional screenshot.
//
//   engine::WindowOptions o;  o.screenshotPath = "hub.png"; o.screenshotAt = 3;
//   int code = engine::RunWindowed(engine, o);   // after engine.Boot()
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct WindowOptions {
  int width = 540;   // window size in screen points (the virtual screen is letterboxed into it)
  int height = 960;
  std::string title = "GameBox";
  bool vsync = true;
  // Unscaled seconds per frame; 0 measures real time. A screenshot run uses 1/60 when unset, so
  // the captured frame is the same on every machine.
  double fixedDt = 0;
  // Writes the frame shown when the run's unscaled time reaches screenshotAt, then ends the run.
  std::string screenshotPath;
  double screenshotAt = 3;
  // Called at the start of every frame, after SDL events, to feed more input (replays).
  std::function<void(Engine&)> feeder;
  // Ends the run after this many seconds of unscaled time (< 0: until quit).
  double maxSeconds = -1;
};

// True when a video display can be opened (X11, Wayland, or a phone's screen).
bool HasDisplay();
// What to tell a user who has no display.
std::string NoDisplayMessage();
// Runs the frame loop in a window until the game quits, the window closes, the screenshot is
// written or maxSeconds pass. Returns 0, or 1 when the window, the GL context or the screenshot
// fails (the reason is logged).
int RunWindowed(Engine& e, const WindowOptions& o);

}  // namespace engine
