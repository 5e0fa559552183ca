#pragma once
// Builds objects from content JSON: scenes and templates.
//
// An object: { "name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
//              "rect": {RectTransform fields}, "components": [ {"type": "Ns.Type", fields...} ],
//              "children": [ ... ] }
// or an instance of a template: { "prefab": "Path", and overrides of name, tag, layer, active,
//              transform, rect }.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;
class GameObject;
class Transform;

// Builds every root object of a scene file into `scene` without running any hook; errors (named
// by file, object path and field) are appended. False when the file itself is unusable.
bool BuildSceneFromFile(Engine& e, Scene& scene, const std::string& path, std::vector<std::string>& errors);
bool BuildSceneFromJson(Engine& e, Scene& scene, const nlohmann::json& j, const std::string& file, std::vector<std::string>& errors);

// Builds one template instance (not yet activated) under `parent` or at the root of `scene`.
GameObject* BuildTemplate(Engine& e, const nlohmann::json& tmpl, const std::string& file, Scene* scene, Transform* parent,
                          std::vector<std::string>& errors);

// Writes a live object's subtree as content JSON (used to copy objects).
nlohmann::json SerializeObject(GameObject* go);

}  // namespace engine
