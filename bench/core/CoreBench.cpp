// Per-frame costs of the engine core: an empty frame, a frame of 1,000 updating components, a
// frame that commits 100 changed keys, a broadcast to 100 listeners, loading the hub scene, and
// removing 1,000 to 50,000 objects (one tree, many trees in one frame, a scene unload).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/hub/EventCenter.h"

using namespace engine;

namespace {

class Spinner : public Component {
 public:
  void Update() override { value += 1.0f; }
  float value = 0;
};

void BM_EmptyFrame(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  for (auto _ : st) e.Frame(1.f / 60);
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame1000Components(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  e.Frame(1.f / 60);
  for (auto _ : st) e.Frame(1.f / 60);
}
BENCHMARK(BM_Frame1000Components);

void BM_FrameCommitting100Keys(benchmark::State& st) {
  Debug::SetConsole(false);
  auto dir = std::filesystem::temp_directory_path() / ("gb-bench-prefs-" + std::to_string(::getpid()));
  {
    EngineConfig cfg;
    cfg.dataDir = dir.string();
    Engine e(cfg);
    int n = 0;
    for (auto _ : st) {
      for (int k = 0; k < 100; ++k) PlayerPrefs::SetInt("key" + std::to_string(k), n);
      ++n;
      e.Frame(1.f / 60);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameCommitting100Keys)->Unit(benchmark::kMicrosecond);

struct Listener {
  int hits = 0;
  void On() { ++hits; }
};

void BM_Broadcast100Listeners(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  std::vector<Listener> ls(100);
  for (auto& l : ls) EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(&l, &Listener::On));
  for (auto _ : st) EventCenter::BroadCast(EventInfo::OnTranslationToHome);
  benchmark::DoNotOptimize(ls[0].hits);
}
BENCHMARK(BM_Broadcast100Listeners);

void BM_LoadGameBoxScene(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  e.settings.Set("host", "none");
  std::string err;
  e.buildList.Load(e.config.contentDir, err);
  const BuildEntry* gb = e.buildList.ByName("GameBox");
  if (!gb) {
    st.SkipWithError("no GameBox scene");
    return;
  }
  for (auto _ : st) e.LoadSceneNow(*gb);
}
BENCHMARK(BM_LoadGameBoxScene)->Unit(benchmark::kMicrosecond);

// N objects with an updating component each: under one root (`tree`), or as N roots. The objects
// have been through a frame, so they sit in the update list.
std::vector<GameObject*> MakeObjects(Engine& e, int n, bool tree) {
  std::vector<GameObject*> out;
  GameObject* root = tree ? GameObject::Create("root") : nullptr;
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("o");
    go->AddComponent<Spinner>();
    if (root) go->transform()->SetParent(root->transform(), false);
    out.push_back(go);
  }
  if (root) out = {root};
  e.Frame(1.f / 60);
  return out;
}

void BM_DestroyTree(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  for (auto _ : st) {
    st.PauseTiming();
    GameObject* root = MakeObjects(e, (int)st.range(0), true)[0];
    st.ResumeTiming();
    Object::DestroyImmediate(root);
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_DestroyTree)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Every root asked to go with Destroy, all gone at the end of one frame.
void BM_DestroyManyTrees(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  for (auto _ : st) {
    st.PauseTiming();
    std::vector<GameObject*> roots = MakeObjects(e, (int)st.range(0), false);
    st.ResumeTiming();
    for (GameObject* go : roots) Object::Destroy(go);
    e.Frame(1.f / 60);
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_DestroyManyTrees)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The scene of N roots unloaded (the engine going away unloads its scenes the same way a scene
// load does).
void BM_UnloadScene(benchmark::State& st) {
  Debug::SetConsole(false);
  for (auto _ : st) {
    st.PauseTiming();
    auto e = std::make_unique<Engine>();
    MakeObjects(*e, (int)st.range(0), false);
    st.ResumeTiming();
    e.reset();
  }
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
