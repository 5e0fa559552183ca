// Volley's heaviest moment and its level load. The frame: the level with the most bodies (three
// figures round a barrel and a ledge), every enemy just killed so all ragdolls fall at once, a bullet
// ricocheting through the arena and a grenade flying towards its fuse. Each iteration is one whole
// headless frame (input, UI, scripts, one physics step, the frame's end) with the frame time equal
// to the physics step; the scene is set up again, outside the timing, every 2.5 s of game time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "games/volley/Figures.h"
#include "games/volley/GameManager.h"

using namespace engine;

namespace {

constexpr const char* kHeaviest = "VolleyLevel95";

struct Heavy {
  Engine e;
  explicit Heavy() {
    Debug::SetConsole(false);
    e.settings.Set("host", "none");
    e.Boot(kHeaviest);
    Reset();
  }
  void Reset() {
    e.LoadSceneNow(*e.buildList.ByName(kHeaviest));
    e.Frame(e.time.fixedDeltaTime);
    for (auto* part : FindObjectsOfType<GameVolley::BodyPart>())
      if (part->gameObject()->CompareTag("Enemy")) part->GotShoot();
    Instantiate(Resources::LoadPrefab("Volley/Bullet"), {-2.5f, -3.5f, 0}, Quaternion::Euler(0, 0, 37));
    Instantiate(Resources::LoadPrefab("Volley/Grenade"), {-2.5f, -3.0f, 0}, Quaternion::Euler(0, 0, 60));
    started = e.time.time;
  }
  double started = 0;
};

void BM_VolleyHeavyFrame(benchmark::State& state) {
  Heavy h;
  float dt = h.e.time.fixedDeltaTime;
  for (auto _ : state) {
    h.e.Frame(dt);
    if (h.e.time.time - h.started > 2.5) {
      state.PauseTiming();
      h.Reset();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_VolleyHeavyFrame)->Unit(benchmark::kMillisecond);

void BM_VolleyLevelLoad(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine e;
  e.settings.Set("host", "none");
  e.Boot(kHeaviest);
  const BuildEntry* be = e.buildList.ByName(kHeaviest);
  for (auto _ : state) {
    e.LoadSceneNow(*be);
    state.PauseTiming();
    e.Frame(e.time.fixedDeltaTime);  // the scene's first frame (Start) is not part of the load
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VolleyLevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
