// Frame costs of the renderer. Run under a display (xvfb-run -a -s "-screen 0 1280x2000x24"
// build/bench/render/render_bench); the windowed cases are skipped without one.
//   Sprites/1000        a frame of 1,000 shape sprites through an orthographic camera
//   SpritesHeadless     the same frame with the null renderer (engine and sorting only)
//   CachedText          a frame of 60 Chinese labels whose text runs are cached
//   TextLayout          laying out a wrapped paragraph (no drawing)
//   HubFrame            a frame of the hub scene "GameBox" with everything the program links
//   HubFrameHeadless/N  the hub's frame headless, without a renderer (0) and with the null
//                       renderer building the frame's draw list (1)
#include <benchmark/benchmark.h>

#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Gl.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

EngineConfig WindowedConfig() {
  EngineConfig cfg;
  cfg.headless = false;
  return cfg;
}

void Quiet(Engine& e) {
  e.settings.Set("audio", "null");
  Debug::SetConsole(false);
}

void MakeSprites(int n) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 9.6f;
  const char* fills[] = {"#FF6B6B", "#FFD166", "#06D6A0", "#118AB2", "#EF476F"};
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("S" + std::to_string(i));
    go->transform()->localPosition = {(float)((i * 37) % 100) / 10.f - 5, (float)((i * 53) % 180) / 10.f - 9, 0};
    auto* r = go->AddComponent<SpriteRenderer>();
    Sprite s;
    std::string err;
    Sprite::FromJson(json{{"shape", i % 3 == 0 ? "circle" : "roundrect"}, {"size", {64, 64}}, {"radius", 14}, {"fill", fills[i % 5]}}, s, err);
    r->sprite = s;
    r->sortingOrder = i % 7;
  }
}

void MakeLabels(int n) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>();
  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  const char* words[] = {"开始游戏", "每日签到", "用户协议", "隐私政策", "设置", "关卡 12"};
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("L" + std::to_string(i), nullptr, true);
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->anchoredPosition = {(float)(i % 3) * 340 - 340, (float)(i / 3) * 90 - 860};
    rt->sizeDelta = {320, 80};
    auto* t = go->AddComponent<Text>();
    t->text = words[i % 6];
    t->fontSize = 44;
    t->alignment = TextAnchor::MiddleCenter;
  }
}

void RunWindowFrames(benchmark::State& state, Engine& e) {
  if (!HasDisplay()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  GameWindow w;
  WindowOptions o;
  o.vsync = false;
  if (!w.Open(e, o)) {
    state.SkipWithError("cannot open a window");
    return;
  }
  for (int i = 0; i < 3; ++i) w.Frame(1.f / 60);  // textures and text runs made once
  for (auto _ : state) {
    w.Frame(1.f / 60);
    gl::Get().Finish();  // count the (software) GPU's work too
  }
  state.counters["drawCalls"] = w.renderer()->drawCalls();
  state.counters["triangles"] = w.renderer()->triangles();
}

void BM_Sprites(benchmark::State& state) {
  Engine e(WindowedConfig());
  Quiet(e);
  MakeSprites((int)state.range(0));
  RunWindowFrames(state, e);
}
BENCHMARK(BM_Sprites)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpritesHeadless(benchmark::State& state) {
  Engine e;
  Quiet(e);
  MakeSprites(1000);
  for (auto _ : state) e.Frame(1.f / 60);
}
BENCHMARK(BM_SpritesHeadless)->Unit(benchmark::kMillisecond);

void BM_CachedText(benchmark::State& state) {
  Engine e(WindowedConfig());
  Quiet(e);
  MakeLabels(60);
  RunWindowFrames(state, e);
}
BENCHMARK(BM_CachedText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextLayout(benchmark::State& state) {
  Engine e;
  Quiet(e);
  std::string para;
  for (int i = 0; i < 8; ++i) para += "欢迎来到游戏盒子！请阅读用户协议与隐私政策，同意后开始游戏。Enjoy the games. ";
  TextStyle st;
  st.size = 40;
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(para, st, 900));
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

void BM_HubFrame(benchmark::State& state) {
  Engine e(WindowedConfig());
  Quiet(e);
  e.settings.Set("host", "none");
  if (!e.Boot("GameBox")) {
    state.SkipWithError("the hub scene cannot be loaded (is the shell linked?)");
    return;
  }
  e.RunFrames(3);
  RunWindowFrames(state, e);
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HubFrameHeadless(benchmark::State& state) {
  Engine e;
  Quiet(e);
  e.settings.Set("host", "none");
  if (state.range(0)) e.Service<Renderer>();
  if (!e.Boot("GameBox")) {
    state.SkipWithError("the hub scene cannot be loaded (is the shell linked?)");
    return;
  }
  e.RunFrames(3);
  for (auto _ : state) e.Frame(1.f / 60);
  if (auto* r = e.FindService<Renderer>()) state.counters["items"] = (double)r->drawList().size();
}
BENCHMARK(BM_HubFrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
