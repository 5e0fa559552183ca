// libFuzzer target: any bytes as an input script, parsed as the runner parses --input, and when
// accepted played into the running program (the hub, and whatever the script opens from it).
//
// A script (a recorded session too: header, host answers, overlay lines, end) is either refused
// with a line number or played; playing it never crashes and never
// raises an unhandled error. The engine's clock runs 100 seconds ahead of a script's times, so the
// events of the first 100 seconds are applied in the first frame they are offered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptedInput.h"

namespace {

struct Program {
  engine::Engine engine;
  Program() {
    engine::Debug::SetConsole(false);
    if (!engine.Boot()) std::abort();
    // Past the start scene's two seconds, into the hub; the clock then stands far ahead.
    for (int i = 0; i < 100; ++i) engine.Frame(1.f);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Program* program = new Program();
  engine::Engine& e = program->engine;
  engine::ScriptedInput script(e);
  std::string error;
  // A recorded session's header is read before anything else runs, with the same refusals.
  std::optional<engine::RecordHeader> header;
  if (!engine::ScriptedInput::ReadHeader(std::string(reinterpret_cast<const char*>(data), size), header, error) &&
      error.rfind("line ", 0) != 0)
    std::abort();
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
    if (error.rfind("line ", 0) != 0) std::abort();  // a refusal names the line
    return 0;
  }
  script.BeginFrame();
  for (int i = 0; i < 3; ++i) e.Frame(1.f / 30);
  if (e.unhandledErrors != 0) std::abort();
  e.SetPaused(false);  // a script may leave the game paused; the next one starts running
  return 0;
}
