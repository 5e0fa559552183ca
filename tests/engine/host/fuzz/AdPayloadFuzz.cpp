// libFuzzer target: any bytes as a host payload. ParseAdPayload must never crash or throw, must
// leave its output alone on failure, and whatever it accepts must survive MakeAdPayload and a
// second parse unchanged. The publisher kit's bridge reads payloads through the same parser: it
// must agree with it, and no answer kind may crash its dispatch.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ads/quor/QuorAnswer.h"
#include "engine/host/AdPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string payload(reinterpret_cast<const char*>(data), size);
  engine::AdPayload out{"unchanged", 12345, "unchanged"};
  std::string error;
  CallBackInfo info{"unchanged", "unchanged", "unchanged"};
  std::string infoError;
  const bool kitRead = quor::ReadCallBackInfo(payload, info, infoError);
  if (!engine::ParseAdPayload(payload, out, error)) {
    if (error.empty() || !(out == engine::AdPayload{"unchanged", 12345, "unchanged"})) std::abort();
    if (kitRead || infoError.empty() || info.type != "unchanged" || info.param != "unchanged") std::abort();
    return 0;
  }
  if (!kitRead || info.type != out.type || info.param != std::to_string(out.param) || info.msg != out.msg) std::abort();
  for (const char* method : {"onAdReady", "onAdShow", "onAdClick", "onAdClose", "onAdFailed", "onAdComplete"})
    (void)quor::EventOf(method, info.type);
  engine::AdPayload again;
  if (!engine::ParseAdPayload(engine::MakeAdPayload(out.type, out.param, out.msg), again, error) ||
      !(again == out))
    std::abort();
  return 0;
}
