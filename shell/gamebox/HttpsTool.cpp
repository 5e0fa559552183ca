#include "shell/gamebox/HttpsTool.h"

#include <curl/curl.h>

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "shell/gamebox/WebService.h"

using namespace engine;

std::unique_ptr<HttpsTool> HttpsTool::ins;

HttpsTool* HttpsTool::Ins() {
  if (!ins) ins = std::make_unique<HttpsTool>();
  return ins.get();
}

Coroutine HttpsTool::GetRequest(std::string url, Callback onSuccess, Callback onFail) {
  return Send(WebRequest::Get(url), std::move(onSuccess), std::move(onFail));
}

Coroutine HttpsTool::PostRequest(std::string url, Callback onSuccess, Callback onFail, std::string postData) {
  return Send(WebRequest::Post(url, ParseForm(postData)), std::move(onSuccess), std::move(onFail));
}

Coroutine HttpsTool::PostRequest(std::string url, Callback onSuccess, Callback onFail, WebRequest::Form form) {
  return Send(WebRequest::Post(url, form), std::move(onSuccess), std::move(onFail));
}

WebRequest::Form HttpsTool::ParseForm(const std::string& postData) {
  auto decode = [](std::string s) {
    for (char& c : s)
      if (c == '+') c = ' ';
    int len = 0;
    char* out = curl_easy_unescape(nullptr, s.c_str(), (int)s.size(), &len);
    if (!out) return s;
    std::string r(out, (size_t)len);
    curl_free(out);
    return r;
  };
  WebRequest::Form form;
  size_t pos = 0;
  while (pos <= postData.size()) {
    size_t amp = postData.find('&', pos);
    if (amp == std::string::npos) amp = postData.size();
    std::string field = postData.substr(pos, amp - pos);
    if (!field.empty()) {
      size_t eq = field.find('=');
      if (eq == std::string::npos) form.emplace_back(decode(field), "");
      else form.emplace_back(decode(field.substr(0, eq)), decode(field.substr(eq + 1)));
    }
    pos = amp + 1;
  }
  return form;
}

namespace {
// Stops and releases the transfer however the routine ends: completed (nothing left to do then),
// or stopped with its owner mid-request, which also drops the pending callbacks.
struct ReleaseOnExit {
  std::shared_ptr<WebRequest> request;
  ~ReleaseOnExit() {
    if (request) request->Abort();
  }
};
}  // namespace

Coroutine HttpsTool::Send(std::shared_ptr<WebRequest> request, Callback onSuccess, Callback onFail) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) {
    if (onFail) onFail("no engine is running");
    co_return;
  }
  // The callbacks run from the service's poll at the start of the frame, outside this routine, so
  // a callback may disable or destroy the owner (which ends this routine) without pulling the
  // routine's own frame from under it. They run only while this routine lives: stopping it aborts
  // the request, and an aborted request calls nothing.
  // Set when the result has been handed to a callback; a request that fails at once (a URL that
  // cannot be used) reads as done before its callback has run.
  auto delivered = std::make_shared<bool>(false);
  request->onComplete = [onSuccess = std::move(onSuccess), onFail = std::move(onFail), delivered](WebRequest& r) {
    *delivered = true;
    std::string error = r.error;
    std::string body = error.empty() ? std::move(r.text) : std::string();
    if (error.empty()) {
      if (onSuccess) onSuccess(body);
    } else {
      if (onFail) onFail(error);
    }
  };
  ReleaseOnExit release{request};
  e->Service<WebService>().net().Start(request);
  WebRequest* r = request.get();
  // A named awaiter: GCC 12 destroys a temporary awaiter's captures twice when the co_await
  // expression holds a lambda with non-trivial captures.
  WaitUntil answered([r, delivered] { return *delivered || (r->isDone() && r->result() == WebResult::Aborted); });
  co_await answered;
}
