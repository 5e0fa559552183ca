#include "engine/net/NetService.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"

namespace engine {
namespace {

std::atomic<int> g_liveHandles{0};

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }
CURL* Easy(void* p) { return static_cast<CURL*>(p); }

// A time-out of zero means "never" to libcurl, so anything that is not a sensible positive
// number is replaced by the default instead of being passed on.
double SaneTimeout(double value, double fallback, const char* name) {
  constexpr double kMaxSeconds = 24 * 60 * 60;
  if (std::isfinite(value) && value > 0) return std::min(value, kMaxSeconds);
  Debug::LogWarning(std::string("NetService: ") + name + " must be a positive number of seconds; using " +
                    std::to_string(fallback));
  return fallback;
}

long Millis(double seconds) { return std::max(1L, std::lround(seconds * 1000.0)); }

// Checks what libcurl would otherwise accept silently: a URL must parse, name a host and use
// http or https. Returns the error text, empty when the URL is usable.
std::string CheckUrl(const std::string& url) {
  // libcurl forgives missing or extra slashes ("https:///path" becomes host "path"), so the
  // shape scheme://host is checked here before libcurl reads a path as a host name.
  const auto sep = url.find("://");
  if (sep == std::string::npos || sep == 0)
    return "invalid URL \"" + url + "\": expected scheme://host/path";
  const auto rest = sep + 3;
  if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
    return "URL has no host: \"" + url + "\"";
  CURLU* u = curl_url();
  if (!u) return "out of memory";
  std::string err;
  CURLUcode rc = curl_url_set(u, CURLUPART_URL, url.c_str(), 0);
  if (rc == CURLUE_NO_HOST) {
    err = "URL has no host: \"" + url + "\"";
  } else if (rc != CURLUE_OK) {
    err = "invalid URL \"" + url + "\": " + curl_url_strerror(rc);
  } else {
    char* host = nullptr;
    char* scheme = nullptr;
    CURLUcode hrc = curl_url_get(u, CURLUPART_HOST, &host, 0);
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    const std::string s = scheme ? scheme : "";
    if (hrc != CURLUE_OK || !host || !*host) {
      err = "URL has no host: \"" + url + "\"";
    } else if (s != "https" && s != "http") {
      err = "unsupported URL scheme \"" + s + "\" in \"" + url + "\"";
    }
    curl_free(host);
    curl_free(scheme);
  }
  curl_url_cleanup(u);
  return err;
}

WebResult Classify(CURLcode code) {
  switch (code) {
    case CURLE_OK: return WebResult::Success;
    case CURLE_OPERATION_TIMEDOUT: return WebResult::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return WebResult::ConnectFailed;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return WebResult::TlsFailed;
    case CURLE_FILESIZE_EXCEEDED: return WebResult::TooLarge;
    default: return WebResult::Failed;
  }
}

// libcurl's built-in CA directory, when it exists and holds hashed certificates (the names
// OpenSSL looks issuers up by, "1a2b3c4d.0"); empty otherwise. On systems that have one it holds
// the same authorities as the bundle file.
std::string SystemCaDirectory() {
#if LIBCURL_VERSION_NUM >= 0x075400
  CURL* probe = curl_easy_init();
  if (!probe) return "";
  char* dir = nullptr;
  curl_easy_getinfo(probe, CURLINFO_CAPATH, &dir);
  std::string path = dir ? dir : "";
  curl_easy_cleanup(probe);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_directory(path, ec)) return "";
  for (auto it = std::filesystem::directory_iterator(path, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto dot = name.find('.');
    if (dot == 8 && name.size() > 9 && name.find_first_not_of("0123456789abcdef") == 8) return path;
  }
#endif
  return "";
}

}  // namespace

// The transfer thread: the only user of the multi handle while it runs. The main thread hands it
// easy handles to add and to take out, and collects those that ended; a handle taken out or
// ended is the main thread's again (to read and clean up).
class NetService::Worker {
 public:
  struct Ended {
    CURL* handle;
    CURLcode code;
    std::string addError;  // the multi handle refused the transfer
  };

  explicit Worker(CURLM* multi) : multi_(multi), thread_([this] { Run(); }) {}
  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
  }

  void Add(CURL* h) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      adds_.push_back(h);
    }
    curl_multi_wakeup(multi_);
  }

  // Takes a transfer out and returns once the thread no longer touches it.
  void Remove(CURL* h) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto drop = [h](auto& v) {
      auto it = std::find_if(v.begin(), v.end(), [h](const auto& x) { return Handle(x) == h; });
      if (it == v.end()) return false;
      v.erase(it);
      return true;
    };
    if (drop(adds_) || drop(ended_)) return;  // never added, or already out of the multi handle
    removes_.push_back(h);
    lock.unlock();
    curl_multi_wakeup(multi_);
    lock.lock();
    cv_.wait(lock, [&] { return std::find(removes_.begin(), removes_.end(), h) == removes_.end(); });
  }

  // The transfers that ended since the last call, in the order they ended.
  std::vector<Ended> Collect() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Ended> out;
    out.swap(ended_);
    return out;
  }

 private:
  static CURL* Handle(CURL* h) { return h; }
  static CURL* Handle(const Ended& e) { return e.handle; }

  void Run() {
    std::vector<CURL*> running;
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) break;
        for (CURL* h : adds_) {
          if (CURLMcode mc = curl_multi_add_handle(multi_, h); mc != CURLM_OK)
            ended_.push_back({h, CURLE_FAILED_INIT, std::string("could not start the transfer: ") + curl_multi_strerror(mc)});
          else
            running.push_back(h);
        }
        adds_.clear();
        if (!removes_.empty()) {
          for (CURL* h : removes_) {
            auto it = std::find(running.begin(), running.end(), h);
            if (it != running.end()) {
              curl_multi_remove_handle(multi_, h);
              running.erase(it);
            }
            ended_.erase(std::remove_if(ended_.begin(), ended_.end(), [h](const Ended& e) { return e.handle == h; }), ended_.end());
          }
          removes_.clear();
          cv_.notify_all();
        }
      }
      int still = 0;
      if (!running.empty()) curl_multi_perform(multi_, &still);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* h = msg->easy_handle;
        const CURLcode code = msg->data.result;  // msg is invalid once the handle is removed
        curl_multi_remove_handle(multi_, h);
        running.erase(std::remove(running.begin(), running.end(), h), running.end());
        std::lock_guard<std::mutex> lock(mutex_);
        ended_.push_back({h, code, {}});
      }
      // Sleeps until a socket is ready, libcurl's own timer is due or the main thread wakes it.
      curl_multi_poll(multi_, nullptr, 0, running.empty() ? 1000 : 100, nullptr);
    }
    for (CURL* h : running) curl_multi_remove_handle(multi_, h);
  }

  CURLM* multi_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::vector<CURL*> adds_, removes_;
  std::vector<Ended> ended_;
  std::thread thread_;  // last: it starts once everything above is made
};

NetService::NetService(NetSettings settings) : settings_(std::move(settings)) {
  InitCurlOnce();
  const NetSettings defaults;
  settings_.connectTimeout = SaneTimeout(settings_.connectTimeout, defaults.connectTimeout, "connectTimeout");
  settings_.totalTimeout = SaneTimeout(settings_.totalTimeout, defaults.totalTimeout, "totalTimeout");
  if (settings_.maxResponseBytes == 0) settings_.maxResponseBytes = defaults.maxResponseBytes;
  if (!settings_.trustedCaFile.empty()) {
    useCaFile_ = std::ifstream(settings_.trustedCaFile).good();
    if (!useCaFile_)
      Debug::LogError("NetService: trusted CA file \"" + settings_.trustedCaFile +
                      "\" cannot be read; only the system store is trusted");
  }
  systemCaDir_ = SystemCaDirectory();
  multi_ = curl_multi_init();
  if (!multi_) Debug::LogError("NetService: libcurl could not create its multi handle; requests will fail");
  else worker_ = std::make_unique<Worker>(Multi(multi_));
}

NetService::~NetService() {
  worker_.reset();  // stops and joins the thread; every handle is out of the multi handle then
  for (auto& r : active_) {
    ReleaseHandle(*r);
    r->onComplete = nullptr;
    r->done_ = true;
    r->result_ = WebResult::Aborted;
    r->error = "network service stopped";
    r->text.clear();
    r->service_ = nullptr;
  }
  // Finished requests keep their result; their callbacks no longer run.
  for (auto& r : finished_) {
    r->onComplete = nullptr;
    r->service_ = nullptr;
  }
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

int NetService::liveHandles() { return g_liveHandles.load(); }

size_t NetService::WriteBody(char* data, size_t size, size_t count, void* user) {
  // On the transfer thread: only the request's transfer fields are touched.
  auto& r = *static_cast<WebRequest*>(user);
  const size_t n = size * count;
  if (r.received_.size() + n > r.maxBytes_) {
    r.tooLarge_ = true;
    return 0;  // makes libcurl stop the transfer with a write error
  }
  r.received_.append(data, n);
  return n;
}

void* NetService::CreateHandle(WebRequest& r) {
  CURL* h = curl_easy_init();
  if (!h) return nullptr;
  ++g_liveHandles;
  r.errorBuffer_.assign(CURL_ERROR_SIZE, '\0');
  curl_easy_setopt(h, CURLOPT_URL, r.url_.c_str());
  curl_easy_setopt(h, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, r.errorBuffer_.data());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Millis(settings_.connectTimeout));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Millis(settings_.totalTimeout));
  // Verification is not configurable: an unchecked peer would accept any answer.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (useCaFile_) {
    // The extra file next to the system directory, which stays in use.
    curl_easy_setopt(h, CURLOPT_CAINFO, settings_.trustedCaFile.c_str());
  } else if (!systemCaDir_.empty()) {
    // Parsing the whole system bundle takes tens of milliseconds, inside whichever Poll() opens
    // the connection, for every new connection. The directory form of the same store is read
    // lazily, one issuer at a time, so no frame pays for the whole store.
    curl_easy_setopt(h, CURLOPT_CAINFO, nullptr);
  }
  // Only web requests; a redirect may not leave TLS or reach other protocols.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxResponseBytes));
  curl_easy_setopt(h, CURLOPT_USERAGENT, "GameBox");
  if (r.post_) {
    std::string body;
    for (const auto& [name, value] : r.form_) {
      char* n = curl_easy_escape(h, name.data(), static_cast<int>(name.size()));
      char* v = curl_easy_escape(h, value.data(), static_cast<int>(value.size()));
      if (!body.empty()) body += '&';
      body += n ? n : "";
      body += '=';
      body += v ? v : "";
      curl_free(n);
      curl_free(v);
    }
    r.postBody_ = std::move(body);
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody_.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.postBody_.c_str());
  }
  return h;
}

void NetService::Start(std::shared_ptr<WebRequest> request) {
  if (!request) {
    Debug::LogError("NetService: Start called without a request");
    return;
  }
  WebRequest& r = *request;
  if (r.started_ || r.done_) {
    Debug::LogError("NetService: request for \"" + r.url_ + "\" was already started or has ended");
    return;
  }
  r.started_ = true;
  r.service_ = this;
  r.maxBytes_ = settings_.maxResponseBytes;

  auto failNow = [&](WebResult result, std::string error) {
    r.done_ = true;
    r.result_ = result;
    r.error = std::move(error);
    finished_.push_back(std::move(request));
  };
  if (std::string err = CheckUrl(r.url_); !err.empty()) return failNow(WebResult::InvalidUrl, std::move(err));
  if (!worker_) return failNow(WebResult::Failed, "network service unavailable");
  CURL* h = Easy(CreateHandle(r));
  if (!h) return failNow(WebResult::Failed, "could not create a transfer");
  r.handle_ = h;
  worker_->Add(h);
  active_.push_back(std::move(request));
}

// The handle is out of the multi handle (ended, taken out, or the worker has stopped).
void NetService::ReleaseHandle(WebRequest& r) {
  if (!r.handle_) return;
  curl_easy_cleanup(Easy(r.handle_));
  r.handle_ = nullptr;
  --g_liveHandles;
}

void NetService::Complete(WebRequest& r, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(Easy(r.handle_), CURLINFO_RESPONSE_CODE, &status);
  r.responseCode = status;
  r.result_ = Classify(code);
  if (r.tooLarge_ || r.result_ == WebResult::TooLarge) {
    r.result_ = WebResult::TooLarge;
    r.error = "response larger than " + std::to_string(settings_.maxResponseBytes) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = r.errorBuffer_.empty() || r.errorBuffer_[0] == '\0' ? curl_easy_strerror(code)
                                                                   : r.errorBuffer_.data();
  } else if (status >= 400) {
    r.result_ = WebResult::HttpError;
    r.error = "HTTP " + std::to_string(status);
  }
  r.text = std::move(r.received_);
  r.received_.clear();
  // A transfer that broke off leaves no trustworthy body; an HTTP error keeps the server's text.
  if (r.result_ != WebResult::Success && r.result_ != WebResult::HttpError) r.text.clear();
  ReleaseHandle(r);
  r.done_ = true;
}

void NetService::Poll() {
  if (!active_.empty() && worker_) {
    for (auto& ended : worker_->Collect()) {
      auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r->handle_ == ended.handle; });
      if (it == active_.end()) continue;
      std::shared_ptr<WebRequest> r = std::move(*it);
      active_.erase(it);
      if (!ended.addError.empty()) {
        ReleaseHandle(*r);
        r->done_ = true;
        r->result_ = WebResult::Failed;
        r->error = std::move(ended.addError);
      } else {
        Complete(*r, ended.code);
      }
      finished_.push_back(std::move(r));
    }
  }
  if (finished_.empty()) return;

  // Callbacks may start or abort requests, so deliver from a list of our own.
  std::vector<std::shared_ptr<WebRequest>> done;
  done.swap(finished_);
  std::exception_ptr firstError;
  for (auto& r : done) {
    r->service_ = nullptr;
    auto callback = std::move(r->onComplete);
    r->onComplete = nullptr;
    if (!callback) continue;
    try {
      callback(*r);
    } catch (...) {
      Debug::LogError("NetService: completion callback for \"" + r->url_ + "\" threw");
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

void NetService::Cancel(WebRequest& r) {
  // Keep the request alive until this function is done with it.
  std::shared_ptr<WebRequest> keep;
  auto take = [&](std::vector<std::shared_ptr<WebRequest>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &r; });
    if (it == list.end()) return;
    keep = std::move(*it);
    list.erase(it);
  };
  take(active_);
  take(finished_);
  if (r.handle_) {
    if (worker_) worker_->Remove(Easy(r.handle_));
    ReleaseHandle(r);
  }
  r.service_ = nullptr;
  if (!r.done_) {
    r.done_ = true;
    r.result_ = WebResult::Aborted;
    r.error = "aborted";
    r.text.clear();
  }
}

}  // namespace engine
