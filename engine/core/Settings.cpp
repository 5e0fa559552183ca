#include "engine/core/Settings.h"

#include <fstream>
#include <sstream>

namespace engine {

bool Settings::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) { error = "cannot read settings file " + path; return false; }
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) { error = "settings file " + path + " is not a JSON object"; return false; }
  for (auto& [k, v] : j.items()) values[k] = v;
  return true;
}

bool Settings::Override(const std::string& kv, std::string& error) {
  auto eq = kv.find('=');
  if (eq == std::string::npos || eq == 0) { error = "expected KEY=VALUE, got \"" + kv + "\""; return false; }
  std::string key = kv.substr(0, eq), val = kv.substr(eq + 1);
  auto j = nlohmann::json::parse(val, nullptr, false);
  if (!j.is_discarded() && (j.is_number() || j.is_boolean() || j.is_null() || j.is_array() || j.is_object()))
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
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) { try { return std::stod(it->get<std::string>()); } catch (...) {} }
  return def;
}
bool Settings::GetBool(const std::string& key, bool def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  if (it->is_string()) return *it == "true" || *it == "1";
  return def;
}

}  // namespace engine
