#pragma once
#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Opens the window and runs the frame loop in it (or writes a screenshot). Returns the exit code;
// without a display it says how to run headless or under Xvfb and returns 2.
int RunWindow(engine::Engine& e, const Options& o);

// Starts writing the session to o.recordFile (before Boot, after the settings and the input
// script): the header with the seed, the settings in force, the --set values, the screen, window
// and start scene, then every input the window, the input script, the host and the ad overlay
// give. Pins the wall clock to the start time when no "clock" setting does, so the replay reads
// the same clock. False with `error` when the file cannot be written.
bool StartRecording(engine::Engine& e, const Options& o, std::string& error);
// Writes the frame count and closes the record, saying where it went (on stderr).
void FinishRecording(engine::Engine& e, const Options& o);

}  // namespace app
