#pragma once
// How the kit's bridge reads the host's answers, apart from the engine so that it can be tested as
// a table and fuzzed: the payload is decoded into a CallBackInfo, and the message name with the
// answer's kind code ("type") says which of the bridge's events it raises.
#include <string>

// The host's answer as the kit reads it: the kind code, the placement number as text, free text.
struct CallBackInfo {
  std::string type;
  std::string param;
  std::string msg;
};

namespace quor {

// What an answer does in the bridge.
enum class AnswerEvent {
  None,                     // nothing (onAdReady, onAdShow, onAdClick, or a kind not listed)
  NativeBannerClose,        // onAdClose/onAdFailed "60"
  NativePatchClose,         // onAdClose/onAdFailed "80"
  NativeInterstitialClose,  // onAdClose/onAdFailed "120"
  InterstitialClose,        // onAdClose/onAdFailed "30"
  RewardFailed,             // onAdFailed "140": the failure toast, once per request
  RewardComplete,           // onAdComplete "140"
};

// Reads the payload: a JSON object whose "type", "param" and "msg" are strings, "param" a decimal
// 32-bit placement number (written back in canonical form). False with `error` otherwise; `out` is
// then left unchanged. Never throws.
bool ReadCallBackInfo(const std::string& payload, CallBackInfo& out, std::string& error);

// The event of message `method` with kind code `type`.
AnswerEvent EventOf(const std::string& method, const std::string& type);

}  // namespace quor
