#pragma once
// Reading JSON that this program did not write itself: nesting is bounded, so that a hostile or
// damaged document cannot exhaust the stack of code that walks the value later, and what a log
// line says about a bad value is its kind and a short excerpt, never the whole value.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Answers from the network, host payloads, store values, settings and input script lines.
constexpr int kOutsideJsonDepth = 64;
// Authored content (scenes, templates, animations, data records): deeper, since object trees
// are nested as children, but still far from what would exhaust a stack.
constexpr int kContentJsonDepth = 512;

// Parses `text` with at most `maxDepth` arrays and objects inside each other (the outermost one
// counts as 1). Returns false with `error` set (a short reason, never the text itself) when the
// text is not JSON or is nested deeper.
bool ParseJsonBounded(const std::string& text, int maxDepth, nlohmann::json& out, std::string& error);

// What a log line may say about a value: "a number 12", "a string \"abc...\" (300 bytes)",
// "an array of 3 elements", "an object of 2 members". Never walks into a nested value.
std::string JsonExcerpt(const nlohmann::json& v, std::size_t limit = 40);

// At most `limit` bytes of `text`, cut on a character boundary, with the full size named when
// something was cut.
std::string TextExcerpt(const std::string& text, std::size_t limit);

}  // namespace engine
