/*
 * Keeps each scene's object and root lists, attaches components, spreads active state down the
 * tree and looks objects up by name, path or tag. Objects remember their index in the scene's
 * lists; removal leaves a null there, and Compact later closes the gaps and renumbers. Activation
 * and messages work on snapshots of Refs, because the code they call may destroy objects or
 * components. Tree walks use an explicit stack with children pushed in reverse, so siblings come
 * out in order.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::~GameObject() = default;

void Scene::AddObject(GameObject* go) {
  // The slot is the index the object is about to take, so it must be read before the append. The
  // scene owns the object from here on.
  go->objectSlot_ = objects_.size();
  objects_.emplace_back(go);
}

void Scene::AddRoot(GameObject* go) {
  go->rootSlot_ = roots_.size();
  roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
  size_t i = go->rootSlot_;
  // The stored slot is only a shortcut: if it does not point at this object, a linear search takes
  // over, and an object not in the list is left alone.
  if (i >= roots_.size() || roots_[i] != go) {
    i = std::find(roots_.begin(), roots_.end(), go) - roots_.begin();
    if (i == roots_.size()) return;
  }
  // Nulled instead of erased, so the slots of the later roots stay right until Compact renumbers
  // them.
  roots_[i] = nullptr;
  holes_ = true;
}

void Scene::FreeObject(GameObject* go) {
  size_t i = go->objectSlot_;
  if (i >= objects_.size() || objects_[i].get() != go) {
    i = std::find_if(objects_.begin(), objects_.end(), [go](auto& u) { return u.get() == go; }) - objects_.begin();
    if (i == objects_.size()) return;
  }
  // Destroys the object at once; only its empty place waits for Compact.
  objects_[i].reset();
  holes_ = true;
}

// Closes the gaps in both lists, keeping order: [A, null, C] becomes [A, C] and C's slot goes from
// 2 to 1. One flag covers both lists, so either kind of removal compacts both.
void Scene::Compact() const {
  if (!holes_) return;
  holes_ = false;
  size_t n = 0;
  for (auto& u : objects_)
    if (u) {
      u->objectSlot_ = n;
      objects_[n++] = std::move(u);
    }
  objects_.resize(n);
  n = 0;
  for (GameObject* g : roots_)
    if (g) {
      g->rootSlot_ = n;
      roots_[n++] = g;
    }
  roots_.resize(n);
}

GameObject* GameObject::Create(const std::string& name, Scene* scene, bool rect) {
  return Engine::Current().CreateGameObject(name, scene, rect, true);
}

// Takes ownership of `c`. Owner and type are set before Register and CallEnable, which receive the
// component. The transform stops early and is neither registered nor enabled. On an inactive
// object the component is registered, but enabling waits for UpdateActiveInHierarchy.
void GameObject::Attach(Component* c, const TypeInfo* type) {
  c->gameObject_ = this;
  c->type_ = type ? type : Registry::Get().Of(c);
  components_.emplace_back(c);
  if (c == transform_) return;
  auto& e = Engine::Current();
  e.Register(c);
  if (activeInHierarchy_) e.CallEnable(c);
}

bool CallObjectMethod(Object* object, const std::string& method, const MethodArg& arg) {
  auto* go = dynamic_cast<GameObject*>(object);
  if (!go || method != "SetActive") return false;
  // An argument that is not a bool counts as true, so SetActive without a usable value switches
  // the object on.
  const bool* on = std::get_if<bool>(&arg);
  go->SetActive(on ? *on : true);
  return true;
}

Component* GameObject::AddComponent(const std::string& typeName) {
  const TypeInfo* t = Registry::Get().Find(typeName);
  if (!t || !t->create) {
    Debug::LogError("AddComponent: unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  Component* c = t->create();
  Attach(c, t);
  return c;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Transform* p = transform_->parent();
  // A root has no parent and is treated as if under an active one.
  UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // First settle the flags of the whole subtree, then run the hooks, so that every hook sees
  // the final state.
  std::vector<Ref<GameObject>> changed;
  std::vector<std::pair<GameObject*, bool>> stack{{this, parentActive}};
  while (!stack.empty()) {
    auto [g, pa] = stack.back();
    stack.pop_back();
    // Active needs both the own flag and an active parent. Switching on P with a child A whose own
    // flag is off changes P only: A stays inactive and passes false to its children.
    bool now = pa && g->activeSelf_;
    if (now != g->activeInHierarchy_) {
      g->activeInHierarchy_ = now;
      changed.emplace_back(g);
    }
    auto& ch = g->transform_->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back({(*it)->gameObject(), now});
  }
  auto& e = Engine::Current();
  for (auto& r : changed) {
    GameObject* g = r.get();
    if (!g) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components_)
      if (c.get() != g->transform_) comps.emplace_back(c.get());
    for (auto& rc : comps) {
      Component* c = rc.get();
      // An earlier hook may have destroyed this component or the whole object, so both Refs are
      // tested before each call.
      if (!c || !r) continue;
      // Reads the flag as it is now, not as it was when the list was built, so a hook that toggles
      // the object again decides what the remaining components get.
      if (g->activeInHierarchy_) e.CallEnable(c);
      else e.CallDisable(c);
    }
  }
}

// Parents come before their children, starting with this object; inactive objects are included.
std::vector<GameObject*> GameObject::Subtree() const {
  std::vector<GameObject*> order;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(const_cast<GameObject*>(g));
    auto& ch = g->transform_->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return order;
}

bool GameObject::SendMessage(const std::string& method, const MethodArg& arg) {
  bool any = false;
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& rc : comps)
    if (Component* c = rc.get()) any = c->CallMethod(method, arg) || any;
  return any;
}

static GameObject* FindByNameIn(GameObject* g, const std::string& name) {
  // An inactive object hides its whole subtree, since nothing below it can be active.
  if (!g->activeInHierarchy()) return nullptr;
  if (g->name == name) return g;
  for (auto* c : g->transform()->children())
    if (auto* r = FindByNameIn(c->gameObject(), name)) return r;
  return nullptr;
}

GameObject* GameObject::Find(const std::string& path) {
  auto slash = path.find('/');
  std::string first = path.substr(0, slash);
  // Split at the first slash: "A/B/C" gives "A" and "B/C". "A/" leaves an empty rest and is
  // searched like the plain name "A".
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  for (Scene* s : Engine::Current().loadedScenes())
    for (GameObject* root : s->rootObjects()) {
      if (rest.empty()) {
        if (auto* g = FindByNameIn(root, first)) return g;
        continue;
      }
      // A path: any active object named like the first part, then the rest below it.
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeInHierarchy()) continue;
        // A name match without an active object at the rest of the path does not end the search:
        // with two objects called "A", the second can still supply "A/B".
        if (g->name == first)
          if (Transform* t = g->transform()->Find(rest); t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        auto& ch = g->transform()->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
      }
    }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  auto v = FindGameObjectsWithTag(tag);
  return v.empty() ? nullptr : v.front();
}

// Results follow each scene's object list, not the hierarchy, and leave out inactive objects and
// those awaiting destruction.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* s : Engine::Current().loadedScenes())
    for (auto& g : s->objects())
      if (g->activeInHierarchy() && g->tag == tag && !g->destroyRequested()) out.push_back(g.get());
  return out;
}

}  // namespace engine
