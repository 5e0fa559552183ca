/*
 * Fills and reads one flat JSON object of settings. Loading a text and applying a KEY=VALUE
 * override both write into `values`, so for a given key the later write wins. The getters convert
 * whatever type is stored and fall back to the caller's default when the key is absent.
 */
#include "engine/core/Settings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"

namespace engine {

bool Settings::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) { error = "cannot read settings file " + path; return false; }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), path, error);
}

bool Settings::LoadText(const std::string& text, const std::string& path, std::string& error) {
  nlohmann::json j;
  std::string why;
  if (!ParseJsonBounded(text, kOutsideJsonDepth, j, why)) {
    error = "settings file " + path + " is not a JSON object (" + why + ")";
    return false;
  }
  if (!j.is_object()) { error = "settings file " + path + " is not a JSON object"; return false; }
  // The merge works on top-level keys: a key already present takes the new value whole, so a
  // nested object is replaced rather than combined, and keys the text does not mention stay.
  for (auto& [k, v] : j.items()) values[k] = v;
  return true;
}

bool Settings::Override(const std::string& kv, std::string& error) {
  // Only the first '=' splits, so "a=b=c" sets "a" to "b=c".
  auto eq = kv.find('=');
  if (eq == std::string::npos || eq == 0) { error = "expected KEY=VALUE, got \"" + kv + "\""; return false; }
  std::string key = kv.substr(0, eq), val = kv.substr(eq + 1);
  nlohmann::json j;
  std::string why;
  if (ParseJsonBounded(val, kOutsideJsonDepth, j, why) &&
      (j.is_number() || j.is_boolean() || j.is_null() || j.is_array() || j.is_object()))
    values[key] = j;
  else
    values[key] = val;
  return true;
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}
double Settings::GetNumber(const std::string& key, double def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  double v = def;
  // For a string, stod reads a leading number, so "12px" gives 12; text it cannot read throws and
  // leaves the default in place.
  if (it->is_number()) v = it->get<double>();
  else if (it->is_string()) { try { v = std::stod(it->get<std::string>()); } catch (...) {} }
  // "inf", "nan" or 1e999 would reach code that converts it to an integer or a time.
  if (!std::isfinite(v)) {
    Debug::LogWarning("settings: \"" + key + "\" is not a finite number; " + std::to_string(def) + " is used");
    return def;
  }
  return v;
}
bool Settings::GetBool(const std::string& key, bool def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  // A string other than these two reads as false, not as the default.
  if (it->is_string()) return *it == "true" || *it == "1";
  return def;
}

}  // namespace engine
