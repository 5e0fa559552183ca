#pragma once
// What the ad managers share: AdsMgr (the one every game calls) and the two channel variants
// AdsMgr1 and open::AdsMgr read the host's answers the same way, keep their continuations in
// the same kind of map, send analytics the same way and hold the one object name the host's
// answers are addressed to.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"

namespace engine {
class Component;
class HostActivity;
}  // namespace engine

namespace ads {

// A completion or close continuation; may be empty.
using Action = std::function<void()>;
// Continuations waiting for the host's answers, one per placement.
using Callbacks = std::map<std::int32_t, Action>;

// The host's answer payload. "param" is the request's placement number as decimal text; it is
// kept here in its canonical form (no leading zeros), so "0101" and "101" name the same placement
// everywhere.
struct CallBackJson {
  std::string type;
  std::string param;
  std::string msg;
};

// The authored number of an analytics event; the numbers carry no names in code.
enum class TDDataType : std::int32_t {};

// One authored analytics event: its number and the id the analytics service knows it by.
struct TDDataItem {
  TDDataType type{};
  std::string evtId;
  static void Reflect(engine::Reflector<TDDataItem>& r) {
    r.Field("type", &TDDataItem::type);
    r.Field("evtId", &TDDataItem::evtId);
  }
};

// The object name the host's answers are addressed to.
inline constexpr const char* kReceiverName = "SDKManager";

// Gives `self`'s object the receiver name and keeps it across scene loads, unless another ad
// manager (AdsMgr, AdsMgr1, open::AdsMgr, QuorBridge) already answers to that name: the engine
// delivers a message to the first object of a name only, so a second receiver would take some
// answers and leave its requests unanswered. Other objects of that name (the Volley channel
// bridge, which answers its own messages beside AdsMgr) do not count.
// `sameKindLive` is true when a manager of self's own kind already lives (its static instance);
// that copy, which every level scene carrying the manager's template brings, goes quietly, while
// a manager refused because a manager of another kind holds the name says so in the log. A refused
// manager's object is destroyed (at once, or at the end of the frame when not `immediate`) and
// false is returned.
bool TakeReceiverName(engine::Component& self, const char* kind, bool sameKindLive, bool immediate = true);

// The handlers of the host's answers, one per message. Each logs the payload after the tag
// "KX <handler>:" (bounded), decodes it and returns its placement, or nothing when the payload is
// unusable (not a JSON object of string members, or a "param" that is not a decimal 32-bit
// integer): that is logged as an error and no continuation runs.
// "onAdReady": decode only.
std::optional<std::int32_t> AnswerReady(const std::string& obj);
// "onAdShow": runs the show continuation of the placement, which stays armed.
std::optional<std::int32_t> AnswerShow(const std::string& obj, const Callbacks& shows);
// "onAdClick": logged, not decoded.
void AnswerClick(const std::string& obj);
// "onAdClose": runs the close continuation at most once per request. The entry is emptied before
// it runs, so a new request it makes on the same placement keeps the entry it stores.
std::optional<std::int32_t> AnswerClose(const std::string& obj, Callbacks& closes);
// "onAdFailed": `toast("暂无广告资源")` when the placement is the reward's (a failed video pays
// nothing), then the failure continuation of the placement, which stays armed.
std::optional<std::int32_t> AnswerFailed(const std::string& obj, const Callbacks& failures,
                                         std::int32_t rewardParam,
                                         const std::function<void(const std::string&)>& toast);
// "onAdComplete": its logs, then the reward kept under the placement, which stays armed so that a
// repeated completion pays again until the next request replaces it.
std::optional<std::int32_t> AnswerComplete(const std::string& obj, const Callbacks& completions);

// Decodes a payload for `handler`, logging the error when it is unusable.
bool DecodeAnswer(const char* handler, const std::string& obj, CallBackJson& out, std::int32_t& param);
// The text bounded for the log (payloads come from outside).
std::string Bounded(const std::string& text);

// Sends the first authored event of `type` to the host's "tdEvent" (nothing when none matches or
// there is no host).
void ReportTalkingData(const std::vector<TDDataItem>& items, TDDataType type, const std::string& desc,
                       engine::HostActivity* host);

// The raw request: logs "OnAdRequest------Type: <name> Param: <param>" as an error-level entry,
// then calls `method` on the host with the placement (without argument for the splash ad). No call
// without a host or without a method.
void RequestOnHost(engine::HostActivity* host, const std::string& typeName, const char* method, int param);

}  // namespace ads
