// The tween layer's cost per frame: 1,000 running tweens advanced in one frame (moves, rotations
// and scales on root objects, a third each), and the cost of starting 1,000 tweens.
#include <benchmark/benchmark.h>

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

void BM_Tweens1000_OneFrame(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  std::vector<Transform*> ts;
  for (int i = 0; i < 1000; ++i) ts.push_back(GameObject::Create("T")->transform());
  for (int i = 0; i < 1000; ++i) {
    // Long enough never to finish while timed; every ease is exercised.
    Tween t = i % 3 == 0 ? DOMove(ts[i], {1, 2, 3}, 1e6f) : i % 3 == 1 ? DORotate(ts[i], {0, 0, 90}, 1e6f) : DOScale(ts[i], 2, 1e6f);
    t.SetEase(static_cast<Ease>(i % 25));
  }
  auto& service = e.Service<TweenService>();
  e.Frame(1.f / 60);
  e.Frame(1.f / 60);
  for (auto _ : st) service.AfterLateUpdate();
  st.counters["tweens"] = service.activeCount();
}

void BM_Tweens1000_Start(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  std::vector<Transform*> ts;
  for (int i = 0; i < 1000; ++i) ts.push_back(GameObject::Create("T")->transform());
  for (auto _ : st) {
    for (int i = 0; i < 1000; ++i) DOLocalMove(ts[i], {1, 2, 3}, 1).SetEase(Ease::OutBack);
    st.PauseTiming();
    Tweens::KillAll();
    e.Service<TweenService>().AfterLateUpdate();
    st.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_Tweens1000_OneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweens1000_Start)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
