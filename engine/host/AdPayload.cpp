#include "engine/host/AdPayload.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace engine {

bool ParseDecimalInt32(const std::string& text, std::int32_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a leading '-' but no '+' and no spaces, which is exactly the form wanted.
  if (first == last || (*first == '-' && last - first == 1)) return false;
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value, 10);
  if (ec != std::errc() || ptr != last) return false;
  out = value;
  return true;
}

bool ParseAdPayload(const std::string& payload, AdPayload& out, std::string& error) {
  nlohmann::json doc;
  std::string why;
  if (!ParseJsonBounded(payload, kOutsideJsonDepth, doc, why)) {
    error = "payload is not JSON (" + why + ")";
    return false;
  }
  if (!doc.is_object()) {
    error = "payload is not a JSON object";
    return false;
  }

  AdPayload result;
  // "type" and "msg" are optional, but when present they must be strings.
  auto readString = [&](const char* member, std::string& into) {
    auto it = doc.find(member);
    if (it == doc.end()) return true;
    if (!it->is_string()) {
      error = std::string("payload member \"") + member + "\" is not a string";
      return false;
    }
    into = it->get<std::string>();
    return true;
  };
  if (!readString("type", result.type) || !readString("msg", result.msg)) return false;

  auto param = doc.find("param");
  if (param == doc.end()) {
    error = "payload has no \"param\"";
    return false;
  }
  if (!param->is_string()) {
    error = "payload member \"param\" is not a string";
    return false;
  }
  const std::string& text = param->get_ref<const std::string&>();
  if (!ParseDecimalInt32(text, result.param)) {
    // Quote a bounded part only: the text came from outside.
    error = "payload member \"param\" is not a decimal 32-bit integer: \"" + text.substr(0, 40) +
            (text.size() > 40 ? "...\"" : "\"");
    return false;
  }
  out = std::move(result);
  return true;
}

std::string MakeAdPayload(const std::string& type, std::int32_t param, const std::string& msg) {
  nlohmann::json doc = {{"type", type}, {"param", std::to_string(param)}, {"msg", msg}};
  // Replace invalid UTF-8 rather than throw: msg may carry text that came from anywhere.
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
