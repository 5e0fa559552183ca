#include "engine/core/JsonLimits.h"

namespace engine {
namespace {

// Thrown from the parser's callback to stop at the first container that is nested too deep.
struct TooDeep {};

}  // namespace

bool ParseJsonBounded(const std::string& text, int maxDepth, nlohmann::json& out, std::string& error) {
  // The callback sees each container as it opens, with the number of containers around it.
  auto limit = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start ||
         event == nlohmann::json::parse_event_t::array_start) &&
        depth >= maxDepth)
      throw TooDeep{};
    return true;
  };
  try {
    nlohmann::json parsed = nlohmann::json::parse(text, limit, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
      error = "not valid JSON";
      return false;
    }
    out = std::move(parsed);
    return true;
  } catch (const TooDeep&) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return false;
  }
}

namespace {

// Where to cut `text` to keep at most `limit` bytes without ending inside a UTF-8 character.
std::size_t CutPoint(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

std::string Counted(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string Quoted(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string TextExcerpt(const std::string& text, std::size_t limit) {
  const std::size_t cut = CutPoint(text, limit);
  if (cut == text.size()) return text;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string JsonExcerpt(const nlohmann::json& v, std::size_t limit) {
  using T = nlohmann::json::value_t;
  switch (v.type()) {
    case T::null: return "null";
    case T::boolean: return std::string("a boolean ") + (v.get<bool>() ? "true" : "false");
    case T::number_integer:
    case T::number_unsigned:
    case T::number_float: return "a number " + v.dump();
    case T::string: {
      const auto& s = v.get_ref<const std::string&>();
      const std::size_t cut = CutPoint(s, limit);
      if (cut == s.size()) return "a string " + Quoted(s);
      return "a string " + Quoted(s.substr(0, cut)) + "... (" + std::to_string(s.size()) + " bytes)";
    }
    case T::array: return "an array of " + Counted(v.size(), "element");
    case T::object: return "an object of " + Counted(v.size(), "member");
    case T::binary: return "binary data of " + std::to_string(v.get_binary().size()) + " bytes";
    case T::discarded: return "a discarded value";
  }
  return "a value";
}

}  // namespace engine
