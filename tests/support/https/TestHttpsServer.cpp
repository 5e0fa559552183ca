/*
 * Runs an HTTPS server on a loopback port in a background thread and answers GET and POST from a
 * table of routes. The constructor binds, starts the listener and waits until it runs; Impl::Serve
 * then logs each request, finds the handler by path and sends its reply. One mutex guards the
 * routes, the log and the stopping flag, which the test and server threads share. Stop wakes
 * waiting replies before it joins the listener. The plain sockets at the end stand for a server
 * that never answers and for a port where nothing listens.
 */
#include "tests/support/https/TestHttpsServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace testsupport {

// The first match wins when a name is repeated. A missing parameter and an empty one both give "".
std::string TestRequest::Param(const std::string& name) const {
  for (const auto& [k, v] : params)
    if (k == name) return v;
  return "";
}

TestReply TestReply::Text(std::string body, int status) {
  TestReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

TestReply TestReply::Json(std::string body, int status) {
  TestReply r = Text(std::move(body), status);
  r.contentType = "application/json";
  return r;
}

TestReply TestReply::Delayed(double seconds, std::string body, int status) {
  TestReply r = Text(std::move(body), status);
  r.delaySeconds = seconds;
  return r;
}

TestReply TestReply::Hang() {
  TestReply r;
  r.hang = true;
  return r;
}

TestReply TestReply::Redirect(std::string location, int status) {
  TestReply r;
  r.status = status;
  r.headers.emplace_back("Location", std::move(location));
  return r;
}

struct TestHttpsServer::Impl {
  explicit Impl(const TestCa& ca) : server(ca.certFile.c_str(), ca.keyFile.c_str()) {}

  httplib::SSLServer server;
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::string, TestHandler> routes;
  std::vector<TestRequest> log;

  void Serve(const httplib::Request& req, httplib::Response& res) {
    TestRequest in;
    in.method = req.method;
    in.path = req.path;
    // Cut from the raw target, so the query stays undecoded: "/a?x=1" gives "x=1".
    if (auto q = req.target.find('?'); q != std::string::npos) in.query = req.target.substr(q + 1);
    in.body = req.body;
    in.contentType = req.get_header_value("Content-Type");
    for (const auto& [k, v] : req.params) in.params.emplace_back(k, v);

    TestHandler handler;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Logged before the lookup, so requests that end in 404 are counted too.
      log.push_back(in);
      // The handler is copied so that it can run without the lock. It may then call Route or
      // requests() itself, and replacing the route doesn't disturb a call in progress.
      if (auto it = routes.find(in.path); it != routes.end()) handler = it->second;
    }
    if (!handler) {
      res.status = 404;
      res.set_content("no route " + in.path, "text/plain");
      return;
    }
    TestReply reply = handler(in);
    {
      // Waiting releases the mutex, so other requests are served meanwhile. A hanging reply waits
      // until Stop, a delayed one until its time is up or Stop comes first.
      std::unique_lock<std::mutex> lock(mutex);
      if (reply.hang) {
        wake.wait(lock, [&] { return stopping; });
      } else if (reply.delaySeconds > 0) {
        wake.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return stopping; });
      }
      if (stopping && (reply.hang || reply.delaySeconds > 0)) {
        // Shutting down: drop the connection rather than answer late.
        res.status = 503;
        res.set_header("Connection", "close");
        return;
      }
    }
    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) res.set_header(k, v);
    if (reply.chunked) {
      // The provider runs after Serve has returned and reply is gone, so the body is kept alive by
      // a shared pointer.
      auto body = std::make_shared<std::string>(std::move(reply.body));
      res.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
        if (offset < body->size()) {
          // A body of 2500 bytes goes out as 1024, 1024 and 452; the call after that finds nothing
          // left and ends the stream.
          const size_t n = std::min<size_t>(1024, body->size() - offset);
          sink.write(body->data() + offset, n);
        } else {
          sink.done();
        }
        return true;
      });
    } else {
      res.set_content(reply.body, reply.contentType);
    }
  }
};

TestHttpsServer::TestHttpsServer(const TestCa& ca) : impl_(std::make_unique<Impl>(ca)) {
  auto& s = impl_->server;
  if (!s.is_valid()) throw std::runtime_error("test HTTPS server: cannot load " + ca.certFile + " / " + ca.keyFile);
  // Short idle keep-alive so stopping never waits long on an idle client connection.
  s.set_keep_alive_timeout(1);
  // Headers and body go out as separate writes; without this, a reused connection waits for the
  // client's delayed ACK before the body leaves.
  s.set_tcp_nodelay(true);
  auto serve = [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); };
  s.Get(".*", serve);
  s.Post(".*", serve);
  // Binding before the thread starts means the port is known as soon as the constructor returns.
  port_ = s.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test HTTPS server: cannot bind 127.0.0.1");
  thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
  // Serve only once the listener loop runs, so the first request is never refused.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!impl_->server.is_running()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      // The destructor doesn't run when a constructor throws, and destroying a thread that is
      // still joinable would end the program, so it is joined here.
      Stop();
      throw std::runtime_error("test HTTPS server: listener did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TestHttpsServer::~TestHttpsServer() { Stop(); }

// The flag is set under the lock so that no waiting reply misses it, and the waiters are woken
// before the join, which would otherwise hang on them. A second call finds no thread to join, so
// the destructor may follow an explicit Stop.
void TestHttpsServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->server.stop();
  if (thread_.joinable()) thread_.join();
}

void TestHttpsServer::Route(const std::string& path, TestHandler handler) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->routes[path] = std::move(handler);
}

void TestHttpsServer::Route(const std::string& path, TestReply reply) {
  Route(path, [reply](const TestRequest&) { return reply; });
}

std::string TestHttpsServer::baseUrl(const std::string& host) const {
  return "https://" + host + ":" + std::to_string(port_);
}

// Returns a copy, so the caller can walk through it while new requests arrive.
std::vector<TestRequest> TestHttpsServer::requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->log;
}

int TestHttpsServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  int n = 0;
  for (const auto& r : impl_->log) n += r.path == path;
  return n;
}

namespace {

// A TCP socket bound to 127.0.0.1 on an ephemeral port; returns the fd and sets port.
int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket() failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one; getsockname below reads back which.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("bind() on 127.0.0.1 failed");
  }
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

SilentServer::SilentServer() {
  fd_ = BindLoopback(port_);
  // Nothing ever calls accept. The system completes the TCP connection from the backlog, so a
  // client connects and then waits in vain for the TLS handshake.
  if (::listen(fd_, 16) != 0) {
    ::close(fd_);
    throw std::runtime_error("listen() failed");
  }
}

SilentServer::~SilentServer() {
  if (fd_ >= 0) ::close(fd_);
}

std::string SilentServer::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

// The port was free a moment ago and is released again before returning, so a connection to it is
// refused as long as no other program takes it.
int UnusedPort() {
  int port = 0;
  int fd = BindLoopback(port);
  ::close(fd);
  return port;
}

}  // namespace testsupport
