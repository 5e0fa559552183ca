// Web requests against a real HTTPS server on loopback, driven the way the frame loop drives
// them: one Poll() per short frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/net/NetService.h"
#include "engine/net/Url.h"
#include "tests/support/https/TempDir.h"
#include "tests/support/https/TestCa.h"
#include "tests/support/https/TestHttpsServer.h"

namespace {

using engine::NetService;
using engine::NetSettings;
using engine::WebRequest;
using engine::WebResult;
using testsupport::TestCa;
using testsupport::TestHttpsServer;
using testsupport::TestReply;
using Clock = std::chrono::steady_clock;

// Polls once per ~1 ms frame until done() holds or limitSeconds pass. Returns whether done().
bool RunFrames(NetService& net, const std::function<bool()>& done, double limitSeconds = 5) {
  // done() is tested before the deadline, so a condition that already holds returns without a
  // single Poll(), and one made true by the last Poll() still counts if the time has run out
  // since.
  const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (Clock::now() > end) return false;
    net.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs until the service holds nothing any more (every callback delivered).
bool RunUntilIdle(NetService& net, double limitSeconds = 5) {
  // inFlight() also counts requests that have ended but still wait for Poll() to deliver them, so
  // zero means more than no open transfers.
  return RunFrames(net, [&] { return net.inFlight() == 0; }, limitSeconds);
}

// Each test gets its own directory, certificate authority and server, and makes its own NetService
// as a local. The service is therefore destroyed before the server it talks to.
class NetTest : public ::testing::Test {
 protected:
  NetSettings Trusting() const {
    NetSettings s;
    // The 4 s total limit is below the 5 s that RunFrames() waits by default, so a request that
    // gets stuck ends as a Timeout with an error to read, not as a bare failed wait.
    s.connectTimeout = 2;
    s.totalTimeout = 4;
    s.trustedCaFile = ca.caFile;
    return s;
  }

  // Starts r with a counting callback.
  void StartCounted(NetService& net, const std::shared_ptr<WebRequest>& r, int& calls) {
    // calls is captured by reference, so it must outlive every Poll() that could still deliver r.
    // Any callback set on r earlier is replaced.
    r->onComplete = [&calls](WebRequest&) { ++calls; };
    net.Start(r);
  }

  // The order of these members matters. The authority writes its files into dir and the server
  // takes its certificate from ca, so each needs the one above it. Destruction runs the other way:
  // the server goes before the directory.
  testsupport::TempDir dir;
  TestCa ca = TestCa::Make(dir.path());
  TestHttpsServer server{ca};
};

TEST_F(NetTest, GetReturnsBodyAndStatusForEachCertifiedHostName) {
  // The id is fixed but the box value echoes the query, so the expected text also proves that
  // box_id survived JoinUrl() and the request line.
  server.Route("/index.php/getGameBox", [](const testsupport::TestRequest& req) {
    return TestReply::Json(R"({"data":{"id":"1047","box":")" + req.Param("box_id") + "\"}}");
  });
  NetService net(Trusting());
  // The handle count is static and not tied to one service, so tests compare it with a starting
  // value instead of with zero.
  const int handles = NetService::liveHandles();
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    auto r = WebRequest::Get(engine::JoinUrl(server.baseUrl(host), "/index.php/getGameBox?box_id=1047"));
    int calls = 0;
    WebRequest* seen = nullptr;
    r->onComplete = [&](WebRequest& done) {
      ++calls;
      seen = &done;
    };
    net.Start(r);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(calls, 0) << "the callback runs from Poll(), never from Start()";
    ASSERT_TRUE(RunUntilIdle(net));
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(r->error, "");
    EXPECT_EQ(r->responseCode, 200);
    EXPECT_EQ(r->text, R"({"data":{"id":"1047","box":"1047"}})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, r.get());
    EXPECT_FALSE(r->onComplete) << "the callback is released after it ran";
    EXPECT_EQ(NetService::liveHandles(), handles) << "the transfer is released on completion";
  }
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].query, "box_id=1047");
}

// The transfer runs on the service's own thread: the connection, the handshake and the request
// happen with no Poll() at all, and the request still changes only inside Poll(), which hands over
// the answers in the order the transfers ended.
TEST_F(NetTest, TransfersRunBetweenPollsAndEndOnlyInsidePoll) {
  server.Route("/first", TestReply::Text("1"));
  // The slow request is started first and held back 0.2 s, so the order of starting and the order
  // of ending differ. Only delivery by ending gives "12".
  server.Route("/second", TestReply::Delayed(0.2, "2"));
  NetService net(Trusting());
  auto slow = WebRequest::Get(server.baseUrl() + "/second");
  auto fast = WebRequest::Get(server.baseUrl() + "/first");
  std::string order;
  slow->onComplete = [&](WebRequest& r) { order += r.text; };
  fast->onComplete = [&](WebRequest& r) { order += r.text; };
  net.Start(slow);
  net.Start(fast);
  const auto end = Clock::now() + std::chrono::seconds(5);
  // Progress is read from the server's own counters, because calling Poll() here would defeat the
  // test. The deadline keeps a request that never arrives from hanging the loop. The 0.3 s sleep
  // further down then outlasts the 0.2 s delay of the second answer.
  while ((server.hits("/first") < 1 || server.hits("/second") < 1) && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(server.hits("/first"), 1) << "the request reached the server without a Poll()";
  ASSERT_EQ(server.hits("/second"), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // both answers are in by now
  EXPECT_FALSE(fast->isDone()) << "nothing changes until Poll()";
  EXPECT_TRUE(fast->text.empty());
  EXPECT_EQ(net.inFlight(), 2u);
  ASSERT_TRUE(RunUntilIdle(net));
  EXPECT_EQ(order, "12") << "delivered in the order the transfers ended, not started";
  EXPECT_EQ(fast->result(), WebResult::Success);
  EXPECT_EQ(slow->result(), WebResult::Success);
}

TEST_F(NetTest, FormPostSendsEscapedFields) {
  server.Route("/form", TestReply::Text("ok"));
  NetService net(Trusting());
  // Fields go out in the order given. Each Chinese character is three UTF-8 bytes and so becomes
  // three escapes, a space becomes %20, and a literal plus must be escaped because form decoders
  // read a bare one as a space.
  const WebRequest::Form form = {
      {"name", "关卡 1"}, {"a&b", "x=y&z"}, {"empty", ""}, {"plus", "1+1"}};
  auto r = WebRequest::Post(server.baseUrl() + "/form", form);
  net.Start(r);
  ASSERT_TRUE(RunUntilIdle(net));
  ASSERT_EQ(r->error, "");
  EXPECT_EQ(r->text, "ok");

  ASSERT_EQ(server.requests().size(), 1u);
  const auto req = server.requests()[0];
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.contentType, "application/x-www-form-urlencoded");
  // Every reserved character and every UTF-8 byte is percent-escaped; only the separators stay.
  EXPECT_EQ(req.body, "name=%E5%85%B3%E5%8D%A1%201&a%26b=x%3Dy%26z&empty=&plus=1%2B1");
  // And the server decodes the same fields back.
  for (const auto& [name, value] : form) EXPECT_EQ(req.Param(name), value) << name;
}

TEST_F(NetTest, EmptyFormPostsEmptyBody) {
  server.Route("/form", TestReply::Text("ok"));
  NetService net(Trusting());
  // Having no fields must not turn the request into a GET: the method stays POST and the body is
  // simply empty.
  auto r = WebRequest::Post(server.baseUrl() + "/form", {});
  net.Start(r);
  ASSERT_TRUE(RunUntilIdle(net));
  EXPECT_EQ(r->error, "");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "POST");
  EXPECT_EQ(server.requests()[0].body, "");
}

// An HTTP error is still a complete answer, so text and responseCode are filled just as on
// success; result() and error tell it apart. Failures below HTTP, such as a refused certificate,
// leave the text empty and the code at 0.
TEST_F(NetTest, HttpErrorStatusIsAnErrorAndKeepsTheBody) {
  struct Case { int status; const char* error; };
  for (const Case c : {Case{400, "HTTP 400"}, Case{404, "HTTP 404"}, Case{500, "HTTP 500"}, Case{503, "HTTP 503"}}) {
    SCOPED_TRACE(c.status);
    server.Route("/fail", TestReply::Text("server says no", c.status));
    NetService net(Trusting());
    auto r = WebRequest::Get(server.baseUrl() + "/fail");
    int calls = 0;
    StartCounted(net, r, calls);
    ASSERT_TRUE(RunUntilIdle(net));
    EXPECT_EQ(r->result(), WebResult::HttpError);
    EXPECT_EQ(r->error, c.error);
    EXPECT_EQ(r->text, "server says no");
    EXPECT_EQ(r->responseCode, c.status);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(NetTest, CertificateFromAnUntrustedAuthorityIsRefused) {
  // The second authority writes into a directory of its own, so its files cannot replace those of
  // the fixture's ca, which the first case still has to load.
  testsupport::TempDir otherDir;
  const TestCa stranger = TestCa::Make(otherDir.path());
  TestHttpsServer impostor(stranger);
  impostor.Route("/index.php/getGameBox", TestReply::Json(R"({"data":{}})"));

  struct Case { const char* name; std::string trusted; };
  for (const Case& c : {Case{"trusts another CA", ca.caFile}, Case{"system store only", ""}}) {
    SCOPED_TRACE(c.name);
    NetSettings s = Trusting();
    s.trustedCaFile = c.trusted;
    NetService net(s);
    auto r = WebRequest::Get(impostor.baseUrl() + "/index.php/getGameBox");
    net.Start(r);
    ASSERT_TRUE(RunUntilIdle(net));
    EXPECT_EQ(r->result(), WebResult::TlsFailed) << r->error;
    EXPECT_NE(r->error, "");
    EXPECT_EQ(r->text, "");
    EXPECT_EQ(r->responseCode, 0);
  }
  // Checked once for both cases. Verification belongs to the handshake, which comes before the
  // request is sent, so the path and query are never disclosed to the wrong server.
  EXPECT_EQ(impostor.hits("/index.php/getGameBox"), 0) << "no request may reach an unverified peer";
}

TEST_F(NetTest, CertificateForAnotherHostIsRefused) {
  struct Case { std::vector<std::string> names; const char* host; };
  const Case cases[] = {
      {{"other.test"}, "127.0.0.1"},
      {{"localhost"}, "127.0.0.1"},  // an IP address must be named as such
      {{"127.0.0.1"}, "localhost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    TestHttpsServer misnamed(ca.Issue(dir.path(), c.names));  // signed by the trusted CA
    misnamed.Route("/x", TestReply::Text("secret"));
    NetService net(Trusting());
    auto r = WebRequest::Get(misnamed.baseUrl(c.host) + "/x");
    net.Start(r);
    ASSERT_TRUE(RunUntilIdle(net));
    EXPECT_EQ(r->result(), WebResult::TlsFailed) << r->error;
    EXPECT_NE(r->error, "");
    EXPECT_EQ(r->text, "");
    EXPECT_EQ(misnamed.hits("/x"), 0);
  }
}

TEST_F(NetTest, ServerThatNeverAnswersTimesOut) {
  server.Route("/hang", TestReply::Hang());
  testsupport::SilentServer silent;
  // The connect limit covers the TLS handshake too, which is why the silent server trips it in the
  // second row. The total limit runs over the whole request and can fire first, even during the
  // handshake, as in the third. In each row the smaller of the two ends the request.
  struct Case { const char* name; std::string url; double connect, total; };
  const Case cases[] = {
      {"no answer after the request", server.baseUrl() + "/hang", 2, 0.3},
      {"no TLS handshake", silent.baseUrl() + "/hang", 0.2, 4},
      {"no TLS handshake, total limit first", silent.baseUrl() + "/hang", 4, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetSettings s = Trusting();
    s.connectTimeout = c.connect;
    s.totalTimeout = c.total;
    NetService net(s);
    const int handles = NetService::liveHandles();
    auto r = WebRequest::Get(c.url);
    int calls = 0;
    StartCounted(net, r, calls);
    const auto begin = Clock::now();
    // Ten seconds is well above the largest limit in the table, 4 s, so the wait cannot run out
    // before the request's own timeouts have had their chance.
    ASSERT_TRUE(RunUntilIdle(net, 10)) << "the request must end on its own";
    const double took = std::chrono::duration<double>(Clock::now() - begin).count();
    EXPECT_EQ(r->result(), WebResult::Timeout) << r->error;
    EXPECT_NE(r->error, "");
    EXPECT_EQ(r->text, "");
    EXPECT_EQ(calls, 1);
    // The lower bound rules out a request that failed early and was merely labelled a timeout. The
    // factor leaves room for timer rounding: a 0.3 s limit must take at least 0.27 s.
    EXPECT_GE(took, std::min(c.connect, c.total) * 0.9);
    EXPECT_EQ(NetService::liveHandles(), handles);
  }
}

TEST_F(NetTest, RefusedConnectionFails) {
  NetService net(Trusting());
  // Nothing listens on this port, so the connection is turned down at once. That has to be told
  // apart from Timeout, where the peer stays silent, and from TlsFailed, where it answers but is
  // not accepted.
  auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/x");
  int calls = 0;
  StartCounted(net, r, calls);
  ASSERT_TRUE(RunUntilIdle(net));
  EXPECT_EQ(r->result(), WebResult::ConnectFailed) << r->error;
  EXPECT_NE(r->error, "");
  EXPECT_EQ(r->responseCode, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(NetTest, UnusableUrlFailsAtOnce) {
  struct Case { std::string url; const char* expect; };
  // A port or a user name alone does not count as a host. The host is checked before the scheme:
  // the file URL, which has none, is reported for that, while the ftp URL has a host and gets as
  // far as the scheme error.
  const Case cases[] = {
      {"", "invalid URL"},
      {engine::JoinUrl("", "/index.php/getGameBox?box_id=1047"), "invalid URL"},  // host setting missing
      {"https://", "URL has no host"},
      {"https:///index.php/getGameBox", "URL has no host"},
      {"https://:443/x", "URL has no host"},
      {"https://user@/x", "URL has no host"},
      {"https:/index.php", "invalid URL"},
      {"not a url", "invalid URL"},
      {"https://exa mple.com/", "invalid URL"},
      {"ftp://127.0.0.1/x", "unsupported URL scheme"},
      {"file:///etc/passwd", "URL has no host"},
  };
  NetService net(Trusting());
  const int handles = NetService::liveHandles();
  for (const Case& c : cases) {
    SCOPED_TRACE("url: " + c.url);
    auto r = WebRequest::Get(c.url);
    int calls = 0;
    // Start() settles the result itself but leaves the callback for Poll(), so isDone() can be
    // true before the callback has run. Callers thus see the same order for a bad URL as for a
    // real transfer.
    StartCounted(net, r, calls);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::InvalidUrl);
    EXPECT_NE(r->error.find(c.expect), std::string::npos) << r->error;
    EXPECT_EQ(NetService::liveHandles(), handles) << "no transfer is opened for it";
    EXPECT_EQ(calls, 0);
    net.Poll();
    EXPECT_EQ(calls, 1) << "the failure is delivered on the next Poll()";
    EXPECT_EQ(net.inFlight(), 0u);
  }
}

TEST_F(NetTest, AbortMidRequestReleasesTheTransferAndRunsNoCallback) {
  server.Route("/hang", TestReply::Hang());
  NetService net(Trusting());
  const int handles = NetService::liveHandles();
  auto r = WebRequest::Get(server.baseUrl() + "/hang");
  // The request owns its callback and the callback holds the request, a cycle that keeps both
  // alive. Abort() has to drop the callback to break it; the weak pointer shows whether it did.
  std::weak_ptr<WebRequest> watch = r;
  int calls = 0;
  // The callback holds the request itself, as an awaiting routine would.
  r->onComplete = [&calls, keep = r](WebRequest&) { ++calls; };
  net.Start(r);
  // Waiting for the server's hit makes sure the abort meets a transfer that is really under way,
  // not one still queued.
  ASSERT_TRUE(RunFrames(net, [&] { return server.hits("/hang") == 1; }));
  EXPECT_EQ(NetService::liveHandles(), handles + 1);
  EXPECT_EQ(net.inFlight(), 1u);

  // The effects are immediate: the counts fall and the result is set before another Poll(). The
  // polls that follow are there to catch a late completion from the transfer thread.
  r->Abort();
  EXPECT_EQ(net.inFlight(), 0u);
  EXPECT_EQ(NetService::liveHandles(), handles);
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), WebResult::Aborted);
  for (int i = 0; i < 20; ++i) net.Poll();
  EXPECT_EQ(calls, 0);
  r->Abort();  // a second abort changes nothing
  EXPECT_EQ(r->result(), WebResult::Aborted);
  r.reset();
  EXPECT_TRUE(watch.expired()) << "nothing keeps the aborted request alive";
}

TEST_F(NetTest, AbortFromAnotherCallbackSuppressesItsCallback) {
  server.Route("/fast", TestReply::Text("a"));
  NetService net(Trusting());
  auto first = WebRequest::Get(server.baseUrl() + "/fast");
  auto second = WebRequest::Get(server.baseUrl() + "/fast");
  int secondCalls = 0;
  bool firstRan = false;
  // Whichever ends first aborts the other: the other's callback must never run, whether it is
  // still in flight or finished in the same Poll().
  first->onComplete = [&](WebRequest&) {
    firstRan = true;
    second->Abort();
  };
  second->onComplete = [&](WebRequest&) {
    ++secondCalls;
    if (!firstRan) first->Abort();
  };
  net.Start(first);
  net.Start(second);
  ASSERT_TRUE(RunUntilIdle(net));
  // If first ends first, the sum is 1 + 0; if second does, it is 0 + 1. A sum of 2 would mean that
  // an aborted request was delivered anyway, so the test needs no fixed finishing order.
  EXPECT_EQ(int(firstRan) + secondCalls, 1);
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
}

TEST_F(NetTest, CallbackMayStartTheNextRequest) {
  server.Route("/one", TestReply::Text("1"));
  server.Route("/two", TestReply::Text("2"));
  NetService net(Trusting());
  std::string got;
  auto next = WebRequest::Get(server.baseUrl() + "/two");
  next->onComplete = [&](WebRequest& r) { got += r.text; };
  auto r = WebRequest::Get(server.baseUrl() + "/one");
  r->onComplete = [&](WebRequest& done) {
    got += done.text;
    // This runs inside Poll(), while it is handing over an ended request, so the service must
    // accept additions to what it holds during delivery.
    net.Start(next);
  };
  net.Start(r);
  // The loop waits for both bodies, one character each. RunFrames() looks only after a Poll() has
  // returned, so next has also left the service by then and inFlight() is zero.
  ASSERT_TRUE(RunFrames(net, [&] { return got.size() == 2; }));
  EXPECT_EQ(got, "12");
  EXPECT_EQ(net.inFlight(), 0u);
}

TEST_F(NetTest, ThrowingCallbackDoesNotLoseTheOthers) {
  server.Route("/fast", TestReply::Text("a"));
  NetService net(Trusting());
  auto bad = WebRequest::Get("");  // both fail at once, so they are delivered in the same Poll()
  auto good = WebRequest::Get("https://");
  bad->onComplete = [](WebRequest&) { throw std::runtime_error("boom"); };
  int goodCalls = 0;
  good->onComplete = [&](WebRequest&) { ++goodCalls; };
  net.Start(bad);
  net.Start(good);
  engine::LogCapture log;
  // One Poll() both throws and delivers good. The exception reaches the caller, but neither the
  // other callback nor the cleanup is skipped for it, and the log names where it came from.
  EXPECT_THROW(net.Poll(), std::runtime_error);
  EXPECT_EQ(goodCalls, 1);
  EXPECT_EQ(net.inFlight(), 0u);
  EXPECT_TRUE(log.Contains("completion callback"));
}

TEST_F(NetTest, DestroyingTheServiceStopsRequestsInFlight) {
  server.Route("/hang", TestReply::Hang());
  const int handles = NetService::liveHandles();
  std::vector<std::shared_ptr<WebRequest>> stopped;
  std::shared_ptr<WebRequest> failed = WebRequest::Get("https://");
  std::weak_ptr<WebRequest> watchFailed = failed;
  int calls = 0;
  {
    // The inner scope ends the service while the requests live on outside it, so what the
    // destructor did to them can be read afterwards.
    NetService net(Trusting());
    for (int i = 0; i < 3; ++i) {
      stopped.push_back(WebRequest::Get(server.baseUrl() + "/hang"));
      StartCounted(net, stopped.back(), calls);
    }
    ASSERT_TRUE(RunFrames(net, [&] { return server.hits("/hang") == 3; }));
    // One more that libcurl has not touched yet, and one whose failure waits for Poll().
    stopped.push_back(WebRequest::Get(server.baseUrl() + "/hang"));
    StartCounted(net, stopped.back(), calls);
    failed->onComplete = [&calls, keep = failed](WebRequest&) { ++calls; };
    net.Start(failed);
    // Four transfers but five requests: the one with the bad URL never opened a transfer, yet it
    // counts as in flight while its callback waits.
    EXPECT_EQ(NetService::liveHandles(), handles + 4);
    EXPECT_EQ(net.inFlight(), 5u);
  }
  EXPECT_EQ(NetService::liveHandles(), handles);
  // The destructor runs no callback, not even the one that was ready for the next Poll(). Code
  // that waits on a callback alone would wait for good if the service went away.
  EXPECT_EQ(calls, 0);
  for (auto& r : stopped) {
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::Aborted);
    EXPECT_EQ(r->error, "network service stopped");
    r->Abort();  // the owner going away later is still harmless
  }
  EXPECT_EQ(failed->result(), WebResult::InvalidUrl) << "a finished request keeps its result";
  failed.reset();
  EXPECT_TRUE(watchFailed.expired()) << "its callback, holding the request, was released";
}

TEST_F(NetTest, StartingTwiceIsIgnored) {
  server.Route("/fast", TestReply::Text("a"));
  NetService net(Trusting());
  auto r = WebRequest::Get(server.baseUrl() + "/fast");
  int calls = 0;
  StartCounted(net, r, calls);
  engine::LogCapture log;
  net.Start(r);
  EXPECT_EQ(net.inFlight(), 1u);
  ASSERT_TRUE(RunUntilIdle(net));
  net.Start(r);  // finished
  EXPECT_EQ(net.inFlight(), 0u);
  net.Start(nullptr);
  // The two entries come from starting r while it runs and again after it finished. Start(nullptr)
  // is ignored without adding this message.
  EXPECT_EQ(log.Count("already started"), 2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(server.hits("/fast"), 1);

  auto aborted = WebRequest::Get(server.baseUrl() + "/fast");
  // Aborting before the start already finishes the request, so Start() refuses it like a used one
  // and the result stays Aborted. A request object serves for one run.
  aborted->Abort();
  net.Start(aborted);
  EXPECT_EQ(net.inFlight(), 0u);
  EXPECT_EQ(aborted->result(), WebResult::Aborted);
}

TEST_F(NetTest, AnswerLargerThanTheLimitFails) {
  const std::string big(64 * 1024, 'x');
  TestReply sized = TestReply::Text(big);
  TestReply chunked = TestReply::Text(big);
  // A sized answer announces its length, so it could be refused from the header alone. A chunked
  // one does not, so the limit has to be applied to the bytes as they arrive.
  chunked.chunked = true;
  server.Route("/sized", sized);
  server.Route("/chunked", chunked);
  for (const char* path : {"/sized", "/chunked"}) {
    SCOPED_TRACE(path);
    NetSettings s = Trusting();
    s.maxResponseBytes = 16 * 1024;
    NetService net(s);
    auto r = WebRequest::Get(server.baseUrl() + path);
    net.Start(r);
    ASSERT_TRUE(RunUntilIdle(net));
    EXPECT_EQ(r->result(), WebResult::TooLarge) << r->error;
    EXPECT_EQ(r->error, "response larger than 16384 bytes");
    // The part received before the limit was reached is dropped, so a caller never mistakes a
    // cut-off body for a whole one.
    EXPECT_EQ(r->text, "");
  }
  // The same chunked answer under the default limit arrives whole, which shows that the size alone
  // made it fail above.
  NetService roomy(Trusting());
  auto r = WebRequest::Get(server.baseUrl() + "/chunked");
  roomy.Start(r);
  ASSERT_TRUE(RunUntilIdle(roomy));
  EXPECT_EQ(r->error, "");
  EXPECT_EQ(r->text, big);
}

TEST_F(NetTest, RedirectIsFollowedOnlyOverHttps) {
  server.Route("/new", TestReply::Text("moved here"));
  server.Route("/old", TestReply::Redirect("/new"));
  // This leads to the same server and path as the other redirect, so only the scheme differs. The
  // single hit on /new at the end belongs to the request that stayed on HTTPS.
  server.Route("/downgrade", TestReply::Redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/new"));
  NetService net(Trusting());
  auto moved = WebRequest::Get(server.baseUrl() + "/old");
  auto downgraded = WebRequest::Get(server.baseUrl() + "/downgrade");
  net.Start(moved);
  net.Start(downgraded);
  ASSERT_TRUE(RunUntilIdle(net));
  EXPECT_EQ(moved->error, "");
  EXPECT_EQ(moved->text, "moved here");
  EXPECT_EQ(downgraded->result(), WebResult::Failed);
  EXPECT_NE(downgraded->error, "");
  EXPECT_EQ(server.hits("/new"), 1);
}

TEST(NetSettingsTest, TimeoutsThatWouldNeverFireFallBackToDefaults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A plain test for values at or below zero would let NaN and infinity through: NaN compares
  // false with everything, and infinity is positive. Each of the two limits is replaced and logged
  // separately.
  for (const double bad : {0.0, -1.0, nan, inf}) {
    SCOPED_TRACE(bad);
    engine::LogCapture log;
    NetSettings s;
    s.connectTimeout = bad;
    s.totalTimeout = bad;
    NetService net(s);
    EXPECT_EQ(net.settings().connectTimeout, NetSettings{}.connectTimeout);
    EXPECT_EQ(net.settings().totalTimeout, NetSettings{}.totalTimeout);
    EXPECT_TRUE(log.Contains("connectTimeout"));
    EXPECT_TRUE(log.Contains("totalTimeout"));
  }
  NetSettings fine;
  // Usable values are kept exactly, fractions of a second included, so the fallback is no rounding
  // or lower bound.
  fine.connectTimeout = 0.25;
  fine.totalTimeout = 1.5;
  NetService net(fine);
  EXPECT_EQ(net.settings().connectTimeout, 0.25);
  EXPECT_EQ(net.settings().totalTimeout, 1.5);
}

TEST_F(NetTest, UnreadableCaFileIsLoggedAndTheSystemStoreKept) {
  server.Route("/x", TestReply::Text("a"));
  engine::LogCapture log;
  NetSettings s = Trusting();
  s.trustedCaFile = dir.File("missing-ca.pem");
  // The file is tried when the service is made, so the log entry is there before any request. The
  // service stays usable, but losing the CA file must not loosen verification.
  NetService net(s);
  EXPECT_TRUE(log.Contains("missing-ca.pem"));
  auto r = WebRequest::Get(server.baseUrl() + "/x");
  net.Start(r);
  ASSERT_TRUE(RunUntilIdle(net));
  // The test CA is in no system store, so verification still refuses the server.
  EXPECT_EQ(r->result(), WebResult::TlsFailed) << r->error;
}

}  // namespace
