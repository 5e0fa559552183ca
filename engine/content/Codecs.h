#pragma once
// Codecs of fields that refer to other things: objects and components by path ({"ref": "a/b"}),
// templates ({"prefab": "Toast"}) and event bindings
// ([{"target": "path", "component": "Type", "method": "Name", "arg": 1}]).
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

namespace engine {

// How references are written. Inside `root` (a copied object, a template being written) they are
// paths from that root. Outside it, a copy keeps pointing to the same object (by identity, while
// the copy is built); content files name it by its path from the scene's root objects.
struct CloneContext {
  static GameObject*& root();
  static bool& copying();
  static std::map<uint64_t, Object*>& external();
  static json WriteRef(Object* target, GameObject* owner);
};

// Sets the write context for its lifetime and restores the previous one.
class WriteScope {
 public:
  WriteScope(GameObject* root, bool copying);
  ~WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

 private:
  GameObject* root_;
  bool copying_;
};

GameObject* ResolveRefPath(const json& j, const std::function<GameObject*(const std::string&)>& find, Object** external);

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const json& j, Ref<T>& r, ReadContext& ctx) {
    if (j.is_null()) { r.reset(); return true; }
    if (!j.is_object() || !(j.contains("ref") || j.contains("external"))) {
      ctx.Error("expected {\"ref\": \"path\"} or null");
      return false;
    }
    if (!ctx.deferred) { ctx.Error("references cannot be resolved here"); return false; }
    std::string where = ctx.Where();
    auto* errors = ctx.errors;
    ctx.deferred->push_back([&r, j, where, errors](const std::function<GameObject*(const std::string&)>& find) {
      Object* ext = nullptr;
      GameObject* go = ResolveRefPath(j, find, &ext);
      if (ext) {
        if (auto* t = dynamic_cast<T*>(ext)) { r = t; return; }
      }
      auto fail = [&](const std::string& m) {
        if (errors) errors->push_back(where + ": " + m);
      };
      if (!go) { fail("dangling reference \"" + j.value("ref", std::string()) + "\""); return; }
      if constexpr (std::is_same_v<T, GameObject>) r = go;
      else if constexpr (std::is_same_v<T, Transform>) r = go->transform();
      else if constexpr (std::is_same_v<T, Object>) r = go;
      else {
        T* c = go->GetComponent<T>();
        if (!c) { fail("\"" + j.value("ref", std::string()) + "\" has no " + typeid(T).name() + " component"); return; }
        r = c;
      }
    });
    return true;
  }
  static json Write(const Ref<T>& r) {
    T* t = r.get();
    if (!t) return nullptr;
    return CloneContext::WriteRef(t, nullptr);
  }
};

template <>
struct FieldCodec<Prefab> {
  static bool Read(const json& j, Prefab& p, ReadContext& ctx);
  static json Write(const Prefab& p) {
    if (p.path.empty()) return nullptr;
    return json{{"prefab", p.path}};
  }
};

// Event bindings: one binding object or a list of them.
bool ReadPersistentCalls(const json& j, std::vector<PersistentCall>& out, ReadContext& ctx);
json WritePersistentCalls(const std::vector<PersistentCall>& calls);

template <class... A>
struct FieldCodec<Signal<A...>> {
  static bool Read(const json& j, Signal<A...>& s, ReadContext& ctx) { return ReadPersistentCalls(j, s.persistent, ctx); }
  static json Write(const Signal<A...>& s) { return WritePersistentCalls(s.persistent); }
};

}  // namespace engine
