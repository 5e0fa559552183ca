#pragma once
#include <functional>

#include "app/Options.h"

namespace engine {
class Engine;
struct EngineConfig;
}

namespace app {

// Installs the platform's host activity in a new engine, before its first frame (the Android entry
// point installs the JNI host this way).
using HostInstaller = std::function<void(engine::Engine&)>;

// Builds the engine from the options (settings, store, seed, screen), installs the platform's host
// when one is given, boots the start scene and runs headless or in the window. Returns the process
// exit code. The setting host=jni asks for the Java side of the Android app: without an installer
// (the desktop program) that is refused with exit code 2 rather than run without the channel SDK.
int Run(const Options& o, const HostInstaller& installHost = {});

// Applies settings files and overrides; false with `error` when one is bad.
bool ApplySettings(engine::Engine& e, const Options& o, std::string& error);

// Headless loop: fixed frame time, as fast as it can. Returns the exit code.
int RunHeadless(engine::Engine& e, const Options& o);

}  // namespace app
