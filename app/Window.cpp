#include "app/Window.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#ifndef GAMEBOX_NO_DESKTOP_OVERLAY
#include "ads/desktop_overlay/DesktopOverlay.h"
#define GAMEBOX_DESKTOP_OVERLAY 1
#endif

namespace app {

int RunWindow(engine::Engine& e, const Options& o) {
  if (!engine::HasDisplay()) {
    std::fprintf(stderr, "gamebox: %s\n", engine::NoDisplayMessage().c_str());
    return 2;
  }
#ifdef GAMEBOX_DESKTOP_OVERLAY
  // The simulated channel SDK draws its ads, placeholders and toasts over the game.
  ads::EnableDesktopOverlay(e);
#endif
  engine::WindowOptions w;
  w.width = o.windowW;
  w.height = o.windowH;
  w.screenshotPath = o.screenshot;
  w.screenshotAt = o.screenshotAt;
  if (!o.screenshot.empty()) w.fixedDt = o.fixedDt;
  if (o.seconds >= 0) w.maxSeconds = o.seconds;
  return engine::RunWindowed(e, w);
}

}  // namespace app
