#pragma once
// One HTTP(S) request: a GET or a form POST. Created by the caller, started on a NetService and
// completed by NetService::Poll() on the main thread (the transfer itself runs on the service's
// own thread; nothing here changes until Poll() completes it). The caller keeps a shared_ptr to read the
// result; the service keeps another while the request is in flight.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class NetService;

// How a request ended, for callers that need more than "error is empty".
enum class WebResult {
  InProgress,     // not started or still running
  Success,        // an answer with a status below 400
  HttpError,      // an answer with a status of 400 or more; the body is kept in text
  InvalidUrl,     // the URL could not be parsed, has no host or an unsupported scheme
  ConnectFailed,  // no connection: refused, unreachable, name not resolved
  TlsFailed,      // the peer's certificate or host name did not verify, or the handshake failed
  Timeout,        // the connect or total time-out ran out
  TooLarge,       // the answer was longer than NetSettings::maxResponseBytes
  Aborted,        // Abort() was called or the service went away first
  Failed,         // any other transfer error
};

class WebRequest {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  static std::shared_ptr<WebRequest> Get(const std::string& url);
  // Sends form as application/x-www-form-urlencoded; names and values are percent-escaped.
  static std::shared_ptr<WebRequest> Post(const std::string& url, const Form& form);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // True once the request has ended in any way (success, error or abort).
  bool isDone() const { return done_; }
  WebResult result() const { return result_; }
  const std::string& url() const { return url_; }
  bool isPost() const { return post_; }
  const Form& form() const { return form_; }

  // The owner went away: the transfer is stopped and released at once and no callback runs.
  // The request then reads as done with result Aborted. Safe to call at any time, also twice.
  void Abort();

  // Empty on success. An HTTP status of 400 or more is an error ("HTTP 500") with text kept.
  std::string error;
  // The body of the answer.
  std::string text;
  // The HTTP status of the answer; 0 when there was none.
  long responseCode = 0;
  // Called once on the main thread from NetService::Poll() when the request ends, unless it was
  // aborted. Released right after the call, so it may capture the request itself.
  std::function<void(WebRequest&)> onComplete;

 private:
  friend class NetService;
  WebRequest(std::string url, bool post, Form form);

  std::string url_;
  bool post_ = false;
  Form form_;

  bool done_ = false;
  bool started_ = false;
  WebResult result_ = WebResult::InProgress;
  // Set while the service holds the request: the transfer's handle and its owner.
  NetService* service_ = nullptr;
  void* handle_ = nullptr;  // CURL*, kept opaque so this header needs no curl include
  std::string postBody_;
  // Written by the service's transfer thread while the request runs, read on the main thread
  // once it has ended: the body so far (moved to text at the end), libcurl's error text.
  std::string received_;
  std::vector<char> errorBuffer_;
  std::size_t maxBytes_ = 0;
  bool tooLarge_ = false;
};

}  // namespace engine
