// Glide's heaviest moments and its level load, on the largest board (the last level). Each
// iteration is one whole headless frame (input, UI, scripts, physics steps, tweens, the frame's
// end) with the frame time equal to the physics step.
//   Slide: the runner slides to and fro along the board's corridors, its slide rays and trigger
//          contacts against every wall, marker, cube and tile.
//   Runway: the runner glides over the score zones shedding a stack of 30 cubes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/glide/GlideLevelCount.h"
#include "games/glide/Markers.h"
#include "games/glide/PlayerControl.h"

using namespace engine;

namespace {

struct Level {
  Engine e;
  GameGlide::PlayerControl* runner = nullptr;
  Level() {
    Debug::SetConsole(false);
    e.settings.Set("host", "none");
    e.Boot("GlideMainMenu");
    PlayerPrefs::SetInt("level", GameGlide::kShippedLevels - 1);
    Reset();
  }
  void Reset() {
    e.LoadSceneNow(*e.buildList.ByName("GlideLevel"));
    e.Frame(e.time.fixedDeltaTime);
    runner = FindObjectOfType<GameGlide::PlayerControl>();
  }
};

void BM_GlideSlideFrame(benchmark::State& state) {
  Level l;
  const Vector3 dirs[4] = {GameGlide::kLeft, GameGlide::kForward, GameGlide::kRight, GameGlide::kBack};
  int k = 0;
  float dt = l.e.time.fixedDeltaTime;
  for (auto _ : state) {
    auto* r = l.runner;
    if (!r->is_Moving && !r->is_Moving_auto && !r->is_moving_to_hole && !r->is_win) r->set_Direction(dirs[k++ % 4]);
    l.e.Frame(dt);
    if (r->is_win || r->game_stop) {
      state.PauseTiming();
      l.Reset();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GlideSlideFrame)->Unit(benchmark::kMicrosecond);

void BM_GlideRunwayFrame(benchmark::State& state) {
  Level l;
  float dt = l.e.time.fixedDeltaTime;
  auto start = [&] {
    l.Reset();
    // A stack of 30 cubes, then straight onto the runway.
    for (int i = 0; i < 30; ++i) {
      GameObject* cube = GameObject::Create("Ice");
      cube->tag = "ice";
      cube->transform()->SetPosition(l.runner->transform()->position());
      cube->AddComponent<BoxCollider>()->isTrigger = true;
    }
    l.e.Frame(dt);
    l.e.Frame(dt);
    l.runner->is_win = true;
  };
  start();
  for (auto _ : state) {
    l.e.Frame(dt);
    if (l.runner->game_stop) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
  }
}

BENCHMARK(BM_GlideRunwayFrame)->Unit(benchmark::kMicrosecond);

void BM_GlideLevelLoad(benchmark::State& state) {
  Level l;
  const BuildEntry* be = l.e.buildList.ByName("GlideLevel");
  for (auto _ : state) {
    l.e.LoadSceneNow(*be);
    state.PauseTiming();
    l.e.Frame(l.e.time.fixedDeltaTime);  // the scene's first frame (Start) is not part of the load
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GlideLevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
