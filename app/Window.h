#pragma once
#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Opens the window and runs the frame loop in it (or writes a screenshot). Returns the exit code;
// without a display it says how to run headless or under Xvfb and returns 2.
int RunWindow(engine::Engine& e, const Options& o);

}  // namespace app
