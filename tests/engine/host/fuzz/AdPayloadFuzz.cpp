// libFuzzer target: any bytes as a host payload. ParseAdPayload must never crash or throw, must
// leave its output alone on failure, and whatever it accepts must survive MakeAdPayload and a
// second parse unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/host/AdPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string payload(reinterpret_cast<const char*>(data), size);
  engine::AdPayload out{"unchanged", 12345, "unchanged"};
  std::string error;
  if (!engine::ParseAdPayload(payload, out, error)) {
    if (error.empty() || !(out == engine::AdPayload{"unchanged", 12345, "unchanged"})) std::abort();
    return 0;
  }
  engine::AdPayload again;
  if (!engine::ParseAdPayload(engine::MakeAdPayload(out.type, out.param, out.msg), again, error) ||
      !(again == out))
    std::abort();
  return 0;
}
