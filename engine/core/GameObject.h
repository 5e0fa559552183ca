#pragma once
// A GameObject: a named node of a scene with its components. Its first component is its
// Transform. Scenes own GameObjects; everything else refers to them through Ref<T>.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // A new, active object at the root of the active scene (or of `scene`). `rectTransform`
  // gives it a UI RectTransform instead of a plain Transform.
  static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr, bool rectTransform = false);

  Transform* transform() const { return transform_; }
  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  Scene* scene() const { return scene_; }

  template <class T>
  T* AddComponent() {
    auto* c = new T();
    Attach(c, nullptr);
    return c;
  }
  // Adds a component by registered type name; null (and logged) when the type is unknown.
  Component* AddComponent(const std::string& typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : transform_->children())
      if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* ch : transform_->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* p = transform_; p; p = p->parent())
      if (auto* t = p->gameObject()->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Takes ownership of a new component (used by AddComponent and the content loader).
  void Attach(Component* c, const TypeInfo* type);

  // This object and everything below it, parents before children, children in sibling order.
  std::vector<GameObject*> Subtree() const;

  // Calls `method` on every component of this object that has it. False when none has.
  bool SendMessage(const std::string& method, const MethodArg& arg = {});

  // Finds an active object by name, or by a path from a root ("GameBoxCanvas/ExitToMain").
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject() = default;
  void UpdateActiveInHierarchy(bool parentActive);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  size_t objectSlot_ = 0, rootSlot_ = 0;  // where its scene's lists last had it (see Scene)
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }

// Every live component of type T in the loaded scenes (active objects only unless asked).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto v = FindObjectsOfType<T>(includeInactive);
  return v.empty() ? nullptr : v.front();
}

}  // namespace engine
