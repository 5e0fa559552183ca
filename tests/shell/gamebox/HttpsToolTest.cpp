// HttpsTool against a real HTTPS server on loopback with a certificate authority made for the
// test, driven by a headless engine's frame loop.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/NetService.h"
#include "shell/gamebox/HttpsTool.h"
#include "shell/gamebox/WebService.h"
#include "tests/support/https/TempDir.h"
#include "tests/support/https/TestCa.h"
#include "tests/support/https/TestHttpsServer.h"

using namespace engine;
using testsupport::TestCa;
using testsupport::TestHttpsServer;
using testsupport::TestReply;
using Clock = std::chrono::steady_clock;

namespace {

// The component that owns the request routine, and what its callbacks saw.
class Requester : public Component {
 public:
  // Counted, not flagged, so that a callback delivered twice shows up as 2.
  int successes = 0, failures = 0;
  std::string body, error;
  // The throw comes after the call is counted, so a test can still see that the callback ran.
  bool throwOnSuccess = false;
  HttpsTool::Callback OnSuccess() {
    return [this](const std::string& s) {
      ++successes;
      body = s;
      if (throwOnSuccess) throw std::runtime_error("callback broke");
    };
  }
  HttpsTool::Callback OnFail() {
    return [this](const std::string& s) {
      ++failures;
      error = s;
    };
  }
  int calls() const { return successes + failures; }
};

// Requests run as coroutines of the owner and cross a real socket, so results come only while
// frames are being run. Tests start a request, pump frames with RunUntil, then compare the
// callbacks seen, the requests in flight and the open handles.
class HttpsToolTest : public ::testing::Test {
 public:
  HttpsToolTest() {
    // Set before the first request goes out. The limits are short so that a request without an
    // answer ends within the default wait of RunUntil.
    e.settings.Set("trustedCaFile", ca.caFile);
    e.settings.Set("connectTimeout", 2);
    e.settings.Set("totalTimeout", 4);
    owner = GameObject::Create("Owner")->AddComponent<Requester>();
  }

  // Frames of 1/60 s with a short real pause, until `done` holds or `limit` real seconds pass.
  bool RunUntil(const std::function<bool()>& done, double limit = 6) {
    const auto end = Clock::now() + std::chrono::duration<double>(limit);
    while (!done()) {
      if (Clock::now() > end) return false;
      e.Frame(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Get(const std::string& url) {
    // Starting the routine on the owner ties the request to the owner's life, which the stop tests
    // rely on.
    owner->StartCoroutine(HttpsTool::Ins()->GetRequest(url, owner->OnSuccess(), owner->OnFail()));
  }
  NetService& net() { return e.Service<WebService>().net(); }
  // A second server, whose authority nobody here trusts.
  TestHttpsServer& Untrusted() {
    // Made on first use, so the other tests start no second server. Later calls return the same
    // one, which lets a case set its route and then ask for its address.
    if (!untrusted) untrusted = std::make_unique<TestHttpsServer>(TestCa::Make(otherDir.path()));
    return *untrusted;
  }

  // The order of these members matters. The authority writes its files into dir, the server needs
  // the authority, and destruction runs backwards, so the engine goes before the server and the
  // directories go last.
  testsupport::TempDir dir;
  testsupport::TempDir otherDir{"gamebox-untrusted"};
  TestCa ca = TestCa::Make(dir.path());
  TestHttpsServer server{ca};
  std::unique_ptr<TestHttpsServer> untrusted;
  Engine e;
  LogCapture log;
  // Not owned here: the component belongs to its GameObject and is gone once that is destroyed.
  Requester* owner = nullptr;
  // Taken before a request is made. The count is shared by the whole process, so the tests compare
  // with this value and not with zero.
  const int handles = NetService::liveHandles();
};

TEST_F(HttpsToolTest, GetPassesTheBodyToOnSuccessOnceAndReleasesTheRequest) {
  server.Route("/index.php/getGameBox", TestReply::Json(R"({"data":{"id":1047}})"));
  Get(server.baseUrl() + "/index.php/getGameBox?box_id=1047");
  // A callback run from inside StartCoroutine would be caught here, before a frame has passed.
  EXPECT_EQ(owner->calls(), 0) << "nothing is delivered before the request completes";
  ASSERT_TRUE(RunUntil([&] { return owner->calls() > 0; }));
  EXPECT_EQ(owner->successes, 1);
  EXPECT_EQ(owner->failures, 0);
  EXPECT_EQ(owner->body, R"({"data":{"id":1047}})");
  // A few more frames give a second delivery the chance to show itself.
  e.RunFrames(3);
  EXPECT_EQ(owner->calls(), 1);
  EXPECT_EQ(net().inFlight(), 0u);
  EXPECT_EQ(NetService::liveHandles(), handles);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].query, "box_id=1047");
}

struct FailCase {
  const char* name;
  // Sets a server up and returns the URL to ask.
  std::function<std::string(HttpsToolTest& t)> url;
  const char* errorPart;  // a part of the error text
};
// Lets the test framework print the case by its name instead of the bytes of the struct.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class HttpsToolFails : public HttpsToolTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(HttpsToolFails, CallsOnFailOnceWithTheErrorAndNeverOnSuccess) {
  // Lowered from the fixture's values so that the case that never answers ends after about one
  // second, well below the bound of 3 s checked at the end.
  e.settings.Set("connectTimeout", 1);
  e.settings.Set("totalTimeout", 1);
  const std::string url = GetParam().url(*this);
  const auto started = Clock::now();
  Get(url);
  ASSERT_TRUE(RunUntil([&] { return owner->calls() > 0; }));
  e.RunFrames(3);
  EXPECT_EQ(owner->failures, 1);
  EXPECT_EQ(owner->successes, 0);
  EXPECT_EQ(owner->body, "") << "an error passes no body on";
  // Only a part is compared, since the rest of the text can come from the network library.
  EXPECT_NE(owner->error.find(GetParam().errorPart), std::string::npos) << owner->error;
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 3.0) << "the time-out applies";
  EXPECT_EQ(net().inFlight(), 0u);
  EXPECT_EQ(NetService::liveHandles(), handles);
}

// The cases fail at different depths: a complete answer with an error status, silence, a refused
// certificate, a closed port, and an address without a host. The 500 answer carries a body, so it
// also proves that the body is not passed on. "onnect" leaves out the first letter so that either
// case of it matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpsToolFails,
    ::testing::Values(
        FailCase{"Http500",
                 [](HttpsToolTest& t) {
                   t.server.Route("/list", TestReply::Json(R"({"data":{"confList":[]}})", 500));
                   return t.server.baseUrl() + "/list";
                 },
                 "HTTP 500"},
        FailCase{"NeverAnswers",
                 [](HttpsToolTest& t) {
                   t.server.Route("/list", TestReply::Hang());
                   return t.server.baseUrl() + "/list";
                 },
                 "timed out"},
        FailCase{"UntrustedCertificate",
                 [](HttpsToolTest& t) {
                   t.Untrusted().Route("/list", TestReply::Json("{}"));
                   return t.Untrusted().baseUrl() + "/list";
                 },
                 "certificate"},
        FailCase{"RefusedConnection",
                 [](HttpsToolTest&) { return "https://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/list"; },
                 "onnect"},
        FailCase{"NoHost", [](HttpsToolTest&) { return std::string("/index.php/getGameBox"); }, "URL"}),
    [](const auto& info) { return std::string(info.param.name); });

// The body is parsed into fields and escaped anew, not sent as given: "+" comes out as %20 and a
// bare "flag" as "flag=". Escaping the given text a second time would turn %E5 into %25E5.
TEST_F(HttpsToolTest, PostSendsTheFormBodyEscapedOnce) {
  server.Route("/form", TestReply::Text("ok"));
  owner->StartCoroutine(HttpsTool::Ins()->PostRequest(server.baseUrl() + "/form", owner->OnSuccess(), owner->OnFail(),
                                                      "name=%E5%85%B3%E5%8D%A1+1&id=3&flag"));
  ASSERT_TRUE(RunUntil([&] { return owner->calls() > 0; }));
  EXPECT_EQ(owner->body, "ok");
  ASSERT_EQ(server.requests().size(), 1u);
  const auto req = server.requests()[0];
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(req.body, "name=%E5%85%B3%E5%8D%A1%201&id=3&flag=");
  EXPECT_EQ(req.Param("name"), "关卡 1");
  EXPECT_EQ(req.Param("id"), "3");
}

// The body is split at "&" and at the first "=" before it is unescaped, so "k%26=v%3D1" stays one
// field, "k&" with "v=1", and "a==b" keeps the second sign in its value. The empty piece in "&&"
// is dropped, and a name without "=" gets an empty value.
TEST(HttpsToolForm, ParsesFieldsOfAFormBody) {
  using Form = WebRequest::Form;
  struct Case {
    const char* body;
    Form form;
  } cases[] = {
      {"", {}},
      {"a=1", {{"a", "1"}}},
      {"a=1&b=x%20y", {{"a", "1"}, {"b", "x y"}}},
      {"a=x+y&&b=", {{"a", "x y"}, {"b", ""}}},
      {"flag", {{"flag", ""}}},
      {"k%26=v%3D1", {{"k&", "v=1"}}},
      {"a==b", {{"a", "=b"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpsTool::ParseForm(c.body), c.form) << c.body;
}

struct StopCase {
  const char* name;
  std::function<void(Requester*)> stop;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class HttpsToolStopped : public HttpsToolTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(HttpsToolStopped, NoCallbackRunsAndTheTransferIsReleased) {
  // The delay leaves time to stop the owner while the request is still waiting for its answer.
  server.Route("/slow", TestReply::Delayed(0.3, "late"));
  // Counted outside the owner, which may be gone when the answer would come.
  int calls = 0;
  owner->StartCoroutine(HttpsTool::Ins()->GetRequest(
      server.baseUrl() + "/slow", [&calls](const std::string&) { ++calls; }, [&calls](const std::string&) { ++calls; }));
  // Waits until the server has seen the request; stopping earlier would not test a running
  // transfer.
  ASSERT_TRUE(RunUntil([&] { return server.hits("/slow") > 0; }));
  EXPECT_EQ(NetService::liveHandles(), handles + 1) << "the transfer is running";
  GetParam().stop(owner);
  // Destroy takes effect during a frame, not at the call, so one frame is run for all three ways
  // of stopping.
  e.Frame(1.f / 60);
  EXPECT_EQ(NetService::liveHandles(), handles) << "stopping the owner stops the transfer at once";
  EXPECT_EQ(net().inFlight(), 0u);
  // Well past the moment the answer would have come.
  const auto until = Clock::now() + std::chrono::milliseconds(600);
  RunUntil([&] { return Clock::now() > until; });
  EXPECT_EQ(calls, 0);
}

// The three ways differ in what is left: destroyed with the frame, destroyed inside the call, or
// still alive but inactive. Each must end the owner's routine and its transfer.
INSTANTIATE_TEST_SUITE_P(
    Owners, HttpsToolStopped,
    ::testing::Values(StopCase{"Destroyed", [](Requester* r) { Object::Destroy(r->gameObject()); }},
                      StopCase{"DestroyedAtOnce", [](Requester* r) { Object::DestroyImmediate(r->gameObject()); }},
                      StopCase{"Deactivated", [](Requester* r) { r->gameObject()->SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An exception from a callback must stop neither the release of the request nor the frames after
// it. It is counted once in unhandledErrors and its text reaches the log.
TEST_F(HttpsToolTest, AFailingCallbackIsReportedAndTheFrameLoopGoesOn) {
  server.Route("/list", TestReply::Json("{}"));
  owner->throwOnSuccess = true;
  Get(server.baseUrl() + "/list");
  ASSERT_TRUE(RunUntil([&] { return owner->calls() > 0; }));
  EXPECT_EQ(e.unhandledErrors, 1);
  EXPECT_TRUE(log.Contains("callback broke"));
  EXPECT_EQ(NetService::liveHandles(), handles);
  // A second request still works.
  owner->throwOnSuccess = false;
  Get(server.baseUrl() + "/list");
  // The failing call was counted too, so the second request is done when the count passes 1.
  ASSERT_TRUE(RunUntil([&] { return owner->calls() > 1; }));
  EXPECT_EQ(owner->successes, 2);
}

TEST_F(HttpsToolTest, TimeOutsComeFromTheSettingsWithSaneDefaults) {
  // A fresh Settings, not the engine's, because the fixture has already stored its own time-outs
  // there.
  Settings s;
  NetSettings d = WebService::FromSettings(s);
  EXPECT_EQ(d.connectTimeout, 5);
  EXPECT_EQ(d.totalTimeout, 10);
  EXPECT_EQ(d.trustedCaFile, "");
  s.Set("connectTimeout", 1.5);
  s.Set("totalTimeout", 3);
  s.Set("trustedCaFile", "/etc/ca.pem");
  NetSettings n = WebService::FromSettings(s);
  EXPECT_EQ(n.connectTimeout, 1.5);
  EXPECT_EQ(n.totalTimeout, 3);
  EXPECT_EQ(n.trustedCaFile, "/etc/ca.pem");
  // A time-out that would turn into "never" is replaced by the default.
  s.Set("totalTimeout", 0);
  // Read back from a NetService made with these settings, so the check covers the value a request
  // would really use: 0 becomes 10.
  EXPECT_EQ(NetService(WebService::FromSettings(s)).settings().totalTimeout, 10);
}

}  // namespace
