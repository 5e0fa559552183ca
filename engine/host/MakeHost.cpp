/*
 * Turns a settings string into a newly allocated host that the caller owns; names must match
 * exactly, including case, and the result is never null.
 */
#include "engine/host/MakeHost.h"

#include "engine/core/Debug.h"
#include "engine/host/NoHost.h"

namespace engine {

std::unique_ptr<HostActivity> MakeHost(const std::string& name,
                                       const DesktopHostSettings& desktop) {
  if (name == "none") return std::make_unique<NoHost>();
  if (name != "desktop")
    Debug::LogError("host \"" + name + "\" cannot be made here; using the desktop host");
  return std::make_unique<DesktopHost>(desktop);
}

}  // namespace engine
