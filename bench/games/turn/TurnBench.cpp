// Turn's costs on its largest level (TurnLevel55, 35 pieces: every piece's check reads every
// piece each frame): a frame of logic and physics with the pointer held over a piece and pieces
// turning, a frame of the win's colour wave, and loading the level scene.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Transform.h"
#include "games/turn/RotateMe.h"

using namespace engine;

namespace {

constexpr const char* kScene = "TurnLevel55";

struct Level {
  Engine e;
  Level() {
    Debug::SetConsole(false);
    e.settings.Set("host", "none");
    e.Boot(kScene);
    e.Frame(e.time.fixedDeltaTime);
  }
};

// Taps a piece every 0.4 s (a turn is under way most of the time); each iteration is one frame.
void BM_TurnFrameWhileTurning(benchmark::State& st) {
  Level l;
  auto& script = l.e.Service<ScriptedInput>();
  double t = l.e.time.realtimeSinceStartup;
  for (auto _ : st) {
    if (script.pending() == 0) {
      st.PauseTiming();
      std::string text, err;
      for (int i = 1; i <= 100; ++i) text += nlohmann::json{{"t", t + 0.4 * i}, {"tap", "Pipes/P7"}}.dump() + "\n";
      t += 40;
      script.Parse(text, err);
      st.ResumeTiming();
    }
    l.e.Frame(l.e.time.fixedDeltaTime);
  }
}
BENCHMARK(BM_TurnFrameWhileTurning)->Unit(benchmark::kMicrosecond);

// The level solved (each piece set to its first accepted angle): the frames of the colour wave,
// the water, the camera swing and the flower; the level is solved again when the wave is over.
void BM_TurnFrameAfterTheWin(benchmark::State& st) {
  Level l;
  int frame = 0;
  for (auto _ : st) {
    if (frame % 300 == 0) {
      st.PauseTiming();
      l.e.LoadSceneNow(*l.e.buildList.ByName(kScene));
      for (auto* p : FindObjectsOfType<GameTurn::RotateMe>()) p->transform()->localRotation = Quaternion::Euler(0, p->rotation1, 0);
      st.ResumeTiming();
    }
    l.e.Frame(l.e.time.fixedDeltaTime);
    ++frame;
  }
}
BENCHMARK(BM_TurnFrameAfterTheWin)->Unit(benchmark::kMicrosecond);

void BM_TurnLevelLoad(benchmark::State& st) {
  Level l;
  const BuildEntry* entry = l.e.buildList.ByName(kScene);
  if (!entry) {
    st.SkipWithError("no level scene");
    return;
  }
  for (auto _ : st) l.e.LoadSceneNow(*entry);
}
BENCHMARK(BM_TurnLevelLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
