#pragma once
// A real HTTPS server on 127.0.0.1 with an ephemeral port, serving routes that tests define.
// Handlers run on the server's own threads; a reply can be immediate, delayed, or never sent
// (the handler then waits until the server stops). Destroying the server wakes every waiting
// handler, stops listening and joins its threads.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/https/TestCa.h"

namespace testsupport {

// What the server received, as the handler sees it.
struct TestRequest {
  std::string method;
  std::string path;
  std::string query;        // the raw query string, without '?'
  std::string body;         // the raw body, as sent
  std::string contentType;
  // Query and form fields, decoded by the server (form fields of a urlencoded POST body).
  std::vector<std::pair<std::string, std::string>> params;
  // The first value of a field, or "" when absent.
  std::string Param(const std::string& name) const;
};

struct TestReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  double delaySeconds = 0;  // wait this long before answering (cut short if the server stops)
  bool hang = false;        // never answer; the connection stays open until the server stops
  bool chunked = false;     // send the body chunked, without a Content-Length
  std::vector<std::pair<std::string, std::string>> headers;  // extra response headers

  static TestReply Text(std::string body, int status = 200);
  static TestReply Json(std::string body, int status = 200);
  static TestReply Delayed(double seconds, std::string body, int status = 200);
  static TestReply Hang();
  static TestReply Redirect(std::string location, int status = 302);
};

using TestHandler = std::function<TestReply(const TestRequest&)>;

class TestHttpsServer {
 public:
  // Serves ca.certFile / ca.keyFile. Throws if the server cannot start.
  explicit TestHttpsServer(const TestCa& ca);
  ~TestHttpsServer();
  TestHttpsServer(const TestHttpsServer&) = delete;
  TestHttpsServer& operator=(const TestHttpsServer&) = delete;

  // Answers GET and POST on exactly this path (no query). Routes may be added while running.
  // A path without a route answers 404.
  void Route(const std::string& path, TestHandler handler);
  void Route(const std::string& path, TestReply reply);

  int port() const { return port_; }
  // "https://127.0.0.1:<port>", or with another host name, e.g. "localhost".
  std::string baseUrl(const std::string& host = "127.0.0.1") const;

  // Every request received so far, in arrival order.
  std::vector<TestRequest> requests() const;
  int hits(const std::string& path) const;

  // Stops answering: wakes waiting handlers and closes the listener. Called by the destructor.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  std::thread thread_;
};

// A TCP listener on 127.0.0.1 that never accepts or answers: connections complete in the
// kernel, then nothing ever arrives (not even the TLS handshake).
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  int port() const { return port_; }
  std::string baseUrl() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released), for refused connects.
int UnusedPort();

}  // namespace testsupport
