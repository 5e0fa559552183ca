/*
 * Finds content files, parses them and turns templates into live objects. Resolve maps a content
 * path to a file; LoadPrefab keeps the parsed JSON in a cache keyed by that file, and Instantiate
 * hands it to BuildTemplate. The new tree is then attached to its parent or, without one,
 * activated as a root. Copying a live object takes the same road, with JSON serialised from the
 * original in place of a file. Build errors are gathered in a list and reported to the Engine once
 * the build returns.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/content/Codecs.h"
#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonLimits.h"

namespace engine {
namespace {
// Entries are shared and const: all instances of a template read one tree, and a Prefab can go on
// holding it after ClearCache.
std::map<std::string, std::shared_ptr<const nlohmann::json>>& Cache() {
  static std::map<std::string, std::shared_ptr<const nlohmann::json>> c;
  return c;
}
std::optional<std::string> ReadFile(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  // Null means the file could not be opened; an empty file gives an empty string.
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
// Content paths never leave the content folder.
bool SafePath(const std::string& p) {
  if (p.empty() || p[0] == '/') return false;
  // Refuses two dots in a row anywhere, so "a..b" fails as well as "../a".
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (p[i] == '.' && p[i + 1] == '.') return false;
  return true;
}
}  // namespace

// The first candidate that exists wins, so their order is the priority. Each must contain "%s", or
// replace throws: "prefabs/%s.json" with path "ui/Toast" looks for prefabs/ui/Toast.json under the
// content folder.
std::optional<std::string> Resources::Resolve(const std::string& path, std::initializer_list<const char*> candidates) {
  if (!SafePath(path)) return std::nullopt;
  const std::string& dir = Engine::Current().config.contentDir;
  for (const char* c : candidates) {
    std::string f = dir + "/" + std::string(c).replace(std::string(c).find("%s"), 2, path);
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  return std::nullopt;
}

Prefab Resources::LoadPrefab(const std::string& path) {
  auto f = Resolve(path, {"prefabs/%s.json", "%s.json"});
  if (!f) {
    Debug::LogError("Resources: no template \"" + path + "\"");
    return {};
  }
  // This inserts an empty entry, which the failure branch erases again; c dangles after that, so
  // the branch must return at once.
  auto& c = Cache()[*f];
  if (!c) {
    auto text = ReadFile(*f);
    nlohmann::json j;
    std::string why;
    // An unreadable file counts as empty text, which is no JSON object, and ends in the same
    // error.
    if (!ParseJsonBounded(text ? *text : std::string(), kContentJsonDepth, j, why) || !j.is_object()) {
      Engine::Current().ReportContentError(*f + ": a template must be one JSON object" + (why.empty() ? "" : " (" + why + ")"));
      Cache().erase(*f);
      return {};
    }
    c = std::make_shared<const nlohmann::json>(std::move(j));
  }
  return Prefab{path, *f, c};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  // The bare "%s" forms let a caller give the extension: "level.json" is found as data/level.json,
  // after data/level.json.txt and data/level.json.json were tried.
  auto f = Resolve(path, {"data/%s.txt", "data/%s.json", "data/%s", "%s.txt", "%s.json", "%s"});
  if (!f) {
    Debug::LogError("Resources: no text resource \"" + path + "\"");
    return std::nullopt;
  }
  return ReadFile(*f);
}

nlohmann::json Resources::LoadJson(const std::string& path) {
  auto t = LoadText(path);
  if (!t) return nullptr;
  nlohmann::json j;
  std::string why;
  if (!ParseJsonBounded(*t, kContentJsonDepth, j, why)) {
    // Resolved again only to name the file in the message, so this list must match the one in
    // LoadText.
    const auto f = Resolve(path, {"data/%s.txt", "data/%s.json", "data/%s", "%s.txt", "%s.json", "%s"});
    Engine::Current().ReportContentError((f ? *f : path) + ": is not JSON (" + why + ")");
    return nullptr;
  }
  return j;
}

std::vector<std::pair<std::string, nlohmann::json>> Resources::LoadAll(const std::string& folder) {
  std::vector<std::pair<std::string, nlohmann::json>> out;
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(Engine::Current().config.contentDir) / "data" / folder;
  std::vector<std::filesystem::path> files;
  // If the folder cannot be opened, ec is set and the loop runs zero times.
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) Debug::LogError("Resources: no data folder \"" + folder + "\"");
  // Directory order is unspecified; sorting makes the result repeatable, by text, so "level10"
  // comes before "level2".
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j;
    std::string why;
    if (!ParseJsonBounded(ss.str(), kContentJsonDepth, j, why)) {
      Engine::Current().ReportContentError(f.string() + ": is not JSON (" + why + ")");
      continue;
    }
    out.emplace_back(f.stem().string(), std::move(j));
  }
  return out;
}

void Resources::ClearCache() { Cache().clear(); }

static GameObject* Finish(GameObject* go, Transform* parent, std::vector<std::string>& errors) {
  auto& e = Engine::Current();
  // Reported before the null check, since a failed build is when the errors matter most.
  for (auto& err : errors) e.ReportContentError(err);
  if (!go) return nullptr;
  // Under a parent, SetParent wakes the tree when the parent is active.
  if (parent) go->transform()->SetParent(parent, false);
  else e.ActivateTree(go);
  return go;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: empty template");
    return nullptr;
  }
  std::vector<std::string> errors;
  auto& e = Engine::Current();
  Scene* scene = parent ? parent->gameObject()->scene() : &e.activeScene();
  GameObject* go = BuildTemplate(e, *prefab.data, prefab.file, scene, nullptr, errors);
  return Finish(go, parent, errors);
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: empty template");
    return nullptr;
  }
  std::vector<std::string> errors;
  auto& e = Engine::Current();
  Scene* scene = parent ? parent->gameObject()->scene() : &e.activeScene();
  GameObject* go = BuildTemplate(e, *prefab.data, prefab.file, scene, nullptr, errors);
  if (!go) return Finish(go, parent, errors);
  // Position and rotation are world values; the template keeps its own local scale.
  Transform* t = go->transform();
  t->SetPosition(position);
  t->SetRotation(rotation);
  // Attaching with true may rewrite localScale to hold the world size: under a parent of scale 2,
  // a scale of 1 would become 0.5. The saved value is put back afterwards.
  Vector3 scale = t->localScale;
  for (auto& err : errors) e.ReportContentError(err);
  if (parent) {
    t->SetParent(parent, true);
    t->localScale = scale;
  } else {
    e.ActivateTree(go);
  }
  return go;
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  auto& e = Engine::Current();
  // This state is shared between copies, so it is emptied before the copy and again only once
  // BuildTemplate has finished.
  CloneContext::external().clear();
  nlohmann::json j;
  {
    WriteScope scope(original, true);
    j = SerializeObject(original);
  }
  // Copying a copy adds the suffix again: "Foe(Clone)(Clone)".
  j["name"] = original->name + "(Clone)";
  std::vector<std::string> errors;
  Scene* scene = parent ? parent->gameObject()->scene() : original->scene();
  GameObject* go = BuildTemplate(e, j, "(copy of " + original->name + ")", scene, nullptr, errors);
  CloneContext::external().clear();
  // The original may sit under a parent that the copy lacks: local (1, 0, 0) below an unrotated,
  // unscaled parent at (10, 0, 0) has to become (11, 0, 0). This precedes Finish, so the copy is
  // in place before it is activated.
  if (go && !parent) {
    // Same place in the world as the original.
    go->transform()->SetPosition(original->transform()->position());
    go->transform()->SetRotation(original->transform()->rotation());
  }
  return Finish(go, parent, errors);
}

}  // namespace engine
