#pragma once
// The engine's web request service: one libcurl multi handle, run by a thread of its own.
//
// Start() hands a request to the transfer thread and returns at once. The thread connects,
// verifies the peer and reads the answer (TLS handshakes and certificate checks included), so no
// frame waits on the network. Poll() is called once per frame: it only collects the transfers
// that ended and runs their onComplete on the main thread, in the order they ended. Callers poll
// WebRequest::isDone() or await the request from a coroutine, as before; a request changes only
// inside Poll(). Destroying the service stops the thread and joins it.
//
// TLS: certificate and host-name verification are always on; nothing turns them off.
// Trust store, chosen once from libcurl's built-in defaults:
//  - NetSettings::trustedCaFile set: libcurl uses that file as its CA file, and its built-in CA
//    directory (the system store on Debian and most Linux systems) stays in use next to it, so
//    the file adds a publisher's own authority to the system store. Where libcurl has no CA
//    directory, the file takes the place of the bundled store, which is what a publisher's
//    private backend needs. A file that cannot be read is logged and ignored.
//  - Otherwise the system store: its directory form when libcurl has one (looked up one issuer
//    at a time), else libcurl's bundle file (tens of milliseconds for each new connection, spent
//    on the transfer thread).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/NetSettings.h"
#include "engine/net/WebRequest.h"

namespace engine {

class NetService {
 public:
  explicit NetService(NetSettings settings = {});
  // Stops every transfer still running; their requests read as done with result Aborted and no
  // callback runs. Must not be called from inside a request's onComplete.
  ~NetService();
  NetService(const NetService&) = delete;
  NetService& operator=(const NetService&) = delete;

  // Starts the request without blocking. A URL that cannot be used (no host, bad scheme, not a
  // URL) fails at once: the request is done with result InvalidUrl and its callback runs on the
  // next Poll(). Starting a request twice or a finished one is logged and ignored.
  void Start(std::shared_ptr<WebRequest> request);

  // Completes the transfers that ended since the last call (it never waits for the network).
  // Call once a frame. If a callback throws, the remaining callbacks still run and the first
  // exception is rethrown.
  void Poll();

  // Requests started and not yet completed (including those whose callback waits for Poll()).
  std::size_t inFlight() const { return active_.size() + finished_.size(); }

  // The settings in use, after invalid time-outs were replaced by the defaults.
  const NetSettings& settings() const { return settings_; }

  // Transfer handles alive in this process, across all services. For leak checks in tests.
  static int liveHandles();

 private:
  friend class WebRequest;
  // Called by WebRequest::Abort().
  void Cancel(WebRequest& request);
  void ReleaseHandle(WebRequest& request);
  void Complete(WebRequest& request, int curlCode);
  void* CreateHandle(WebRequest& request);
  static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user);

  class Worker;

  NetSettings settings_;
  bool useCaFile_ = false;
  std::string systemCaDir_;  // libcurl's built-in CA directory, when it exists
  void* multi_ = nullptr;    // CURLM*, used only by the worker while it runs
  std::unique_ptr<Worker> worker_;
  std::vector<std::shared_ptr<WebRequest>> active_;    // handed to the worker, not yet collected
  std::vector<std::shared_ptr<WebRequest>> finished_;  // ended, callback not yet run
};

}  // namespace engine
