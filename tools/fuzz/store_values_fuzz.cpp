// libFuzzer target: any values in the player's store, as the games read them. The input is text,
// one instruction a line:
//   scene NAME          the scene to open (a name or number of the build list; default: the hub)
//   KEY=VALUE           a stored value: an int when VALUE reads as a 32-bit integer, a float
//                       when it reads as a number, else a string
//   click N             presses the N-th (modulo their count) interactable button on screen, then
//                       runs a quarter of a second
//   frames N            runs N frames (at most 600)
// Values are stored before the scene opens, so the scene's components read them as a player's
// saved progress. Nothing may crash or overflow (the sanitizers stop at either), and no component
// may raise an unhandled error.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Selectable.h"

namespace {

bool ReadInt(const std::string& s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

void Store(const std::string& key, const std::string& value) {
  long long i = 0;
  if (ReadInt(value, i) && i >= INT32_MIN && i <= INT32_MAX) {
    engine::PlayerPrefs::SetInt(key, static_cast<int>(i));
    return;
  }
  float f = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
  if (!value.empty() && ec == std::errc() && end == value.data() + value.size()) {
    engine::PlayerPrefs::SetFloat(key, f);
    return;
  }
  engine::PlayerPrefs::SetString(key, value);
}

void Click(long long n) {
  std::vector<engine::Button*> buttons;
  for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
    if (b->interactable && b->isActiveAndEnabled()) buttons.push_back(b);
  if (buttons.empty()) return;
  buttons[static_cast<size_t>(n < 0 ? -(n + 1) : n) % buttons.size()]->Press();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Debug::SetConsole(false), true);
  (void)quiet;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));

  engine::EngineConfig cfg;
  cfg.headless = true;
  engine::Engine e(cfg);
  e.settings.Set("host", "none");
  if (!e.Boot()) std::abort();
  e.Frame(1.f / 60);

  std::string line, scene = "GameBox";
  std::vector<std::string> steps;
  while (std::getline(in, line)) {
    if (line.rfind("scene ", 0) == 0) scene = line.substr(6);
    else if (auto eq = line.find('='); eq != std::string::npos && eq > 0) Store(line.substr(0, eq), line.substr(eq + 1));
    else steps.push_back(line);
  }
  const engine::BuildEntry* entry = e.buildList.ByName(scene);
  long long number = 0;
  if (!entry && ReadInt(scene, number) && number >= 0 && number <= INT32_MAX)
    entry = e.buildList.ByNumber(static_cast<int>(number));
  if (!entry) return 0;
  e.LoadSceneNow(*entry);
  e.Frame(1.f / 60);

  int frames = 0;
  for (const std::string& step : steps) {
    long long n = 0;
    if (step.rfind("click ", 0) == 0 && ReadInt(step.substr(6), n)) {
      Click(n);
      e.RunFrames(8, 1.f / 30);
    } else if (step.rfind("frames ", 0) == 0 && ReadInt(step.substr(7), n) && n > 0) {
      const int run = static_cast<int>(std::min<long long>(n, 600 - frames));
      e.RunFrames(run, 1.f / 30);
      frames += run;
    }
    if (e.unhandledErrors != 0) std::abort();
  }
  return 0;
}
