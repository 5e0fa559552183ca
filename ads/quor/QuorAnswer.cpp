/*
 * Decodes an answer's JSON text and maps its message name and kind code to an event; neither
 * function keeps state, so equal input gives equal results.
 */
#include "ads/quor/QuorAnswer.h"

#include "engine/host/AdPayload.h"

namespace quor {

bool ReadCallBackInfo(const std::string& payload, CallBackInfo& out, std::string& error) {
  engine::AdPayload read;
  if (!engine::ParseAdPayload(payload, read, error)) return false;
  out = CallBackInfo{read.type, std::to_string(read.param), read.msg};
  return true;
}

AnswerEvent EventOf(const std::string& method, const std::string& type) {
  if (method == "onAdClose" || method == "onAdFailed") {
    if (type == "60") return AnswerEvent::NativeBannerClose;
    if (type == "80") return AnswerEvent::NativePatchClose;
    if (type == "120") return AnswerEvent::NativeInterstitialClose;
    if (type == "30") return AnswerEvent::InterstitialClose;
    // Closing a rewarded video raises nothing: "140" counts only when it fails, or when it
    // completes, below.
    if (type == "140" && method == "onAdFailed") return AnswerEvent::RewardFailed;
    return AnswerEvent::None;
  }
  if (method == "onAdComplete" && type == "140") return AnswerEvent::RewardComplete;
  return AnswerEvent::None;
}

}  // namespace quor
