#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/audio/AudioService.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/platform/Gl.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Font.h"

namespace engine {

bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!w || !*w)) return false;
#endif
  bool wasInit = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!wasInit && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = SDL_GetNumVideoDisplays() > 0;
  if (!wasInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

std::string NoDisplayMessage() {
  return "gamebox: no display to open a window on. Run without a window with --headless --seconds S, "
         "or under a virtual display: xvfb-run -a -s \"-screen 0 1280x2000x24\" gamebox ...";
}

namespace {

// Opens a window with an ES 2.0 context, else a desktop GL 2.1 one.
SDL_Window* OpenWindow(const WindowOptions& o, SDL_GLContext& ctx, bool& es, std::string& error) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  for (int attempt = 0; attempt < 2; ++attempt) {
    es = attempt == 0;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w) {
      error = SDL_GetError();
      continue;
    }
    ctx = SDL_GL_CreateContext(w);
    if (ctx) return w;
    error = SDL_GetError();
    SDL_DestroyWindow(w);
  }
  return nullptr;
}

}  // namespace

bool GameWindow::Open(Engine& e, const WindowOptions& o) {
  Close();
  e_ = &e;
  // The text faces the first frame draws with open while the window and its context are made.
  Fonts::Get().PrefetchTextFaces();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches are handled as touches
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogError(std::string("window: SDL cannot start video: ") + SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  // The pictures and text runs of the first frame are made on worker threads while the window
  // and its context are made and the shaders compile; the runs for a drawable of the window's
  // size (where the drawable differs, the first frame renders ahead what it needs then).
  auto renderer = std::make_unique<GlRenderer>(e);
  renderer->SetDrawableSize(o.width, o.height);
  renderer->PreloadScene();
  SDL_GLContext ctx = nullptr;
  bool es = true;
  std::string error;
  SDL_Window* win = OpenWindow(o, ctx, es, error);
  if (!win) {
    Debug::LogError("window: cannot open a window with an OpenGL ES 2 or GL 2.1 context: " + error);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_GL_MakeCurrent(win, ctx);
  contextAt_ = SDL_GetPerformanceCounter();
  firstFrameMs_ = -1;
  std::string missing;
  auto fail = [&](const std::string& why) {
    Debug::LogError("window: " + why);
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  };
  if (!gl::Get().Load(es, missing)) return fail("the GL driver lacks " + missing);
  Debug::Log(std::string("window: ") + (es ? "OpenGL ES context: " : "OpenGL context: ") +
             (const char*)gl::Get().GetString(GL_VERSION) + " on " + (const char*)gl::Get().GetString(GL_RENDERER));
  if (o.vsync) {
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  if (!renderer->Init(error)) return fail(error);
  GlRenderer* gr = renderer.get();
  // Overlays registered before the window existed move to the GL renderer.
  if (Renderer* old = e.FindService<Renderer>()) gr->TakeOverlaysFrom(*old);
  e.SetService<Renderer>(std::move(renderer));
  win_ = win;
  ctx_ = ctx;
  renderer_ = gr;
  auto updateSize = [this] {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(win_, &dw, &dh);
    renderer_->SetDrawableSize(dw, dh);
  };
  updateSize();

  auto& feeder = e.Service<SdlInput>();
  feeder.onResize = updateSize;
  feeder.toVirtual = [this](float wx, float wy) {
    // Window points -> drawable pixels -> the letterboxed virtual screen (y up).
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(win_, &ww, &wh);
    SDL_GL_GetDrawableSize(win_, &dw, &dh);
    return WindowToVirtual(wx, wy, ww, wh, dw, dh, Screen::width(), Screen::height());
  };
  // Device services of a window.
  previousUrlHook_ = Application::openUrlHook;
  Application::openUrlHook = [](const std::string& url) {
    // Only web pages: an address from settings must not start another program.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
      Debug::LogWarning("OpenURL: not a web address, not opened: " + url);
      return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Debug::LogError(std::string("OpenURL: ") + SDL_GetError());
  };
  ApplyDesktopLanguage(e);
  return true;
}

void ApplyDesktopLanguage(Engine& e) {
  if (!e.settings.Has("systemLanguage") && !std::getenv("LANG"))
    if (SDL_Locale* loc = SDL_GetPreferredLocales()) {
      if (loc[0].language) {
        std::string l = loc[0].language;
        std::string c = loc[0].country ? loc[0].country : "";
        if (l == "zh") e.settings.Set("systemLanguage", c == "TW" || c == "HK" ? "ChineseTraditional" : "ChineseSimplified");
        else if (l == "en") e.settings.Set("systemLanguage", "English");
      }
      SDL_free(loc);
    }
}

void GameWindow::Frame(float dt) {
  if (!win_) return;
  e_->Frame(dt);
  SDL_GL_SwapWindow(win_);
  if (firstFrameMs_ < 0) {
    firstFrameMs_ = (double)(SDL_GetPerformanceCounter() - contextAt_) * 1000.0 / (double)SDL_GetPerformanceFrequency();
    Debug::Log("window: first frame shown " + std::to_string((int)(firstFrameMs_ + 0.5)) + " ms after the GL context was made");
  }
}

void GameWindow::Close() {
  if (!win_) return;
  Engine& e = *e_;
  // The GL renderer owns GL objects: the null renderer takes over while the context exists.
  auto null = std::make_unique<Renderer>(e);
  null->TakeOverlaysFrom(*renderer_);
  e.SetService<Renderer>(std::move(null));
  renderer_ = nullptr;
  if (auto* feeder = e.FindService<SdlInput>()) {
    feeder->toVirtual = nullptr;
    feeder->onResize = nullptr;
  }
  Application::openUrlHook = previousUrlHook_;
  SDL_GL_DeleteContext((SDL_GLContext)ctx_);
  SDL_DestroyWindow(win_);
  win_ = nullptr;
  ctx_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int RunWindowed(Engine& e, const WindowOptions& o) {
  GameWindow w;
  if (!w.Open(e, o)) return 1;
  GlRenderer* gr = w.renderer();
  bool shot = !o.screenshotPath.empty();
  double fixedDt = o.fixedDt > 0 ? o.fixedDt : shot ? 1.0 / 60.0 : 0;
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double start = e.time.unscaledTime;
  bool requested = false;
  int code = 0;
  while (!e.quitRequested()) {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = fixedDt > 0 ? fixedDt : (double)(now - last) / (double)freq;
    last = now;
    if (dt > 0.25) dt = 0.25;  // a stall (a dragged window) must not jump the game
    if (o.feeder) o.feeder(e);
    double t = e.time.unscaledTime - start + dt;
    if (shot && !requested && t + 1e-9 >= o.screenshotAt) {
      gr->RequestCapture(o.screenshotPath);
      requested = true;
    }
    w.Frame((float)dt);
    if (requested && gr->captureDone()) {
      if (gr->captureOk()) Debug::Log("screenshot: wrote " + o.screenshotPath);
      else {
        Debug::LogError("screenshot: cannot write " + o.screenshotPath + ": " + gr->captureError());
        code = 1;
      }
      break;
    }
    if (o.maxSeconds >= 0 && e.time.unscaledTime - start >= o.maxSeconds) break;
    // Frame pacing to the target frame rate (vsync alone may run faster on fast displays).
    if (!shot) {
      int fps = e.time.targetFrameRate > 0 ? e.time.targetFrameRate : 60;
      double target = 1.0 / fps;
      double spent = (double)(SDL_GetPerformanceCounter() - now) / (double)freq;
      if (spent < target) {
        double left = target - spent;
        if (left > 0.002) SDL_Delay((Uint32)((left - 0.001) * 1000));
        while ((double)(SDL_GetPerformanceCounter() - now) / (double)freq < target) {
        }
      }
    }
  }
  return code;
}

}  // namespace engine
