/*
 * Works out the user's data folder, creates it when absent and returns its path, or logs the
 * reason and returns an empty string.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  fs::path base;
  // Relative values are invalid for this variable and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the password database's entry for this user.
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) {
      Debug::LogError("PrefsStore: no home folder is known, so there is no data folder");
      return "";
    }
    // HOME=/home/u leads to /home/u/.local/share/gamebox.
    base = fs::path(home) / ".local" / "share";
  }
  const fs::path dir = base / "gamebox";
  std::error_code ec;
  fs::create_directories(dir, ec);
  // ec is tested first, so is_directory cannot overwrite an error from create_directories before
  // it is logged.
  if (ec || !fs::is_directory(dir, ec)) {
    Debug::LogError("PrefsStore: cannot create the data folder '" + dir.string() + "'" +
                    (ec ? ": " + ec.message() : std::string()));
    return "";
  }
  return dir.string();
}

}  // namespace engine
