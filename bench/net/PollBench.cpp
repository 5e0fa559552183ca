// Frame cost of the web request service: the longest single NetService::Poll() while a request
// to a slow local HTTPS server is in flight. A frame at 60 Hz has 16.7 ms; Poll() should stay
// within 2 ms so a request never shows as a hitch.
//
// Each iteration runs one request to completion, polling once per 1 ms "frame". Counters, in
// microseconds of wall time: max_poll_us is the longest Poll() of the whole run, typical_max_us
// the median over requests of each request's longest Poll(), mean_poll_us the mean Poll().
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/net/NetService.h"
#include "tests/support/https/TempDir.h"
#include "tests/support/https/TestCa.h"
#include "tests/support/https/TestHttpsServer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
  testsupport::TempDir dir{"gamebox-bench"};
  testsupport::TestCa ca = testsupport::TestCa::Make(dir.path());
  testsupport::TestHttpsServer server{ca};
  Fixture() {
    server.Route("/slow", testsupport::TestReply::Delayed(0.05, std::string(16 * 1024, 'x')));
    server.Route("/warm", testsupport::TestReply::Text("ok"));
    // The same answer, but the server closes the connection after it.
    testsupport::TestReply closing = testsupport::TestReply::Delayed(0.05, std::string(16 * 1024, 'x'));
    closing.headers.emplace_back("Connection", "close");
    server.Route("/slow-close", closing);
    // The process's first TLS connection also initialises OpenSSL; keep that out of the figures.
    engine::NetService net(Settings());
    auto r = engine::WebRequest::Get(server.baseUrl() + "/warm");
    net.Start(r);
    while (net.inFlight() > 0) net.Poll();
  }
  engine::NetSettings Settings() const {
    engine::NetSettings s;
    s.trustedCaFile = ca.caFile;
    return s;
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

struct PollStats {
  double maxUs = 0, totalUs = 0, requestMaxUs = 0;
  long polls = 0;
  std::vector<double> requestMaxima;
  template <class F>
  void Time(F&& f) {
    const auto t0 = Clock::now();
    f();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    maxUs = std::max(maxUs, us);
    requestMaxUs = std::max(requestMaxUs, us);
    totalUs += us;
    ++polls;
  }
  void EndRequest() {
    requestMaxima.push_back(requestMaxUs);
    requestMaxUs = 0;
  }
  void Report(benchmark::State& state) {
    std::sort(requestMaxima.begin(), requestMaxima.end());
    state.counters["max_poll_us"] = maxUs;
    state.counters["typical_max_us"] = requestMaxima.empty() ? 0 : requestMaxima[requestMaxima.size() / 2];
    state.counters["mean_poll_us"] = polls ? totalUs / polls : 0;
    state.counters["polls"] = benchmark::Counter(double(polls), benchmark::Counter::kAvgIterations);
  }
};

void Frame() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// One request on one service: connection, TLS handshake with the test CA, a 50 ms wait for the
// answer, then a 16 KiB body.
void RunRequest(engine::NetService& net, const std::string& url, PollStats& stats, benchmark::State& state) {
  auto r = engine::WebRequest::Get(url);
  net.Start(r);
  while (net.inFlight() > 0) {
    stats.Time([&] { net.Poll(); });
    Frame();
  }
  stats.EndRequest();
  if (!r->error.empty()) state.SkipWithError(r->error.c_str());
}

// A fresh service for every request: a new connection and a full handshake each time, with
// nothing cached. The worst case; the game keeps one service for its whole run.
void BM_PollFreshService(benchmark::State& state) {
  Fixture& f = Shared();
  PollStats stats;
  for (auto _ : state) {
    engine::NetService net(f.Settings());
    RunRequest(net, f.server.baseUrl() + "/slow", stats, state);
  }
  stats.Report(state);
}
BENCHMARK(BM_PollFreshService)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// One service, but the server closes every connection: each request connects again, resuming
// the TLS session where it can.
void BM_PollNewConnectionSameService(benchmark::State& state) {
  Fixture& f = Shared();
  engine::NetService net(f.Settings());
  PollStats stats;
  for (auto _ : state) RunRequest(net, f.server.baseUrl() + "/slow-close", stats, state);
  stats.Report(state);
}
BENCHMARK(BM_PollNewConnectionSameService)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// One service for the whole run, as in the game: later requests reuse the open connection.
void BM_PollReusedConnection(benchmark::State& state) {
  Fixture& f = Shared();
  engine::NetService net(f.Settings());
  PollStats stats;
  for (auto _ : state) RunRequest(net, f.server.baseUrl() + "/slow", stats, state);
  stats.Report(state);
}
BENCHMARK(BM_PollReusedConnection)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same work on a bare libcurl multi handle, for the cost of the service's own bookkeeping.
void BM_PollRawCurlMulti(benchmark::State& state) {
  Fixture& f = Shared();
  PollStats stats;
  const std::string url = f.server.baseUrl() + "/slow";
  for (auto _ : state) {
    CURLM* multi = curl_multi_init();
    CURL* h = curl_easy_init();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_CAINFO, f.ca.caFile.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
    curl_multi_add_handle(multi, h);
    bool done = false;
    while (!done) {
      stats.Time([&] {
        int running = 0, queued = 0;
        curl_multi_perform(multi, &running);
        while (CURLMsg* m = curl_multi_info_read(multi, &queued))
          if (m->msg == CURLMSG_DONE) done = true;
      });
      Frame();
    }
    stats.EndRequest();
    curl_multi_remove_handle(multi, h);
    curl_easy_cleanup(h);
    curl_multi_cleanup(multi);
  }
  stats.Report(state);
}
BENCHMARK(BM_PollRawCurlMulti)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// A handshake against the system store (no extra CA file), which must not parse the whole
// system bundle inside a frame. The request itself fails verification: the test CA is in no
// system store.
void BM_PollSystemStoreHandshake(benchmark::State& state) {
  Fixture& f = Shared();
  PollStats stats;
  for (auto _ : state) {
    engine::NetService net{engine::NetSettings{}};
    auto r = engine::WebRequest::Get(f.server.baseUrl() + "/slow");
    net.Start(r);
    while (net.inFlight() > 0) {
      stats.Time([&] { net.Poll(); });
      Frame();
    }
    stats.EndRequest();
  }
  stats.Report(state);
}
BENCHMARK(BM_PollSystemStoreHandshake)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
