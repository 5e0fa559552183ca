#include "engine/net/WebRequest.h"

#include "engine/net/NetService.h"

namespace engine {

WebRequest::WebRequest(std::string url, bool post, Form form)
    : url_(std::move(url)), post_(post), form_(std::move(form)) {}

// The service holds a shared_ptr while a transfer runs, so a request is never destroyed with
// its handle still open.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  return std::shared_ptr<WebRequest>(new WebRequest(url, false, {}));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const Form& form) {
  return std::shared_ptr<WebRequest>(new WebRequest(url, true, form));
}

void WebRequest::Abort() {
  // Drop the callback first: whatever it captured belongs to the owner that is going away.
  onComplete = nullptr;
  if (service_) {
    service_->Cancel(*this);  // may release the service's reference; touch nothing after it
    return;
  }
  if (!done_) {
    done_ = true;
    result_ = WebResult::Aborted;
    error = "aborted";
  }
}

}  // namespace engine
