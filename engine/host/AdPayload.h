#pragma once
// The payload of the host's ad answers ("onAdShow", "onAdClose", "onAdFailed", "onAdComplete",
// ...): a JSON object whose members "type", "param" and "msg" are strings. "param" carries the
// placement number of the request as decimal text, "type" the host's ad kind code, "msg" free
// text for the log.
#include <cstdint>
#include <string>

namespace engine {

struct AdPayload {
  std::string type;
  std::int32_t param = 0;
  std::string msg;

  bool operator==(const AdPayload&) const = default;
};

// Reads a payload. Fails (returns false and sets error; out is left unchanged) when the text is
// not a JSON object, when "param" is missing, not a string, or not a decimal 32-bit integer, or
// when "type" or "msg" is present but not a string. A missing "type" or "msg" reads as "".
// Members other than these three are ignored. Never throws; safe for any input.
bool ParseAdPayload(const std::string& payload, AdPayload& out, std::string& error);

// Writes a payload with string members, the way the host sends it.
std::string MakeAdPayload(const std::string& type, std::int32_t param, const std::string& msg);

// Reads a whole string as a decimal 32-bit integer: an optional '-' then digits, nothing else
// (no spaces, no '+', no fraction), within the range of int32.
bool ParseDecimalInt32(const std::string& text, std::int32_t& out);

}  // namespace engine
