#include <benchmark/benchmark.h>

#include "engine/host/AdPayload.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostMessageQueue.h"
#include "engine/host/Utf16.h"

namespace {

// A frame's worth of answers pushed and drained.
void BM_QueuePushDrain(benchmark::State& state) {
  engine::HostMessageQueue queue;
  const std::string payload = engine::MakeAdPayload("140", 101, "reward");
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) queue.Push("SDKManager", "onAdComplete", payload);
    benchmark::DoNotOptimize(queue.Drain());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QueuePushDrain)->Arg(1)->Arg(16);

void BM_ParseAdPayload(benchmark::State& state) {
  const std::string payload = engine::MakeAdPayload("140", 101, "激励视频完成");
  engine::AdPayload out;
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseAdPayload(payload, out, error));
}
BENCHMARK(BM_ParseAdPayload);

// One frame of the desktop host with a banner, a patch and the float icon showing and a video
// counting down: the cost it adds to every desktop frame.
void BM_DesktopHostFrame(benchmark::State& state) {
  engine::DesktopHostSettings settings;
  settings.videoSeconds = 86400;  // counts down for the whole run
  engine::DesktopHost host(settings);
  host.CallInt("showWaterFallBannerAd", 1200);
  host.CallInt("showWaterFallPatchAd", 10002);
  host.CallInt("showWaterFallFloatIconAd", 1400);
  host.CallInt("showWaterFallRewardAd", 101);
  host.Tick(1);
  host.messages().Drain();
  for (auto _ : state) {
    host.Tick(1.0 / 60);
    benchmark::DoNotOptimize(host.overlay());
    benchmark::DoNotOptimize(host.placeholders());
  }
}
BENCHMARK(BM_DesktopHostFrame);

void BM_Utf8ToUtf16(benchmark::State& state) {
  const std::string text = "暂无广告资源 no ad at the moment 😀";
  for (auto _ : state) benchmark::DoNotOptimize(engine::Utf8ToUtf16(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToUtf16);

}  // namespace
