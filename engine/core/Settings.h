#pragma once
// Run settings: a JSON file plus command-line overrides (--set KEY=VALUE). Keys are flat strings
// such as "listServiceHost" or "desktopHost.fillRate".
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Settings {
 public:
  nlohmann::json values = nlohmann::json::object();

  // Merges a JSON object file; false with `error` set when the file cannot be read or parsed.
  bool LoadFile(const std::string& path, std::string& error);
  // The same for the text of such a file; `path` names it in the error.
  bool LoadText(const std::string& text, const std::string& path, std::string& error);
  // KEY=VALUE; VALUE is taken as JSON when it parses (numbers, booleans), else as a string.
  bool Override(const std::string& keyEqualsValue, std::string& error);
  void Set(const std::string& key, nlohmann::json v) { values[key] = std::move(v); }
  bool Has(const std::string& key) const { return values.contains(key); }

  std::string GetString(const std::string& key, const std::string& def = "") const;
  double GetNumber(const std::string& key, double def = 0) const;
  bool GetBool(const std::string& key, bool def = false) const;
};

}  // namespace engine
