// Content costs that grow with the number of games: loading a build list of a thousand scenes, and
// writing a level scene in the canonical form.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/content/ContentFormat.h"
#include "engine/core/BuildList.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;
using json = nlohmann::json;

// A build list the size the nine games bring: 200 scenes in the content file, 800 added in code.
void BM_LoadBuildList1000(benchmark::State& st) {
  json j;
  j["scenes"] = json::array();
  for (int i = 0; i < 200; ++i) j["scenes"].push_back({{"number", i}, {"name", "Content" + std::to_string(i)}, {"game", "hub"}});
  std::vector<BuildEntry> code;
  for (int i = 0; i < 800; ++i) code.push_back(BuildList::CodeEntry(1000 + i, "Level" + std::to_string(i), "", "games/volley/register.cpp"));
  for (auto _ : st) {
    BuildList list;
    std::string error;
    benchmark::DoNotOptimize(list.LoadFrom(j, "build.json", code, error));
  }
}
BENCHMARK(BM_LoadBuildList1000)->Unit(benchmark::kMicrosecond);

// The shipped build list, as the program loads it at start.
void BM_LoadShippedBuildList(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  for (auto _ : st) {
    std::string error;
    benchmark::DoNotOptimize(e.buildList.Load(e.config.contentDir, error));
  }
  st.counters["scenes"] = (double)e.buildList.entries().size();
}
BENCHMARK(BM_LoadShippedBuildList)->Unit(benchmark::kMicrosecond);

// One level scene (built, written, built again and compared) in the canonical form.
void BM_FormatLevelScene(benchmark::State& st) {
  Debug::SetConsole(false);
  Engine e;
  e.settings.Set("host", "none");
  std::ifstream in(e.config.contentDir + "/scenes/SketchLevel3.json");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  for (auto _ : st) benchmark::DoNotOptimize(FormatContent(text, "scenes/SketchLevel3.json", "SketchLevel3").ok);
}
BENCHMARK(BM_FormatLevelScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
