/*
 * Turns JSON into text with one fixed layout. Plain JSON first goes through RankOrdered, which
 * rebuilds it with sorted keys at every level; ordered JSON skips that step and keeps the key
 * order it came with. Print then walks the value recursively, asking Flat and OneLine for a
 * one-line form and splitting the container over several lines when there is none or it is too
 * long.
 */
#include "engine/content/CanonicalJson.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace engine {
namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

constexpr size_t kWidth = 100;
constexpr std::array<std::string_view, 13> kFirst = {"number", "name",  "type",      "prefab", "enabled", "tag",   "layer",
                                                      "active", "transform", "rect", "target", "component", "method"};
constexpr std::array<std::string_view, 2> kLast = {"components", "children"};

// Listed keys rank by position, from 0 for "number" to 12 for "method"; "components" and
// "children" get 1000 and 1001, and the rest share 500 between them.
int Rank(const std::string& k) {
  for (size_t i = 0; i < kFirst.size(); ++i)
    if (k == kFirst[i]) return (int)i;
  for (size_t i = 0; i < kLast.size(); ++i)
    if (k == kLast[i]) return 1000 + (int)i;
  return 500;
}

std::vector<std::string> OrderedKeys(const json& o) {
  std::vector<std::string> keys;
  keys.reserve(o.size());
  for (auto& [k, v] : o.items()) keys.push_back(k);
  std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    int ra = Rank(a), rb = Rank(b);
    return ra != rb ? ra < rb : a < b;
  });
  return keys;
}

std::string Scalar(const ojson& v) {
  // One spelling of a floating zero, whatever its sign.
  if (v.is_number_float() && v.get<double>() == 0) return "0.0";
  // Invalid UTF-8 is written as the replacement character; the default handler would throw.
  return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Whether a value may share one line: scalars, and containers of scalars and lists of scalars.
bool Flat(const ojson& v, bool inner = false) {
  // [[1, 2], [3, 4]] and {"a": [1, 2]} are flat; [{"a": 1}] is not, since an object inside another
  // container forces a split.
  if (v.is_array()) {
    for (auto& x : v)
      if (!(x.is_primitive() || (x.is_array() && Flat(x, true)))) return false;
    return true;
  }
  if (v.is_object()) {
    if (inner) return false;
    for (auto& [k, x] : v.items())
      if (!(x.is_primitive() || (x.is_array() && Flat(x, true)))) return false;
    return true;
  }
  return true;
}

void OneLine(const ojson& v, std::string& out) {
  if (v.is_array()) {
    out += '[';
    bool first = true;
    for (auto& x : v) {
      if (!first) out += ", ";
      first = false;
      OneLine(x, out);
    }
    out += ']';
  } else if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto& [k, x] : v.items()) {
      if (!first) out += ", ";
      first = false;
      out += json(k).dump(-1, ' ', false, json::error_handler_t::replace);
      out += ": ";
      OneLine(x, out);
    }
    out += '}';
  } else {
    out += Scalar(v);
  }
}

// `indent` is where the closing bracket goes; `used` is what the line already holds. For a
// top-level member "pos", that is 2 of padding plus 7 of key and colon, leaving 91 for a one-line
// value.
void Print(const ojson& v, size_t indent, size_t used, std::string& out) {
  if (v.is_primitive()) {
    out += Scalar(v);
    return;
  }
  if (v.empty()) {
    out += v.is_array() ? "[]" : "{}";
    return;
  }
  if (Flat(v)) {
    std::string line;
    OneLine(v, line);
    if (used + line.size() <= kWidth) {
      out += line;
      return;
    }
  }
  const std::string pad(indent + 2, ' ');
  if (v.is_array()) {
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      out += pad;
      Print(v[i], indent + 2, pad.size(), out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + "]";
  } else {
    out += "{\n";
    size_t i = 0;
    for (auto& [k, x] : v.items()) {
      std::string key = json(k).dump(-1, ' ', false, json::error_handler_t::replace) + ": ";
      out += pad + key;
      Print(x, indent + 2, pad.size() + key.size(), out);
      out += ++i < v.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + "}";
  }
}

}  // namespace

ojson RankOrdered(const json& j) {
  if (j.is_array()) {
    ojson a = ojson::array();
    for (auto& x : j) a.push_back(RankOrdered(x));
    return a;
  }
  if (j.is_object()) {
    ojson o = ojson::object();
    // Ordered JSON appends new keys at the end, so the order of these assignments is the order
    // printed.
    for (auto& k : OrderedKeys(j)) o[k] = RankOrdered(j[k]);
    return o;
  }
  return ojson(j);
}

std::string PrintCanonicalJson(const ojson& j) {
  std::string out;
  Print(j, 0, 0, out);
  out += '\n';
  return out;
}

std::string PrintCanonicalJson(const json& j) { return PrintCanonicalJson(RankOrdered(j)); }

}  // namespace engine
