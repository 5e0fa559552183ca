#pragma once
// Builds objects from content JSON: scenes and templates.
//
// An object: { "name", "tag", "layer", "active", "transform": {Transform fields: "position",
//              "rotation", "scale"}, "rect": {RectTransform fields},
//              "components": [ {"type": "Ns.Type", "enabled", fields...} ], "children": [ ... ] }
// or an instance of a template: { "prefab": "Path", and overrides of name, tag, layer, active,
//              transform, rect }.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;
class GameObject;
class Transform;

// Template instances met while building: each instance's root and the template path it came from.
using TemplateInstances = std::map<const GameObject*, std::string>;

// Builds every root object of a scene file into `scene` without running any hook; errors (named
// by file, object path and field) are appended. False when the file itself is unusable.
bool BuildSceneFromFile(Engine& e, Scene& scene, const std::string& path, std::vector<std::string>& errors);
bool BuildSceneFromJson(Engine& e, Scene& scene, const nlohmann::json& j, const std::string& file, std::vector<std::string>& errors,
                        TemplateInstances* instances = nullptr);

// Builds one template instance (not yet activated) under `parent` or at the root of `scene`.
GameObject* BuildTemplate(Engine& e, const nlohmann::json& tmpl, const std::string& file, Scene* scene, Transform* parent,
                          std::vector<std::string>& errors, TemplateInstances* instances = nullptr);

struct WriteOptions {
  // Objects built from a template are written as {"prefab": path} with what differs from a new
  // instance of it; without this every object is written out.
  const TemplateInstances* instances = nullptr;
};

// Writes a live object's subtree as content JSON: only what differs from a new object, a new
// component and (with `instances`) a new template instance. References are written as the
// current WriteScope says (paths by default).
nlohmann::json SerializeObject(GameObject* go, const WriteOptions& o = {});

}  // namespace engine
