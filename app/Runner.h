#pragma once
#include "app/Options.h"

namespace engine {
class Engine;
struct EngineConfig;
}

namespace app {

// Builds the engine from the options (settings, store, seed, screen), boots the start scene and
// runs headless or in the window. Returns the process exit code.
int Run(const Options& o);

// Applies settings files and overrides; false with `error` when one is bad.
bool ApplySettings(engine::Engine& e, const Options& o, std::string& error);

// Headless loop: fixed frame time, as fast as it can. Returns the exit code.
int RunHeadless(engine::Engine& e, const Options& o);

}  // namespace app
