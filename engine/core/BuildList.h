#pragma once
// The numbered scenes of the program: content/build.json plus the scenes that modules add in code
// (a game's register.cpp). A number and a name belong to one scene only: a second claim is
// refused with both claimants named, so a clash fails the content check instead of one game's
// level silently replacing another's.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One numbered scene of the build list.
struct BuildEntry {
  int number = 0;
  std::string name;
  std::string file;    // relative to the content folder
  std::string game;    // who claims it ("ink", "hub"); may be empty
  std::string origin;  // where it was declared ("build.json scenes[3]", "games/ink/register.cpp")
};

class BuildList {
 public:
  // Adds a scene in code before any engine exists (a game's register.cpp); the caller's source
  // file names the claimant (the default argument is the calling file; std::source_location is not
  // available with every supported compiler), and the game is the folder under games/ it lives in.
  static void AddStatic(int number, const std::string& name, const std::string& file = "",
                        const char* sourceFile = __builtin_FILE());
  // The entry AddStatic records for a call from `sourceFile` (a path from the repository root).
  static BuildEntry CodeEntry(int number, const std::string& name, const std::string& file, const std::string& sourceFile);
  // The scenes added in code so far.
  static const std::vector<BuildEntry>& StaticEntries();

  // Reads content/build.json and adds the static scenes. False with `error` (one line per
  // problem) when the file is unusable or a scene is refused; the list is then empty.
  bool Load(const std::string& contentDir, std::string& error);
  // The same from a parsed build list (`label` names it in errors) and a list of code entries.
  bool LoadFrom(const nlohmann::json& buildJson, const std::string& label, const std::vector<BuildEntry>& code, std::string& error);
  // Adds one scene; refuses (false with `error`) a negative number, an empty name, or a number or
  // name already taken.
  bool Add(BuildEntry e, std::string& error);

  const BuildEntry* ByName(const std::string& name) const;
  const BuildEntry* ByNumber(int number) const;
  // In number order.
  const std::vector<BuildEntry>& entries() const { return entries_; }
  void Clear();

  // "\"InkLevel12\" #189 (game ink, scenes/InkLevel12.json, from games/ink/register.cpp)"
  static std::string Describe(const BuildEntry& e);

 private:
  std::vector<BuildEntry> entries_;             // sorted by number
  std::unordered_map<std::string, int> names_;  // name -> number
};

}  // namespace engine
