#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/core/ScriptedInput.h"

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

// Headless loop: fixed frame time, as fast as it can. Returns the exit code. A recorded session
// (its script has a record header) runs the frames it ran, unless --seconds says otherwise.
int RunHeadless(engine::Engine& e, const Options& o);

// The record header of the input script at `path`, if it has one; false with `error` when the
// file cannot be read or the header is malformed ("line N: ...").
bool ReadRecordHeader(const std::string& path, std::optional<engine::RecordHeader>& header, std::string& error);
// Fills in what the command line did not give (seed, frame time, screen, window, start scene)
// from a recorded session's header.
void ApplyRecordHeader(const engine::RecordHeader& header, Options& o);

}  // namespace app
