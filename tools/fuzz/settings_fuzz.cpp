// libFuzzer target: any bytes as the program's settings. Text that starts with "{" is a settings
// file (--settings); anything else is one --set KEY=VALUE per line. The settings are then read
// the way the program reads them: the web and ad host settings, and a program booted with them
// into the hub, where the clock, the language and the font are read (the list
// service host is dropped: a fuzzer must not send requests to hosts it makes up).
//
// A settings file is taken or refused with a message; a --set value is always taken (as JSON
// when it parses, else as text). Nothing may crash, and every number read is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ads/HostService.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/host/HostActivity.h"
#include "shell/gamebox/WebService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Debug::SetConsole(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  engine::EngineConfig cfg;
  cfg.headless = true;
  engine::Engine e(cfg);
  std::string error;
  if (!text.empty() && text[0] == '{') {
    if (!e.settings.LoadText(text, "fuzz.json", error)) {
      if (error.empty()) std::abort();
      return 0;
    }
  } else {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
      if (!e.settings.Override(line, error) && line.find('=') != std::string::npos && line[0] != '=') std::abort();
  }
  if (!e.settings.Has("host")) e.settings.Set("host", "none");
  // The fuzzer must not send requests to whatever host it makes up; the hub then shows its
  // authored list, as without a service.
  e.settings.values.erase("listServiceHost");

  const engine::NetSettings net = WebService::FromSettings(e.settings);
  const engine::DesktopHostSettings desk = ads::DesktopHostSettingsFrom(e);
  for (double v : {net.connectTimeout, net.totalTimeout, desk.fillRate, desk.interstitialSeconds, desk.videoSeconds,
                   desk.answerDelay, desk.toastSeconds})
    if (!std::isfinite(v)) std::abort();
  ads::MakeHostFromSettings(e);

  if (!e.Boot()) return 0;
  for (int i = 0; i < 3; ++i) e.Frame(1.f);
  if (e.unhandledErrors != 0) std::abort();
  return 0;
}
