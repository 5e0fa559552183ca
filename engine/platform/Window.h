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

struct SDL_Window;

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

class GlRenderer;

// An open window bound to an engine, for callers that drive frames themselves (benchmarks,
// tools). RunWindowed is the usual way in.
class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow() { Close(); }
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  // Opens the window and GL context and installs the GL renderer, the SDL feeder and the
  // device hooks in `e`; false with the reason logged.
  bool Open(Engine& e, const WindowOptions& o);
  // One engine frame of `dt` seconds, drawn and shown.
  void Frame(float dt);
  // Puts the null renderer back and closes the window (also done by the destructor).
  void Close();
  bool isOpen() const { return win_ != nullptr; }
  GlRenderer* renderer() const { return renderer_; }
  SDL_Window* sdlWindow() const { return win_; }
  // Milliseconds from the GL context's creation to the end of the first frame shown (< 0 before).
  double firstFrameMs() const { return firstFrameMs_; }

 private:
  unsigned long long contextAt_ = 0;  // SDL performance counter when the context was made
  double firstFrameMs_ = -1;
  Engine* e_ = nullptr;
  SDL_Window* win_ = nullptr;
  void* ctx_ = nullptr;
  GlRenderer* renderer_ = nullptr;
  std::function<void(const std::string&)> previousUrlHook_;
};

// Sets "systemLanguage" from the desktop's preferred locale when neither the setting nor LANG
// gives one (done when the window opens; a recorded session does it before its header).
void ApplyDesktopLanguage(Engine& e);

// True when a video display can be opened (X11, Wayland, or a phone's screen).
bool HasDisplay();
// What to tell a user who has no display.
std::string NoDisplayMessage();
// Runs the frame loop in a window until the game quits, the window closes, the screenshot is
// written or maxSeconds pass. Returns 0, or 1 when the window, the GL context or the screenshot
// fails (the reason is logged).
int RunWindowed(Engine& e, const WindowOptions& o);

}  // namespace engine
