#pragma once
// The small web utility of the hub: a GET or a form POST run as a timed routine of a component.
//
//   StartCoroutine(HttpsTool::Ins()->GetRequest(url, onSuccess, onFail));
//
// The routine starts the request on the engine's WebService and waits, frame by frame, until it
// ends; the frame loop never blocks on it. When it ends, onSuccess gets the body if the error text
// is empty, else onFail gets the error text (the body is not passed on); the callbacks run at the
// start of the frame in which the request completed. The request is released in every case: when
// it ends, and when the owning component is destroyed or disabled first (the transfer is stopped
// and no callback runs). A callback that fails is reported as an unhandled error.
// TLS verification is always on; time-outs come from the engine settings (see WebService.h).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/net/WebRequest.h"

class HttpsTool {
 public:
  using Callback = std::function<void(const std::string&)>;

  // The single instance, made on first use.
  static std::unique_ptr<HttpsTool> ins;
  static HttpsTool* Ins();

  engine::Coroutine GetRequest(std::string url, Callback onSuccess, Callback onFail);
  // Sends postData, a form body such as "name=a%20b&id=3", as
  // application/x-www-form-urlencoded. Its fields are decoded here and escaped again by the
  // request, so an already escaped body is sent exactly once escaped.
  engine::Coroutine PostRequest(std::string url, Callback onSuccess, Callback onFail, std::string postData);
  engine::Coroutine PostRequest(std::string url, Callback onSuccess, Callback onFail, engine::WebRequest::Form form);

  // "a=1&b=x%20y" -> {{"a", "1"}, {"b", "x y"}}; '+' reads as a space, a field without '='
  // has an empty value, empty fields are dropped.
  static engine::WebRequest::Form ParseForm(const std::string& postData);

 private:
  static engine::Coroutine Send(std::shared_ptr<engine::WebRequest> request, Callback onSuccess, Callback onFail);
};
