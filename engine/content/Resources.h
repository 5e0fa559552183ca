#pragma once
// Content loaded by path: templates (prefabs), text resources and data records. Paths are
// relative to the content folder without extension; a template path "Toast" is looked up as
// prefabs/Toast.json, then Toast.json.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// A template handle: its path and its parsed content (shared, cached per engine).
struct Prefab {
  std::string path;
  std::string file;
  std::shared_ptr<const nlohmann::json> data;
  explicit operator bool() const { return data != nullptr; }
};

class Resources {
 public:
  // A template, or an empty handle (logged) when missing or broken.
  static Prefab LoadPrefab(const std::string& path);
  // A text resource (data/<path>.txt, data/<path>.json, <path>.txt, <path>.json, <path>).
  static std::optional<std::string> LoadText(const std::string& path);
  // A JSON data record; null json (logged) when missing or not JSON.
  static nlohmann::json LoadJson(const std::string& path);
  // Every JSON record of the data folder data/<folder>/, in load order (by file name), each with
  // its name (the file name without extension). A record that is not JSON is logged and left out.
  static std::vector<std::pair<std::string, nlohmann::json>> LoadAll(const std::string& folder);
  // Resolves a content path to a file that exists, trying the given extensions.
  static std::optional<std::string> Resolve(const std::string& path, std::initializer_list<const char*> candidates);
  static void ClearCache();
};

// Builds an instance of a template under `parent` (or at the root of the active scene).
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
// Copies a live object (its subtree, field values and references inside it).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

}  // namespace engine
