/*
 * Gathers the numbered scenes from a JSON build list and from entries registered in code, and
 * serves lookups by number or name. Static entries collect in one process-wide vector; Load parses
 * the file and hands both sources to LoadFrom, which checks them together and fills the list only
 * if nothing was refused. Add does the same checks for a single scene. The entries stay sorted by
 * number for binary search, and the name map leads to a number, so both containers must change
 * together.
 */
#include "engine/core/BuildList.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/JsonLimits.h"

namespace engine {
namespace {

using json = nlohmann::json;

// The vector is built on first call, so registrations that run during static initialization can
// use it whatever order the source files are initialized in.
std::vector<BuildEntry>& Statics() {
  static std::vector<BuildEntry> v;
  return v;
}

// The claimant's game from its source path: the folder under games/ ("games/ink/register.cpp"
// -> "ink"), "hub" for the shell.
std::string GameOf(const std::string& path) {
  // Takes the last occurrence of the root and accepts it only at the start or after a slash, so
  // "minigames/ink/a.cpp" gives nothing. For "games/ink/register.cpp", start is 6 and end is 9,
  // which yields "ink". A file directly under games/ has no closing slash and yields an empty
  // name.
  auto under = [&](const std::string& root) -> std::string {
    size_t at = path.rfind(root);
    if (at == std::string::npos || (at > 0 && path[at - 1] != '/')) return "";
    size_t start = at + root.size();
    size_t end = path.find('/', start);
    return end == std::string::npos ? "" : path.substr(start, end - start);
  };
  if (auto g = under("games/"); !g.empty()) return g;
  if (path.rfind("shell/", 0) == 0 || path.find("/shell/") != std::string::npos) return "hub";
  return "";
}

// A source path as the compiler gave it (absolute, or relative to the build folder) read from the
// repository root: "games/ink/register.cpp".
std::string FromRoot(std::string path) {
  // The slash is part of the prefix, so a sibling folder whose name merely begins with the root's
  // name is not cut. Paths outside the root lose only their leading "../" and "./" steps:
  // "../../games/ink/register.cpp" becomes "games/ink/register.cpp".
  const std::string root = std::string(GAMEBOX_SOURCE_DIR) + "/";
  if (path.rfind(root, 0) == 0) return path.substr(root.size());
  while (path.rfind("../", 0) == 0 || path.rfind("./", 0) == 0) path = path.substr(path.find('/') + 1);
  return path;
}

std::string DefaultFile(const std::string& name, const std::string& file) {
  return file.empty() ? "scenes/" + name + ".json" : file;
}

}  // namespace

BuildEntry BuildList::CodeEntry(int number, const std::string& name, const std::string& file, const std::string& sourceFile) {
  BuildEntry e;
  e.number = number;
  e.name = name;
  e.file = DefaultFile(name, file);
  // The origin is shortened first because GameOf tests for "shell/" at the very start of the path.
  e.origin = FromRoot(sourceFile);
  e.game = GameOf(e.origin);
  return e;
}

void BuildList::AddStatic(int number, const std::string& name, const std::string& file, const char* sourceFile) {
  Statics().push_back(CodeEntry(number, name, file, sourceFile));
}

const std::vector<BuildEntry>& BuildList::StaticEntries() { return Statics(); }

std::string BuildList::Describe(const BuildEntry& e) {
  std::string d = "\"" + e.name + "\" #" + std::to_string(e.number) + " (";
  if (!e.game.empty()) d += "game " + e.game + ", ";
  d += e.file;
  if (!e.origin.empty()) d += ", from " + e.origin;
  return d + ")";
}

void BuildList::Clear() {
  entries_.clear();
  names_.clear();
}

bool BuildList::Add(BuildEntry e, std::string& error) {
  if (e.number < 0) {
    error = "scene " + Describe(e) + ": scene numbers are 0 or more";
    return false;
  }
  if (e.name.empty()) {
    error = "scene #" + std::to_string(e.number) + " (from " + e.origin + "): a scene needs a name";
    return false;
  }
  // One search serves both purposes: it finds an entry that already holds the number, or else the
  // place where inserting keeps the order.
  auto at = std::lower_bound(entries_.begin(), entries_.end(), e.number, [](const BuildEntry& x, int n) { return x.number < n; });
  if (at != entries_.end() && at->number == e.number) {
    error = "scene number " + std::to_string(e.number) + " is claimed twice: " + Describe(*at) + " and " + Describe(e);
    return false;
  }
  if (auto n = names_.find(e.name); n != names_.end()) {
    // The dereference relies on every name in the map having an entry with its number.
    error = "scene name \"" + e.name + "\" is claimed twice: " + Describe(*ByNumber(n->second)) + " and " + Describe(e);
    return false;
  }
  // The name is copied into the map before the entry is moved away on the next line.
  names_[e.name] = e.number;
  entries_.insert(at, std::move(e));
  return true;
}

bool BuildList::LoadFrom(const json& j, const std::string& label, const std::vector<BuildEntry>& code, std::string& error) {
  Clear();
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    error = label + ": expected {\"scenes\": [{\"number\", \"name\"}...]}";
    return false;
  }
  std::vector<BuildEntry> all;
  const json& scenes = j["scenes"];
  all.reserve(scenes.size() + code.size());
  // Problems are collected rather than returned at the first one, so a single load reports every
  // clash it finds.
  std::vector<std::string> problems;
  for (size_t i = 0; i < scenes.size(); ++i) {
    const json& s = scenes[i];
    std::string where = label + ": scenes[" + std::to_string(i) + "]";
    if (!s.is_object() || !s.contains("number") || !s["number"].is_number_integer() || !s.contains("name") || !s["name"].is_string()) {
      problems.push_back(where + ": needs an integer \"number\" and a string \"name\"");
      continue;
    }
    // Read as an int only once it fits: 4294967295 would otherwise become scene -1.
    if (s["number"].get<double>() < -2147483648.0 || s["number"].get<double>() > 2147483647.0) {
      problems.push_back(where + ": scene numbers are 0 to 2147483647, got " + s["number"].dump());
      continue;
    }
    // A negative number that fits an int, such as -5, gets this far and is refused in the sorted
    // pass below, where code entries get the same check.
    BuildEntry e;
    e.number = s["number"].get<int>();
    e.name = s["name"].get<std::string>();
    e.file = DefaultFile(e.name, s.contains("file") && s["file"].is_string() ? s["file"].get<std::string>() : "");
    e.game = s.contains("game") && s["game"].is_string() ? s["game"].get<std::string>() : "";
    e.origin = label + " scenes[" + std::to_string(i) + "]";
    all.push_back(std::move(e));
  }
  // Code entries come after the file's scenes, so in a clash the file's scene counts as the first
  // claimant.
  all.insert(all.end(), code.begin(), code.end());

  // Sorted once, then checked by neighbours: a build list of a thousand scenes loads in linear
  // time after the sort. The first claimant in declaration order keeps the number.
  std::vector<size_t> order(all.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted instead of entries, because the name check below still needs declaration
  // order. Stability keeps equal numbers in that order: numbers 7, 3, 7 give the order 1, 0, 2, so
  // entry 0 holds number 7 and entry 2 is refused.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return all[a].number < all[b].number; });
  std::vector<bool> refused(all.size(), false);
  const BuildEntry* holder = nullptr;  // the first claimant of the current number
  for (size_t k : order) {
    const BuildEntry& e = all[k];
    std::string problem;
    if (e.number < 0) problem = "scene " + Describe(e) + ": scene numbers are 0 or more";
    else if (e.name.empty()) problem = "scene #" + std::to_string(e.number) + " (from " + e.origin + "): a scene needs a name";
    else if (holder && holder->number == e.number)
      problem = "scene number " + std::to_string(e.number) + " is claimed twice: " + Describe(*holder) + " and " + Describe(e);
    else holder = &e;
    if (!problem.empty()) {
      problems.push_back(problem);
      refused[k] = true;
    }
  }
  std::unordered_map<std::string, size_t> firstByName;
  for (size_t i = 0; i < all.size(); ++i) {
    // Entries refused for their number are skipped, so one bad entry neither reserves its name nor
    // gets reported a second time.
    if (refused[i] || all[i].name.empty()) continue;
    auto [it, fresh] = firstByName.emplace(all[i].name, i);
    if (!fresh) {
      problems.push_back("scene name \"" + all[i].name + "\" is claimed twice: " + Describe(all[it->second]) + " and " + Describe(all[i]));
      refused[i] = true;
    }
  }
  // Refusing any scene fails the whole load. The list was cleared on entry and is not filled until
  // after this point, so it stays empty on failure.
  if (!problems.empty()) {
    error.clear();
    for (auto& p : problems) error += (error.empty() ? "" : "\n") + p;
    return false;
  }
  entries_.reserve(all.size());
  // Copying in sorted order establishes the ordering that ByNumber and Add search by.
  for (size_t k : order) entries_.push_back(all[k]);
  for (auto& e : entries_) names_[e.name] = e.number;
  return true;
}

bool BuildList::Load(const std::string& dir, std::string& error) {
  Clear();
  std::string label = dir + "/build.json";
  std::ifstream in(label);
  if (!in) {
    error = label + ": cannot read the build list";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  json j;
  std::string why;
  if (!ParseJsonBounded(ss.str(), kContentJsonDepth, j, why)) {
    error = label + ": " + why;
    return false;
  }
  // Takes the static entries as they stand now; a scene registered later appears only after
  // another load.
  return LoadFrom(j, label, Statics(), error);
}

const BuildEntry* BuildList::ByName(const std::string& name) const {
  auto it = names_.find(name);
  return it == names_.end() ? nullptr : ByNumber(it->second);
}

// Finds the first number not below n, then checks for equality: with 1, 4, 9 and n = 5 it lands on
// 9 and returns null. The pointer refers into the vector, so adding, loading or clearing can
// invalidate it.
const BuildEntry* BuildList::ByNumber(int n) const {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), n, [](const BuildEntry& x, int v) { return x.number < v; });
  return at != entries_.end() && at->number == n ? &*at : nullptr;
}

}  // namespace engine
