// Costs of particle bursts.
//   ParticlesHeadless/N    a headless frame (null renderer) with N bursts of 40 confetti in flight:
//                          the engine, the bursts' simulation and nothing drawn
//   ParticleQuads/N        building the quads the renderer draws for those N bursts
//   ParticlesWindow/N      a drawn frame in a 540x960 window (run under xvfb-run; skipped without
//                          a display), against an empty frame in ParticlesWindow/0
// Each burst is thrown again as soon as its particles have gone, so every frame has the same load.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/kits/particles/ParticleBurst.h"
#include "engine/platform/Gl.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct Scene {
  std::vector<ParticleBurst*> bursts;
  explicit Scene(int n) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("Burst");
      go->SetActive(false);
      go->transform()->SetPosition({(float)(i % 5) * 2 - 4, (float)(i / 5) * 3 - 6, 0});
      auto* b = go->AddComponent<ParticleBurst>();
      b->preset = ParticlePreset::Confetti;
      b->lifetime = 1e6f;  // never gone: the same load every frame
      go->SetActive(true);
      bursts.push_back(b);
    }
  }
  int alive() const {
    int n = 0;
    for (auto* b : bursts) n += b->alive();
    return n;
  }
};

void BM_ParticlesHeadless(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine e;
  Scene s((int)state.range(0));
  e.Frame(1.f / 60);
  for (auto _ : state) e.Frame(1.f / 60);
  state.counters["particles"] = s.alive();
}
BENCHMARK(BM_ParticlesHeadless)->Arg(0)->Arg(1)->Arg(5)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_ParticleQuadsHeadless(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine e;
  Scene s((int)state.range(0));
  e.RunFrames(30);
  std::vector<BillboardRenderer::Billboard> quads;
  for (auto _ : state) {
    quads.clear();
    for (auto* b : s.bursts) b->CollectBillboards(quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = (double)quads.size();
}
BENCHMARK(BM_ParticleQuadsHeadless)->Arg(5)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_ParticlesWindow(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  Debug::SetConsole(false);
  EngineConfig cfg;
  cfg.headless = false;
  Engine e(cfg);
  e.settings.Set("audio", "null");
  Scene s((int)state.range(0));
  GameWindow w;
  WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.vsync = false;
  if (!w.Open(e, o)) {
    state.SkipWithError("cannot open a window");
    return;
  }
  for (int i = 0; i < 3; ++i) w.Frame(1.f / 60);  // textures made once
  for (auto _ : state) {
    w.Frame(1.f / 60);
    gl::Get().Finish();  // count the (software) GPU's work too
  }
  state.counters["particles"] = s.alive();
  state.counters["drawCalls"] = w.renderer()->drawCalls();
}
BENCHMARK(BM_ParticlesWindow)->Arg(0)->Arg(5)->Arg(25)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
