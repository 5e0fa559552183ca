/*
 * Holds the logic the ad managers share: claiming the receiver name, decoding answers and running
 * the continuations stored for them. An answer is logged in bounded form and decoded by Received,
 * and its placement number then selects an entry in the caller's map. The functions keep no state
 * of their own; maps, host and toast are passed in by the manager. Handlers that decode return the
 * placement even when no continuation is stored, so a manager can still react to it.
 */
#include "ads/ManagerCore.h"

#include <cstddef>
#include <cstring>

#include "engine/content/Reflect.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/AdPayload.h"
#include "engine/host/HostActivity.h"

using engine::Debug;

namespace ads {
namespace {

// The payload comes from outside; the log keeps a bounded part of it, cut between characters.
constexpr std::size_t kMaxLoggedPayload = 1024;

// The managers that take the host's ad answers for the whole game. Other components may share the
// name (the Volley channel bridge answers its own id messages beside AdsMgr) and are not counted.
constexpr const char* kManagerKinds[] = {"AdsMgr", "AdsMgr1", "open.AdsMgr", "QuorBridge"};

// The ad manager kind of a component, or null.
const char* ManagerKind(const engine::Component* c) {
  // A component whose type is not in the registry counts as no manager. The result points into the
  // constant table above, so it stays valid after the component is gone.
  const engine::TypeInfo* info = engine::Registry::Get().Of(c);
  if (!info) return nullptr;
  for (const char* kind : kManagerKinds)
    if (info->name == kind) return kind;
  return nullptr;
}

// The kind of another live ad manager that answers to the receiver name, or null.
const char* OtherReceiver(const engine::GameObject* self) {
  for (engine::Scene* scene : engine::Engine::Current().loadedScenes())
    for (auto& go : scene->objects()) {
      // An object already marked for destruction is skipped, so a manager on its way out does not
      // block its successor.
      if (go.get() == self || go->name != kReceiverName || go->destroyRequested()) continue;
      for (auto& c : go->components())
        if (const char* kind = ManagerKind(c.get())) return kind;
    }
  return nullptr;
}

}  // namespace

bool TakeReceiverName(engine::Component& self, const char* kind, bool sameKindLive, bool immediate) {
  engine::GameObject* go = self.gameObject();
  // The scan is skipped when a manager of the same kind lives; other then stays null, which is
  // what keeps that case out of the log.
  const char* other = sameKindLive ? nullptr : OtherReceiver(go);
  if (sameKindLive || other) {
    if (other)
      Debug::LogWarning(std::string("KX ") + kind + ": \"" + kReceiverName + "\" is already " + other +
                        "; this " + kind + " removes itself");
    // With immediate set, go and the component on it are destroyed before this returns, so a
    // caller that gets false must not touch its members again.
    if (immediate) engine::Object::DestroyImmediate(go);
    else engine::Object::Destroy(go);
    return false;
  }
  go->name = kReceiverName;
  engine::Object::DontDestroyOnLoad(go);
  return true;
}

std::string Bounded(const std::string& text) {
  if (text.size() <= kMaxLoggedPayload) return text;
  // text[cut] is the first byte to be dropped. While it is a UTF-8 continuation byte (10xxxxxx)
  // the cut moves back to the character's lead byte. With a three-byte character at bytes 1022 to
  // 1024, the cut goes from 1024 to 1022 and the whole character is left out. The suffix, such as
  // "... (1500 bytes)", comes on top of the limit.
  std::size_t cut = kMaxLoggedPayload;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool DecodeAnswer(const char* handler, const std::string& obj, CallBackJson& out, std::int32_t& param) {
  engine::AdPayload payload;
  std::string error;
  // On failure out and param keep the values they had, so callers have to test the result before
  // using either.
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

namespace {

// Logs the payload and decodes it.
std::optional<std::int32_t> Received(const char* handler, const std::string& obj, CallBackJson& out) {
  Debug::Log(std::string("KX ") + handler + ":" + Bounded(obj));
  std::int32_t param = 0;
  if (!DecodeAnswer(handler, obj, out, param)) return std::nullopt;
  return param;
}

// Runs the continuation kept under `param`, leaving it armed. A copy runs: the continuation may
// make a new request that replaces its own entry.
void RunKept(const Callbacks& map, std::int32_t param) {
  auto it = map.find(param);
  // find is used rather than operator[], which would insert an empty entry for an unknown
  // placement.
  if (it == map.end() || !it->second) return;
  Action run = it->second;
  run();
}

}  // namespace

std::optional<std::int32_t> AnswerReady(const std::string& obj) {
  CallBackJson cb;
  return Received("onAdReady", obj, cb);
}

std::optional<std::int32_t> AnswerShow(const std::string& obj, const Callbacks& shows) {
  CallBackJson cb;
  auto param = Received("onAdShow", obj, cb);
  if (param) RunKept(shows, *param);
  return param;
}

void AnswerClick(const std::string& obj) { Debug::Log(std::string("KX onAdClick:") + Bounded(obj)); }

std::optional<std::int32_t> AnswerClose(const std::string& obj, Callbacks& closes) {
  CallBackJson cb;
  auto param = Received("onAdClose", obj, cb);
  if (!param) return param;
  auto it = closes.find(*param);
  if (it == closes.end() || !it->second) return param;
  // After a move a std::function is only in an unspecified valid state, so the entry is set to
  // null explicitly; a repeated close then finds it empty and stops above.
  Action run = std::move(it->second);
  it->second = nullptr;
  run();
  return param;
}

std::optional<std::int32_t> AnswerFailed(const std::string& obj, const Callbacks& failures,
                                         std::int32_t rewardParam,
                                         const std::function<void(const std::string&)>& toast) {
  CallBackJson cb;
  auto param = Received("onAdFailed", obj, cb);
  if (!param) return param;
  // Comparing text is enough because cb.param was rebuilt from the parsed number: a payload with
  // "0101" yields "101" and matches a reward placement of 101. The toast comes before the
  // continuation.
  if (cb.param == std::to_string(rewardParam) && toast) toast("暂无广告资源");
  RunKept(failures, *param);
  return param;
}

std::optional<std::int32_t> AnswerComplete(const std::string& obj, const Callbacks& completions) {
  CallBackJson cb;
  auto param = Received("onAdComplete", obj, cb);
  if (!param) return param;
  Debug::Log("KX :" + cb.type);
  Debug::Log("KX :" + cb.param);
  Debug::Log("KX :" + Bounded(cb.msg));
  Debug::LogError("===>>>" + cb.param);
  // The numbered entries show how far a reward got: 1 means an entry was found, 2 that it was
  // copied, even if empty, and 3 that the continuation ran and returned. The copy keeps the
  // running function alive if it makes a request that replaces its own entry.
  auto it = completions.find(*param);
  if (it == completions.end()) return param;
  Debug::LogError("===>>>1");
  Action run = it->second;
  Debug::LogError("===>>>2");
  if (!run) return param;
  run();
  Debug::LogError("===>>>3");
  return param;
}

void ReportTalkingData(const std::vector<TDDataItem>& items, TDDataType type, const std::string& desc,
                       engine::HostActivity* host) {
  for (const TDDataItem& item : items) {
    if (item.type != type) continue;
    if (host) host->CallEvent("tdEvent", item.evtId, desc);
    // Stops at the first match even without a host, so later items with the same number are never
    // sent.
    return;
  }
}

void RequestOnHost(engine::HostActivity* host, const std::string& typeName, const char* method, int param) {
  // Logged before the checks, so a request leaves its trace even when no call follows.
  Debug::LogError("OnAdRequest------Type: " + typeName + " Param: " + std::to_string(param));
  if (!host || !method) return;
  if (std::strcmp(method, "showSplashAd") == 0) host->Call(method);
  else host->CallInt(method, param);
}

}  // namespace ads
