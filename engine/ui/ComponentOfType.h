#pragma once
// Look-ups of UI components on the per-frame paths by their registered type instead of a dynamic
// cast: each component knows its TypeInfo, so finding a CanvasGroup or a Canvas (types nothing
// derives from) is a pointer comparison per component. A program that did not register the type
// falls back to the cast.
#include <typeindex>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"

namespace engine {

// Calls `f(T*)` for each component of exactly type T on `go`, in order.
template <class T, class F>
void ForEachOfType(const GameObject* go, F&& f) {
  static const TypeInfo* type = Registry::Get().Find(std::type_index(typeid(T)));
  for (auto& c : go->components()) {
    if (type) {
      if (c->typeInfo() == type) f(static_cast<T*>(c.get()));
    } else if (auto* t = dynamic_cast<T*>(c.get())) {
      f(t);
    }
  }
}

// The first component of exactly type T on `go`, or null.
template <class T>
T* FirstOfType(const GameObject* go) {
  static const TypeInfo* type = Registry::Get().Find(std::type_index(typeid(T)));
  if (!type) return go->GetComponent<T>();
  for (auto& c : go->components())
    if (c->typeInfo() == type) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine
