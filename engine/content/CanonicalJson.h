#pragma once
// The one text form of content JSON files, so that a regenerated level makes a readable diff:
//   - two spaces of indent, one member or element a line;
//   - a list or object holding only numbers, strings, booleans, nulls and such lists (a position,
//     a colour, a reference, a row of points) stays on one line while it fits in 100 columns;
//   - object keys in the order of the value given (content files give the order of their schema:
//     an object's members, a component's reflected fields), or, for plain JSON, a fixed order:
//     "number", "name", "type", "prefab", "enabled", "tag", "layer", "active", "transform", "rect",
//     "target", "component", "method", then the others in alphabetical order, and "components"
//     and "children" last;
//   - text as UTF-8 (Chinese and emoji unescaped), a newline at the end.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

std::string PrintCanonicalJson(const nlohmann::ordered_json& j);
std::string PrintCanonicalJson(const nlohmann::json& j);
// Plain JSON with its object keys in the fixed order above.
nlohmann::ordered_json RankOrdered(const nlohmann::json& j);

}  // namespace engine
