// Riddle's costs in its one gameplay scene: a frame of the rabbit run (the level with 2D physics:
// the rabbit walks on its platforms while the arrow is held), a frame of the hidden-object search
// with an object dragged (the ordered pick, every answer behaviour and the search each frame), and
// loading the gameplay scene on its largest level template.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/riddle/GameControllers.h"
#include "games/riddle/KeySave.h"

using namespace engine;

namespace {

// Levels by shown number: the rabbit run, the hidden-object search and the largest template.
constexpr int kRabbitLevel = 36;
constexpr int kSearchLevel = 12;
constexpr int kLargestLevel = 30;

struct Gameplay {
  Engine e;
  explicit Gameplay(int level) {
    Debug::SetConsole(false);
    e.settings.Set("host", "none");
    PlayerPrefs::SetInt(KeySave::levelPlay, level - 1);
    e.Boot("RiddleGamePlay");
    e.Frame(e.time.fixedDeltaTime);
  }
};

// Each iteration is one frame; the script is topped up with `chunk` seconds of `events(t)`.
template <class Events>
void RunFrames(benchmark::State& st, Gameplay& g, double chunk, Events events) {
  auto& script = g.e.Service<ScriptedInput>();
  double t = g.e.time.realtimeSinceStartup;
  for (auto _ : st) {
    if (script.pending() == 0) {
      st.PauseTiming();
      std::string err;
      script.Parse(events(t), err);
      t += chunk;
      st.ResumeTiming();
    }
    g.e.Frame(g.e.time.fixedDeltaTime);
  }
}

std::string Pointer(double t, const char* phase, float x, float y) {
  return nlohmann::json{{"t", t}, {"pointer", phase}, {"x", x}, {"y", y}}.dump() + "\n";
}

// The right arrow held for 2 s, then the left one: the rabbit walks back and forth.
void BM_RiddleRabbitRunFrame(benchmark::State& st) {
  Gameplay g(kRabbitLevel);
  Vector2 next = GameControllers::WorldToScreen(Vector3(2.0f, -3.3f, 0));
  Vector2 prev = GameControllers::WorldToScreen(Vector3(-2.0f, -3.3f, 0));
  RunFrames(st, g, 4.2, [&](double t) {
    return Pointer(t + 0.1, "down", next.x, next.y) + Pointer(t + 2.0, "up", next.x, next.y) +
           Pointer(t + 2.1, "down", prev.x, prev.y) + Pointer(t + 4.0, "up", prev.x, prev.y);
  });
}
BENCHMARK(BM_RiddleRabbitRunFrame)->Unit(benchmark::kMicrosecond);

// A press that drags across the picture for 1 s, over and over.
void BM_RiddleSearchFrameWhileDragging(benchmark::State& st) {
  Gameplay g(kSearchLevel);
  RunFrames(st, g, 1.2, [&](double t) {
    std::string s = Pointer(t + 0.05, "down", 300, 900);
    for (int i = 1; i <= 60; ++i) s += Pointer(t + 0.05 + i / 60.0, "move", 300 + 8 * i, 900 + 4 * i);
    return s + Pointer(t + 1.1, "up", 780, 1140);
  });
}
BENCHMARK(BM_RiddleSearchFrameWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_RiddleLevelLoad(benchmark::State& st) {
  Gameplay g(kLargestLevel);
  const BuildEntry* entry = g.e.buildList.ByName("RiddleGamePlay");
  if (!entry) {
    st.SkipWithError("no gameplay scene");
    return;
  }
  for (auto _ : st) g.e.LoadSceneNow(*entry);
}
BENCHMARK(BM_RiddleLevelLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
