// Pivot's costs: a frame of logic and physics on a findDifference level (the heaviest kind: the
// pointer's ray every frame, the clock, every spot's win check over every spot, two copies of the
// figure) with the pointer held over the picture, a frame of a moving level while a piece turns
// home, and loading the largest level scene.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

struct Level {
  Engine e;
  explicit Level(const std::string& scene) {
    Debug::SetConsole(false);
    e.settings.Set("host", "none");
    e.Boot(scene);
    e.Frame(e.time.fixedDeltaTime);
  }
};

void BM_PivotFindDifferenceFrame(benchmark::State& st) {
  Level l("PivotLevel51");
  std::string err;
  l.e.Service<ScriptedInput>().Parse(nlohmann::json{{"t", 0}, {"pointer", "move"}, {"x", 540}, {"y", 900}}.dump(), err);
  double since = 0;
  for (auto _ : st) {
    l.e.Frame(l.e.time.fixedDeltaTime);
    // The clock must not run out while measuring.
    if (l.e.time.time - since > 40) {
      st.PauseTiming();
      l.e.LoadSceneNow(*l.e.buildList.ByName("PivotLevel51"));
      since = l.e.time.time;
      st.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PivotFindDifferenceFrame)->Unit(benchmark::kMicrosecond);

// A piece of a moving level tapped every 1.2 s: it turns and slides home, then is sent back by
// reloading the level (outside the timing).
void BM_PivotMovingFrameWhileTurning(benchmark::State& st) {
  const std::string scene = "PivotLevel49";
  Level l(scene);
  auto& script = l.e.Service<ScriptedInput>();
  int frame = 0;
  for (auto _ : st) {
    if (frame % 72 == 0) {
      st.PauseTiming();
      l.e.LoadSceneNow(*l.e.buildList.ByName(scene));
      l.e.Frame(l.e.time.fixedDeltaTime);
      GameObject* piece = GameObject::FindWithTag("Return");
      std::string err;
      if (piece) script.Parse(nlohmann::json{{"t", l.e.time.realtimeSinceStartup}, {"tap", piece->transform()->path()}}.dump(), err);
      st.ResumeTiming();
    }
    l.e.Frame(l.e.time.fixedDeltaTime);
    ++frame;
  }
}
BENCHMARK(BM_PivotMovingFrameWhileTurning)->Unit(benchmark::kMicrosecond);

void BM_PivotLevelLoad(benchmark::State& st) {
  Level l("PivotLevel51");
  const BuildEntry* entry = l.e.buildList.ByName("PivotLevel51");
  for (auto _ : st) l.e.LoadSceneNow(*entry);
}
BENCHMARK(BM_PivotLevelLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
