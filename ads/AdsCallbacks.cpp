// The host's answers to the ad manager's requests, and analytics events.
//
// Each answer names the request's placement; the handler runs the continuation the request left
// under that number. A payload that cannot be read ends the handler with a logged error before
// any continuation runs. Continuations are copied out of their map before they run, because a
// continuation may make a new request that replaces its own entry.
#include <cstddef>
#include <memory>

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"
#include "engine/host/AdPayload.h"
#include "engine/host/HostActivity.h"

using engine::Debug;

namespace {

// The payload comes from outside; the log keeps a bounded part of it, cut between characters.
constexpr std::size_t kMaxLoggedPayload = 1024;

std::string Bounded(const std::string& text) {
  if (text.size() <= kMaxLoggedPayload) return text;
  std::size_t cut = kMaxLoggedPayload;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

void LogReceived(const char* handler, const std::string& obj) {
  Debug::Log(std::string("KX ") + handler + ":" + Bounded(obj));
}

}  // namespace

bool AdsMgr::Decode(const char* handler, const std::string& obj, CallBackJson& out,
                    std::int32_t& param) {
  engine::AdPayload payload;
  std::string error;
  if (!engine::ParseAdPayload(obj, payload, error)) {
    Debug::LogError(std::string("KX ") + handler + ": " + Bounded(error));
    return false;
  }
  out.type = payload.type;
  out.param = std::to_string(payload.param);
  out.msg = payload.msg;
  param = payload.param;
  return true;
}

void AdsMgr::onAdReady(const std::string& obj) {
  LogReceived("onAdReady", obj);
  CallBackJson cb;
  std::int32_t param = 0;
  Decode("onAdReady", obj, cb, param);
}

void AdsMgr::onAdShow(const std::string& obj) {
  LogReceived("onAdShow", obj);
  CallBackJson cb;
  std::int32_t param = 0;
  if (!Decode("onAdShow", obj, cb, param)) return;
  auto it = onAdShowDic.find(param);
  if (it == onAdShowDic.end() || !it->second) return;
  Action run = it->second;
  run();
}

void AdsMgr::onAdClick(const std::string& obj) { LogReceived("onAdClick", obj); }

void AdsMgr::onAdClose(const std::string& obj) {
  LogReceived("onAdClose", obj);
  CallBackJson cb;
  std::int32_t param = 0;
  if (!Decode("onAdClose", obj, cb, param)) return;
  auto it = onAdCloseDic.find(param);
  if (it == onAdCloseDic.end() || !it->second) return;
  // The entry is emptied before the continuation runs: it runs once per request, and a new
  // request it makes on the same placement keeps the entry it stores.
  Action run = std::move(it->second);
  it->second = nullptr;
  run();
}

void AdsMgr::onAdFailed(const std::string& obj) {
  LogReceived("onAdFailed", obj);
  CallBackJson cb;
  std::int32_t param = 0;
  if (!Decode("onAdFailed", obj, cb, param)) return;
  // A failed video pays nothing and leaves the gate to its timer.
  if (cb.param == std::to_string(m_RewardVideoAdParam)) ShowToast("暂无广告资源");
  // The interstitial's continuation, so that the game goes on when no ad could be shown. The
  // entry stays until the next request on the placement replaces it.
  auto it = onAdFailedDic.find(param);
  if (it == onAdFailedDic.end() || !it->second) return;
  Action run = it->second;
  run();
}

void AdsMgr::onAdComplete(const std::string& obj) {
  LogReceived("onAdComplete", obj);
  CallBackJson cb;
  std::int32_t param = 0;
  if (!Decode("onAdComplete", obj, cb, param)) return;
  Debug::Log("KX :" + cb.type);
  Debug::Log("KX :" + cb.param);
  Debug::Log("KX :" + Bounded(cb.msg));
  Debug::LogError("===>>>" + cb.param);
  auto it = onAdCompleteDic.find(param);
  if (it == onAdCompleteDic.end()) return;
  Debug::LogError("===>>>1");
  // The entry stays: a repeated completion pays again until the next request replaces it.
  Action run = it->second;
  Debug::LogError("===>>>2");
  if (!run) return;
  run();
  Debug::LogError("===>>>3");
}

void AdsMgr::ReportTalkingDataEvent(TDDataType type, const std::string& desc) {
  for (const TDDataItem& item : tdDataItems) {
    if (item.type != type) continue;
    if (HasHost()) ao->CallEvent("tdEvent", item.evtId, desc);
    return;
  }
}

void AdsMgr::ReportTalkingDataEvent(TDDataType type) { ReportTalkingDataEvent(type, "1:1"); }

AdsMgr::Action AdsMgr::OwnedBy(engine::Object* owner, Action action) {
  if (!owner || !action) return action;
  return [life = std::weak_ptr<char>(owner->lifeToken()), action = std::move(action)] {
    if (!life.expired()) action();
  };
}
