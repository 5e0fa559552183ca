#pragma once
// Makes the host that the run's settings name. The JNI host is not made here: it needs the running
// Java VM and the activity, which only the Android entry point has (see JniHost.h).
#include <memory>
#include <string>

#include "engine/host/DesktopHost.h"
#include "engine/host/HostActivity.h"

namespace engine {

// "none" or "desktop". Any other name (including "jni" on the desktop) is logged as an error and
// gives the desktop host, the desktop program's default, so that a typo in the settings still
// leaves a playable game.
std::unique_ptr<HostActivity> MakeHost(const std::string& name,
                                       const DesktopHostSettings& desktop = {});

}  // namespace engine
