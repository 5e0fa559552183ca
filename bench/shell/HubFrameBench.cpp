// The frame loop never waits on the network: the cost of whole hub frames (the real hub screen,
// hub manager and ad manager in a headless engine) while the list request to a slow local HTTPS
// server is in flight. Target: at most 2 ms of logic in any frame.
//
// Each iteration re-enables the hub screen from inside a frame (which starts a request), then
// runs frames with a 1 ms pause between them until the answer has been merged and the buttons
// rebuilt. Counters, in microseconds per frame (the pauses not counted):
//   max_inflight_us      the longest frame, wall time, between the start of a request and its
//                        answer (the frame that starts the request included)
//   max_inflight_cpu_us  the same in the main thread's CPU time: the frame's own work, without
//                        the time the machine gave to other processes meanwhile
//   typical_max_us       the median over requests of each request's longest in-flight frame
//   start_frame_us       the longest frame that started a request
//   answer_frame_us      the longest frame that handled an answer (merge and nine new buttons)
//   mean_frame_us        the mean of all frames
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "ads/HostService.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "shell/gamebox/UIGameBox.h"
#include "tests/support/https/TempDir.h"
#include "tests/support/https/TestCa.h"
#include "tests/support/https/TestHttpsServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::TestReply;

double ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// Re-enables the hub screen when asked, from its own Update, so that the request starts inside a
// measured frame.
class Reopen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> screen;
  bool pending = false;
  void Update() override {
    if (!pending || !screen) return;
    pending = false;
    screen->SetActive(false);
    screen->SetActive(true);
  }
};

struct Hub {
  testsupport::TempDir dir{"gamebox-bench-hub"};
  testsupport::TestCa ca = testsupport::TestCa::Make(dir.path());
  testsupport::TestHttpsServer server{ca};
  engine::Engine e;
  engine::LogCapture log;
  UIGameBox* screen = nullptr;
  Reopen* reopen = nullptr;

  explicit Hub(const std::string& path) {
    const std::string body = *engine::Resources::LoadText("gamebox/rename");
    // A slow service: the answer comes 200 ms after the request.
    server.Route("/index.php/getGameBox", TestReply::Delayed(0.2, body));
    TestReply closing = TestReply::Delayed(0.2, body);
    closing.headers.emplace_back("Connection", "close");
    server.Route("/closing/index.php/getGameBox", closing);
    e.settings.Set("host", "none");
    e.settings.Set("trustedCaFile", ca.caFile);
    e.settings.Set("listServiceHost", server.baseUrl() + path);
    engine::Instantiate(engine::Resources::LoadPrefab("SDKManager"));
    engine::Instantiate(engine::Resources::LoadPrefab("Hub/GameBoxManager"));
    engine::GameObject* root = engine::Instantiate(engine::Resources::LoadPrefab("Hub/GameBoxScreen"));
    screen = root->GetComponentInChildren<UIGameBox>();
    reopen = engine::GameObject::Create("Reopen")->AddComponent<Reopen>();
    reopen->screen = root;
    // The first answer (and the process's first TLS connection) stays out of the figures.
    WaitAnswer(nullptr);
  }

  int Answers() const {
    int n = 0;
    for (auto& en : log.entries())
      if (en.message.rfind("kx{", 0) == 0 || en.message.rfind("kxHTTP", 0) == 0) ++n;
    return n;
  }

  struct Stats {
    double inflightMax = 0, inflightCpuMax = 0, answerMax = 0, startMax = 0, total = 0;
    long frames = 0;
    std::vector<double> requestMaxima;
  };

  // Frames until one more answer has been handled.
  void WaitAnswer(Stats* s) {
    const int before = Answers();
    const auto limit = Clock::now() + std::chrono::seconds(5);
    double requestMax = 0;
    for (int frame = 0; Answers() == before && Clock::now() < limit; ++frame) {
      const auto t0 = Clock::now();
      const double c0 = ThreadCpuUs();
      e.Frame(1.f / 60);
      const double cpu = ThreadCpuUs() - c0;
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      if (s) {
        if (Answers() != before) {
          s->answerMax = std::max(s->answerMax, us);
        } else {
          s->inflightMax = std::max(s->inflightMax, us);
          s->inflightCpuMax = std::max(s->inflightCpuMax, cpu);
          requestMax = std::max(requestMax, us);
          if (frame == 0) s->startMax = std::max(s->startMax, us);
        }
        s->total += us;
        ++s->frames;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (s) s->requestMaxima.push_back(requestMax);
  }
};

void Run(benchmark::State& state, const std::string& path) {
  engine::Debug::SetConsole(false);
  Hub hub(path);
  Hub::Stats stats;
  for (auto _ : state) {
    hub.reopen->pending = true;
    const int before = hub.Answers();
    hub.WaitAnswer(&stats);
    if (hub.Answers() == before) state.SkipWithError("no answer from the list service");
  }
  std::sort(stats.requestMaxima.begin(), stats.requestMaxima.end());
  state.counters["max_inflight_us"] = stats.inflightMax;
  state.counters["max_inflight_cpu_us"] = stats.inflightCpuMax;
  state.counters["typical_max_us"] = stats.requestMaxima.empty() ? 0 : stats.requestMaxima[stats.requestMaxima.size() / 2];
  state.counters["start_frame_us"] = stats.startMax;
  state.counters["answer_frame_us"] = stats.answerMax;
  state.counters["mean_frame_us"] = stats.frames ? stats.total / stats.frames : 0;
  state.counters["frames"] = benchmark::Counter(double(stats.frames), benchmark::Counter::kAvgIterations);
}

// One web service for the run, as in the game: later requests reuse the open connection.
void BM_HubFrameWhileListRequestInFlight(benchmark::State& state) { Run(state, ""); }
BENCHMARK(BM_HubFrameWhileListRequestInFlight)->Iterations(15)->UseRealTime()->Unit(benchmark::kMillisecond);

// The server closes every connection: each request connects and shakes hands again inside the
// frames it runs in.
void BM_HubFrameWhileListRequestInFlightNewConnection(benchmark::State& state) { Run(state, "/closing"); }
BENCHMARK(BM_HubFrameWhileListRequestInFlightNewConnection)->Iterations(15)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same hub frames with no request at all, for comparison.
void BM_HubFrameIdle(benchmark::State& state) {
  engine::Debug::SetConsole(false);
  engine::Engine e;
  e.settings.Set("host", "none");
  engine::Instantiate(engine::Resources::LoadPrefab("SDKManager"));
  engine::Instantiate(engine::Resources::LoadPrefab("Hub/GameBoxManager"));
  engine::Instantiate(engine::Resources::LoadPrefab("Hub/GameBoxScreen"));
  e.RunFrames(2);
  for (auto _ : state) e.Frame(1.f / 60);
}
BENCHMARK(BM_HubFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
