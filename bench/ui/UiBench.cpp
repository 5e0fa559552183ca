// Frame costs of the UI headless: a canvas of 10,000 images in 100 rows of 100 (a panel per row,
// so the tree has the depth of a real screen), framed with the null renderer.
//   Images/NothingChanged   a frame in which nothing moved: layout has nothing to do
//   Images/OneMoved         a frame in which one image's anchored position changed
//   Images/RowResized       a frame in which one row panel changed size (its 100 images follow)
//   Images/NothingChangedDrawn  nothing moved, with a (null) renderer listing the 10,000 images
//   HubOpen/Fresh           opening the hub scene "GameBox" and its first frame in a new engine,
//                           whose image, font and texture caches are empty, as in a new process
//   HubOpen/Again           the same in an engine that has opened it before
// Targets: 0.3 ms with nothing changed, 0.5 ms with one image moved; a fresh hub open at most
// 5 ms more than a later one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BuildList.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

struct ImageScreen {
  Engine e;
  std::vector<RectTransform*> rows;
  std::vector<RectTransform*> images;

  explicit ImageScreen(int rowCount, int perRow, bool drawn = false) {
    Debug::SetConsole(false);
    if (drawn) e.Service<Renderer>();
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int r = 0; r < rowCount; ++r) {
      GameObject* row = GameObject::Create("Row" + std::to_string(r), nullptr, true);
      row->transform()->SetParent(canvas->transform(), false);
      auto* rrt = static_cast<RectTransform*>(row->transform());
      rrt->anchorMin = {0, 1 - (r + 1) / (float)rowCount};
      rrt->anchorMax = {1, 1 - r / (float)rowCount};
      rrt->sizeDelta = {0, 0};
      rows.push_back(rrt);
      for (int i = 0; i < perRow; ++i) {
        GameObject* img = GameObject::Create("Image" + std::to_string(i), nullptr, true);
        img->transform()->SetParent(row->transform(), false);
        auto* rt = static_cast<RectTransform*>(img->transform());
        rt->anchorMin = rt->anchorMax = {(i + 0.5f) / perRow, 0.5f};
        rt->sizeDelta = {8, 8};
        img->AddComponent<Image>()->color = Color{1, 0.5f, 0.25f, 1};
        images.push_back(rt);
      }
    }
    e.Frame(1.f / 60);
    e.Frame(1.f / 60);
  }
};

void BM_Images_NothingChanged(benchmark::State& st) {
  ImageScreen s(100, 100);
  for (auto _ : st) s.e.Frame(1.f / 60);
  st.counters["images"] = (double)s.images.size();
}
BENCHMARK(BM_Images_NothingChanged)->Unit(benchmark::kMicrosecond);

void BM_Images_NothingChangedDrawn(benchmark::State& st) {
  ImageScreen s(100, 100, true);
  for (auto _ : st) s.e.Frame(1.f / 60);
  st.counters["items"] = (double)s.e.Service<Renderer>().drawList().size();
}
BENCHMARK(BM_Images_NothingChangedDrawn)->Unit(benchmark::kMicrosecond);

// Frames in which `change` moves one thing by a step that cycles through 0..20.
template <class F>
void FramesChanging(benchmark::State& st, ImageScreen& s, F change) {
  float d = 0;
  for (auto _ : st) {
    d = d > 20 ? 0 : d + 1;
    change(d);
    s.e.Frame(1.f / 60);
  }
}

void BM_Images_OneMoved(benchmark::State& st) {
  ImageScreen s(100, 100);
  RectTransform* moved = s.images[s.images.size() / 2];
  FramesChanging(st, s, [moved](float d) { moved->anchoredPosition = {d, 0}; });
}
BENCHMARK(BM_Images_OneMoved)->Unit(benchmark::kMicrosecond);

void BM_Images_RowResized(benchmark::State& st) {
  ImageScreen s(100, 100);
  RectTransform* row = s.rows[s.rows.size() / 2];
  FramesChanging(st, s, [row](float d) { row->sizeDelta = {-d, 0}; });
}
BENCHMARK(BM_Images_RowResized)->Unit(benchmark::kMicrosecond);

const BuildEntry* HubEntry(Engine& e) {
  e.settings.Set("host", "none");
  std::string err;
  e.buildList.Load(e.config.contentDir, err);
  return e.buildList.ByName("GameBox");
}

void BM_HubOpen_Fresh(benchmark::State& st) {
  Debug::SetConsole(false);
  for (auto _ : st) {
    st.PauseTiming();
    auto e = std::make_unique<Engine>();
    const BuildEntry* gb = HubEntry(*e);
    if (!gb) {
      st.SkipWithError("no GameBox scene");
      return;
    }
    st.ResumeTiming();
    e->LoadSceneNow(*gb);
    e->Frame(1.f / 60);
    st.PauseTiming();
    e.reset();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_HubOpen_Fresh)->Unit(benchmark::kMillisecond);

void BM_HubOpen_Again(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  const BuildEntry* gb = HubEntry(e);
  if (!gb) {
    st.SkipWithError("no GameBox scene");
    return;
  }
  e.LoadSceneNow(*gb);
  e.Frame(1.f / 60);
  for (auto _ : st) {
    e.LoadSceneNow(*gb);
    e.Frame(1.f / 60);
  }
}
BENCHMARK(BM_HubOpen_Again)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
