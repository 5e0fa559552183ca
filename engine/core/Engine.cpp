// The frame loop. Each frame runs these phases, in this order:
//   1. time advances; input edges clear; feeders and queued messages (host answers) arrive
//   2. services' BeginFrame (scripted input, window events, UI routing, host answers, picking)
//   3. Start for components that have not started yet
//   4. fixed steps: FixedUpdate, then each service's FixedStep (physics simulate + contacts)
//   5. Update
//   6. coroutines, then Invoke calls that are due
//   7. LateUpdate
//   8. services' AfterLateUpdate (tweens, animators), then Render
//   9. end of frame: deferred destroys, the scene load, services' EndFrame (one store commit)
// Within a phase components run by execution order, then by creation order; services run in the
// order of their slots in the frame table (FramePhases.h).
#include "engine/core/Engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/Loader.h"
#include "engine/content/Reflect.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Engines alive, oldest first: when one goes, the newest remaining one is current again, whatever
// the order in which they are destroyed.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> v;
  return v;
}
std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> h;
  return h;
}
bool Earlier(const Component* a, const Component* b) {
  int oa = a->executionOrder(), ob = b->executionOrder();
  return oa != ob ? oa < ob : a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
Engine::Engine(EngineConfig cfg) : config(std::move(cfg)), rng(config.seed) {
  LiveEngines().push_back(this);
  g_current = this;
  active_ = std::make_unique<Scene>();
  active_->name = "Untitled";
  persistent_ = std::make_unique<Scene>();
  persistent_->name = "DontDestroyOnLoad";
  persistent_->persistent = true;
  for (auto& h : ResetHooks()) h();
  Debug::SetClock([this] { return time.time; });
}

Engine::~Engine() {
  g_current = this;
  RunServices("OnQuit", [](EngineService& s) { s.OnQuit(); });
  UnloadScene(*active_);
  UnloadScene(*persistent_);
  ProcessDestroys();
  for (auto& c : coroutines_)
    if (c.h) c.h.destroy();
  coroutines_.clear();
  // Services go in reverse order of creation.
  while (!services_.empty()) services_.pop_back();
  for (auto& h : ResetHooks()) h();
  auto& live = LiveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  g_current = live.empty() ? nullptr : live.back();
  if (g_current) {
    Engine* e = g_current;
    Debug::SetClock([e] { return e->time.time; });
  } else {
    Debug::SetClock(nullptr);
  }
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::AddResetHook(std::function<void()> fn) { ResetHooks().push_back(std::move(fn)); }

void Engine::AddService(std::type_index key, std::unique_ptr<EngineService> s) {
  auto it = serviceIndex_.find(key);
  if (it != serviceIndex_.end()) {
    for (auto& p : services_)
      if (p.get() == it->second) { p = std::move(s); it->second = p.get(); break; }
  } else {
    serviceIndex_[key] = s.get();
    services_.push_back(std::move(s));
  }
  std::stable_sort(services_.begin(), services_.end(), [](auto& a, auto& b) { return a->frameSlot() < b->frameSlot(); });
}

// Hooks run over a copy of the service list: a hook may create a service (the first store access
// from a click, say), which must not disturb the loop; the new service joins from the next hook.
std::vector<EngineService*> Engine::ServiceSnapshot() const {
  std::vector<EngineService*> v;
  v.reserve(services_.size());
  for (auto& s : services_) v.push_back(s.get());
  return v;
}

template <class F>
void Engine::RunServices(const char* hook, F&& f) {
  for (EngineService* s : ServiceSnapshot()) {
    if (serviceTrace) serviceTrace(*s, hook);
    f(*s);
  }
}

void Engine::ReportContentError(const std::string& msg) {
  ++contentErrors;
  Debug::LogError("content error: " + msg);
}
void Engine::ReportUnhandled(const std::string& where, const std::string& what) {
  ++unhandledErrors;
  Debug::LogError("unhandled error in " + where + ": " + what);
}

std::optional<Vector2> Engine::LocateOnScreen(GameObject* go) const {
  for (auto it = screenLocators.rbegin(); it != screenLocators.rend(); ++it)
    if (auto p = (*it)(go)) return p;
  return std::nullopt;
}

std::vector<Scene*> Engine::loadedScenes() { return {active_.get(), persistent_.get()}; }

// ---------------------------------------------------------------------------------------------
// Components and their hooks.
namespace {
template <class F>
void Guard(Engine& e, Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    std::string who = c && c->typeInfo() ? c->typeInfo()->name : std::string("component");
    e.ReportUnhandled(who + "." + hook, ex.what());
  }
}
}  // namespace

bool Engine::UpdateEntry::Before(const UpdateEntry& a, const UpdateEntry& b) {
  return a.executionOrder != b.executionOrder ? a.executionOrder < b.executionOrder : a.id < b.id;
}

// The entry of `c` in a list sorted by Before, or null.
Engine::UpdateEntry* Engine::FindUpdate(std::vector<UpdateEntry>& v, const Component* c) {
  UpdateEntry key{c->updateOrder_, c->GetInstanceID(), nullptr};
  auto it = std::lower_bound(v.begin(), v.end(), key, UpdateEntry::Before);
  return it != v.end() && it->id == key.id && it->executionOrder == key.executionOrder ? &*it : nullptr;
}

void Engine::Register(Component* c) {
  ++componentsVersion_;
  c->order_ = nextOrder_++;
  c->updateSlot_ = added_.size();
  c->inAdded_ = true;
  c->inUpdates_ = true;  // joins the update calls when it leaves added_ for live_
  added_.push_back(c);
}

// A component leaves its list through the slot it keeps, leaving a hole (the update passes skip
// it) that the next merge or the end of the frame closes.
void Engine::Unregister(Component* c) {
  ++componentsVersion_;
  const bool wasAdded = c->inAdded_;
  std::vector<Component*>& list = c->inAdded_ ? added_ : live_;
  size_t i = c->updateSlot_;
  if (i < list.size() && list[i] == c) {
    list[i] = nullptr;
    (c->inAdded_ ? addedHasHoles_ : liveHasHoles_) = true;
    c->updateSlot_ = SIZE_MAX;
    c->inAdded_ = false;
  }
  if (!wasAdded)
    for (int k = 0; k < 3; ++k) LeavePhase(k, c);
  if (!c->inUpdates_) return;
  c->inUpdates_ = false;
  if (wasAdded) return;  // it had not joined the update calls yet
  UpdateEntry* u = FindUpdate(updates_, c);
  if (!u) u = FindUpdate(updatesJoining_, c);
  if (u && u->c == c) {
    u->c = nullptr;
    updatesHaveHoles_ = true;
  }
}

void Engine::LeavePhase(int list, Component* c) {
  PhaseList& l = phases_[list];
  size_t i = c->phaseSlot_[list];
  if (i < l.items.size() && l.items[i] == c) {
    l.items[i] = nullptr;
    l.holes = true;
  }
  c->phaseSlot_[list] = SIZE_MAX;
}

void Engine::ClosePhaseHoles(int list) {
  PhaseList& l = phases_[list];
  if (!l.holes) return;
  l.items.erase(std::remove(l.items.begin(), l.items.end(), nullptr), l.items.end());
  l.holes = false;
  for (size_t i = 0; i < l.items.size(); ++i) l.items[i]->phaseSlot_[list] = i;
}

void Engine::CloseLiveHoles() {
  if (!liveHasHoles_) return;
  live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
  liveHasHoles_ = false;
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->updateSlot_ = i;
}

void Engine::JoinUpdates(Component* c) {
  c->inUpdates_ = true;
  if (UpdateEntry* old = FindUpdate(updates_, c)) {
    old->c = c;  // its place is still there
    return;
  }
  // Its place in the order it had when it went live (the key it was sorted by then).
  UpdateEntry e{c->updateOrder_, c->GetInstanceID(), c};
  auto it = std::lower_bound(updates_.begin(), updates_.end(), e, UpdateEntry::Before);
  size_t at = (size_t)(it - updates_.begin());
  updates_.insert(it, e);
  if (updateAt_ != SIZE_MAX && at <= updateAt_) ++updateAt_;  // the pass goes on where it was
}

void Engine::MergeAdded() {
  if (addedHasHoles_) {
    added_.erase(std::remove(added_.begin(), added_.end(), nullptr), added_.end());
    addedHasHoles_ = false;
  }
  if (added_.empty()) return;
  if (liveHasHoles_) {
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    liveHasHoles_ = false;
  }
  std::sort(added_.begin(), added_.end(), Earlier);
  std::vector<Component*> merged;
  merged.reserve(live_.size() + added_.size());
  std::merge(live_.begin(), live_.end(), added_.begin(), added_.end(), std::back_inserter(merged), Earlier);
  live_.swap(merged);
  // The new ones still have to start, and have not shown yet whether they take fixed or late
  // updates: each list keeps live_'s order.
  for (int k = 0; k < 3; ++k) {
    ClosePhaseHoles(k);
    std::vector<Component*>& items = phases_[k].items;
    std::vector<Component*> both;
    both.reserve(items.size() + added_.size());
    std::merge(items.begin(), items.end(), added_.begin(), added_.end(), std::back_inserter(both), Earlier);
    items.swap(both);
    for (size_t i = 0; i < items.size(); ++i) items[i]->phaseSlot_[k] = i;
  }
  // They join the update calls at the next update pass (one may be running now).
  std::vector<UpdateEntry> joining;
  joining.reserve(updatesJoining_.size() + added_.size());
  for (Component* c : added_) {
    c->updateOrder_ = c->executionOrder();
    joining.push_back({c->updateOrder_, c->GetInstanceID(), c});
  }
  if (!updatesJoining_.empty()) {
    std::vector<UpdateEntry> both;
    both.reserve(joining.size() + updatesJoining_.size());
    std::merge(updatesJoining_.begin(), updatesJoining_.end(), joining.begin(), joining.end(), std::back_inserter(both), UpdateEntry::Before);
    joining.swap(both);
  }
  updatesJoining_.swap(joining);
  added_.clear();
  for (size_t i = 0; i < live_.size(); ++i) {
    live_[i]->updateSlot_ = i;
    live_[i]->inAdded_ = false;
  }
}

// Update for the components that still want it, in live_'s order. An
// entry leaves the list when its component is destroyed or stops its updates; a component put
// back during the pass is called in it if its place is still ahead.
void Engine::UpdatePass() {
  MergeAdded();
  if (updatesHaveHoles_ || !updatesJoining_.empty()) {
    std::vector<UpdateEntry> next;
    next.reserve(updates_.size() + updatesJoining_.size());
    auto left = [](const UpdateEntry& u) { return u.c == nullptr; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), left), updates_.end());
    updatesJoining_.erase(std::remove_if(updatesJoining_.begin(), updatesJoining_.end(), left), updatesJoining_.end());
    std::merge(updates_.begin(), updates_.end(), updatesJoining_.begin(), updatesJoining_.end(), std::back_inserter(next),
               UpdateEntry::Before);
    updates_.swap(next);
    updatesJoining_.clear();
    updatesHaveHoles_ = false;
  }
  for (updateAt_ = 0; updateAt_ < updates_.size(); ++updateAt_) {
    Component* c = updates_[updateAt_].c;
    if (!c) continue;
    if (c->wantsUpdate_ && c->started_ && c->isActiveAndEnabled()) Guard(*this, c, "Update", [&] { c->Update(); });
    // The call may have destroyed the component (its entry is empty then) or stopped its updates.
    UpdateEntry& u = updates_[updateAt_];
    if (u.c == c && !c->wantsUpdate_) {
      u.c = nullptr;
      c->inUpdates_ = false;
      updatesHaveHoles_ = true;
    }
  }
  updateAt_ = SIZE_MAX;
}

void Engine::HookPass(int list, unsigned char unusedBit, const char* hook, void (Component::*fn)()) {
  MergeAdded();
  ClosePhaseHoles(list);
  std::vector<Component*>& items = phases_[list].items;
  const size_t n = items.size();  // components added by the calls wait for the next pass
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    Guard(*this, c, hook, [&] { (c->*fn)(); });
    // The call may have destroyed the component (its entry is empty then).
    if (items[i] == c && (c->hooksUnused_ & unusedBit)) LeavePhase(list, c);
  }
}

void Engine::CallEnable(Component* c) {
  Ref<Component> r(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    Guard(*this, c, "Awake", [&] { c->Awake(); });
    if (!r) return;
  }
  if (c->enabled_ && !c->onEnableCalled_ && c->gameObject_->activeInHierarchy() && !c->destroyed_) {
    c->onEnableCalled_ = true;
    Guard(*this, c, "OnEnable", [&] { c->OnEnable(); });
  }
}

void Engine::CallDisable(Component* c) {
  if (!c->onEnableCalled_) return;
  c->onEnableCalled_ = false;
  Ref<Component> r(c);
  Guard(*this, c, "OnDisable", [&] { c->OnDisable(); });
  if (r) StopCoroutines(c);
}

void Engine::StartPass() {
  for (int round = 0; round < 8; ++round) {
    MergeAdded();
    ClosePhaseHoles(kToStart);
    bool any = false;
    std::vector<Component*>& items = phases_[kToStart].items;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = items[i];
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      LeavePhase(kToStart, c);
      any = true;
      Guard(*this, c, "Start", [&] { c->Start(); });
    }
    if (!any || added_.empty()) break;
  }
}

void Engine::ActivateTree(GameObject* root) {
  if (!root) return;
  Transform* p = root->transform()->parent();
  // Mark the subtree inactive so that UpdateActiveInHierarchy sees every active object change.
  for (GameObject* g : root->Subtree()) g->activeInHierarchy_ = false;
  root->UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

// ---------------------------------------------------------------------------------------------
// Objects.
GameObject* Engine::CreateGameObject(const std::string& name, Scene* scene, bool rect, bool activate) {
  if (!scene) scene = active_.get();
  HierarchyChanged();
  auto* go = new GameObject();
  go->name = name;
  go->scene_ = scene;
  scene->AddObject(go);
  scene->AddRoot(go);
  Transform* t = nullptr;
  if (rect) {
    const TypeInfo* rt = Registry::Get().Find("RectTransform");
    if (rt && rt->create) t = static_cast<Transform*>(rt->create());
  }
  if (!t) t = new Transform();
  go->transform_ = t;
  go->Attach(t, nullptr);
  if (activate) {
    go->activeInHierarchy_ = false;
    go->UpdateActiveInHierarchy(true);
  }
  return go;
}

void Engine::RequestDestroy(Object* obj, float delay) {
  if (delay <= 0) obj->destroyRequested_ = true;
  destroys_.push_back({Ref<Object>(obj), time.time + delay});
}

void Engine::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyObjectTree(go, ServiceSnapshot());
  else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponent(c);
}

void Engine::DestroyComponent(Component* c) {
  if (c->destroyed_) return;
  GameObject* go = c->gameObject_;
  if (c == go->transform_) {
    Debug::LogWarning("a Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  CallDisable(c);
  c->destroyed_ = true;
  if (c->awoken_) Guard(*this, c, "OnDestroy", [&] { c->OnDestroy(); });
  StopCoroutines(c);
  Unregister(c);
  for (EngineService* s : ServiceSnapshot()) s->OnDestroyed(c);
  c->ExpireLife();
  auto& v = go->components_;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == c) { v.erase(it); break; }
}

// Every step is linear in the tree: no object or component is looked for in a list (see
// Unregister and Scene), and the services are the snapshot the caller took once.
void Engine::DestroyObjectTree(GameObject* root, const std::vector<EngineService*>& services) {
  if (!root || !root->lifeToken()) return;
  HierarchyChanged();
  std::vector<GameObject*> tree = root->Subtree();
  // Hooks first (they may still look at the tree), then the memory.
  for (GameObject* g : tree) {
    g->destroyRequested_ = true;
    for (auto& up : g->components_) {
      Component* c = up.get();
      if (c == g->transform_) continue;
      CallDisable(c);
    }
  }
  for (GameObject* g : tree) {
    for (auto& up : g->components_) {
      Component* c = up.get();
      if (c == g->transform_ || c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) Guard(*this, c, "OnDestroy", [&] { c->OnDestroy(); });
      StopCoroutines(c);
      Unregister(c);
    }
  }
  for (GameObject* g : tree) {
    for (EngineService* s : services) {
      for (auto& up : g->components_) s->OnDestroyed(up.get());
      s->OnDestroyed(g);
    }
  }
  // Detach the root from its parent or scene.
  if (Transform* p = root->transform_->parent_) {
    auto& v = p->children_;
    v.erase(std::remove(v.begin(), v.end(), root->transform_), v.end());
    root->transform_->parent_ = nullptr;
  } else if (Scene* s = root->scene_) {
    s->RemoveRoot(root);
  }
  for (GameObject* g : tree) {
    for (auto& up : g->components_) up->ExpireLife();
    g->ExpireLife();
  }
  // Free children before parents; each lives in its scene's list.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it)
    if (Scene* s = (*it)->scene_) s->FreeObject(*it);
}

void Engine::MakePersistent(Object* obj) {
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  if (!go) return;
  go = go->transform()->root()->gameObject();
  if (go->scene_ == persistent_.get()) return;
  HierarchyChanged();
  Scene* from = go->scene_;
  std::vector<GameObject*> tree = go->Subtree();
  from->RemoveRoot(go);
  persistent_->AddRoot(go);
  for (GameObject* g : tree) {
    auto& src = from->objects_;
    size_t i = g->objectSlot_;
    if (i >= src.size() || src[i].get() != g)
      i = std::find_if(src.begin(), src.end(), [g](auto& u) { return u.get() == g; }) - src.begin();
    if (i < src.size()) {
      persistent_->AddObject(src[i].release());
      from->holes_ = true;
    }
    g->scene_ = persistent_.get();
  }
}

void Engine::ProcessDestroys() {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due, later;
  for (auto& d : destroys_) (d.due <= time.time + 1e-9 ? due : later).push_back(d);
  destroys_.swap(later);
  for (auto& d : due)
    if (Object* o = d.obj.get()) DestroyNow(o);
}

// ---------------------------------------------------------------------------------------------
// Coroutines and invokes.
void Engine::AddCoroutine(Component* owner, Coroutine::Handle h) {
  owner->hadCoroutine_ = true;
  coroutines_.push_back({Ref<Component>(owner), h});
}

void Engine::StopCoroutines(Component* owner) {
  // Most components never start one; a tree of many leaves without walking the list for each.
  if (!owner->hadCoroutine_) return;
  for (auto& c : coroutines_)
    if (c.h && (c.owner.get() == owner || !c.owner)) {
      if (c.h == running_) {
        // The coroutine being resumed stopped itself (say, by disabling its own object): its
        // frame is still executing, so it is destroyed once it has suspended again.
        runningStopped_ = true;
      } else {
        c.h.destroy();
      }
      c.h = {};
    }
}

void Engine::RunCoroutines() {
  const size_t n = coroutines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto h = coroutines_[i].h;
    if (!h) continue;
    Component* owner = coroutines_[i].owner.get();
    if (!owner || !owner->isActiveAndEnabled()) {
      coroutines_[i].h.destroy();
      coroutines_[i].h = {};
      continue;
    }
    bool finished = false;
    running_ = h;
    runningStopped_ = false;
    try {
      finished = Coroutine::Step(h);
    } catch (const std::exception& ex) {
      ReportUnhandled((owner->typeInfo() ? owner->typeInfo()->name : std::string("component")) + " coroutine", ex.what());
      finished = true;
    }
    running_ = {};
    if (runningStopped_) {
      h.destroy();  // its slot was emptied by StopCoroutines
      runningStopped_ = false;
      continue;
    }
    if (finished) {
      h.destroy();
      for (auto& c : coroutines_)
        if (c.h == h) c.h = {};
    }
  }
  coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(), [](auto& c) { return !c.h; }), coroutines_.end());
}

void Engine::RunInvokes() {
  const size_t n = invocations.size();
  for (size_t i = 0; i < n; ++i) {
    if (invocations[i].cancelled || invocations[i].due > time.time + 1e-9) continue;
    Component* owner = invocations[i].owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      if (!owner) invocations[i].cancelled = true;
      continue;
    }
    Invocation inv = invocations[i];
    if (inv.repeat < 0) invocations[i].cancelled = true;
    else invocations[i].due += inv.repeat;
    Guard(*this, owner, "Invoke", [&] {
      if (inv.fn) inv.fn();
      else if (!owner->CallMethod(inv.method))
        Debug::LogWarning("Invoke: " + owner->gameObject()->name + " has no method \"" + inv.method + "\"");
    });
  }
  invocations.erase(std::remove_if(invocations.begin(), invocations.end(), [](auto& i) { return i.cancelled; }), invocations.end());
}

// ---------------------------------------------------------------------------------------------
// Scenes.
void Engine::LoadScene(const std::string& name) {
  const BuildEntry* e = buildList.ByName(name);
  if (!e) { Debug::LogError("LoadScene: no scene named \"" + name + "\" in the build list"); return; }
  pendingLoad_ = *e;
}
void Engine::LoadScene(int number) {
  const BuildEntry* e = buildList.ByNumber(number);
  if (!e) { Debug::LogError("LoadScene: no scene number " + std::to_string(number) + " in the build list"); return; }
  pendingLoad_ = *e;
}

void Engine::UnloadScene(Scene& s) {
  // Held by Refs: a root's OnDestroy may destroy a later root.
  const auto& list = s.rootObjects();
  std::vector<Ref<GameObject>> roots(list.begin(), list.end());
  std::vector<EngineService*> services = ServiceSnapshot();
  for (auto& g : roots)
    if (g) DestroyObjectTree(g.get(), services);
  s.objects_.clear();
  s.roots_.clear();
  s.holes_ = false;
}

bool Engine::LoadSceneNow(const BuildEntry& e) {
  UnloadScene(*active_);
  active_ = std::make_unique<Scene>();
  HierarchyChanged();
  active_->name = e.name;
  active_->buildIndex = e.number;
  active_->file = e.file;
  std::vector<std::string> errors;
  bool ok = BuildSceneFromFile(*this, *active_, config.contentDir + "/" + e.file, errors);
  for (auto& err : errors) ReportContentError(err);
  const auto& roots = active_->rootObjects();
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (r) ActivateTree(r.get());
  Debug::Log("scene loaded: " + e.name + " #" + std::to_string(e.number));
  auto subs = loadedSubs_;
  for (auto& s : subs) {
    if (s.owned && !s.owner) continue;
    try {
      s.fn(*active_, LoadSceneMode::Single);
    } catch (const std::exception& ex) {
      ReportUnhandled("sceneLoaded", ex.what());
    }
  }
  loadedSubs_.erase(std::remove_if(loadedSubs_.begin(), loadedSubs_.end(), [](auto& s) { return s.owned && !s.owner; }), loadedSubs_.end());
  return ok;
}

int Engine::AddSceneLoaded(SceneManager::LoadedFn fn, Object* owner) {
  loadedSubs_.push_back({nextSubId_, std::move(fn), owner != nullptr, Ref<Object>(owner)});
  return nextSubId_++;
}
void Engine::RemoveSceneLoaded(int id) {
  loadedSubs_.erase(std::remove_if(loadedSubs_.begin(), loadedSubs_.end(), [id](auto& s) { return s.id == id; }), loadedSubs_.end());
}

bool Engine::Boot(const std::string& firstScene) {
  std::string err;
  if (!buildList.Load(config.contentDir, err)) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) ReportContentError(line);
    return false;
  }
  const BuildEntry* e = nullptr;
  if (firstScene.empty()) e = buildList.ByNumber(0);
  else {
    e = buildList.ByName(firstScene);
    if (!e && !firstScene.empty() && std::all_of(firstScene.begin(), firstScene.end(), ::isdigit))
      e = buildList.ByNumber(std::stoi(firstScene));
  }
  if (!e) {
    ReportContentError("no start scene \"" + (firstScene.empty() ? std::string("#0") : firstScene) + "\" in the build list");
    return false;
  }
  return LoadSceneNow(*e);
}

// ---------------------------------------------------------------------------------------------
// Messages.
void Engine::PostMessage(const std::string& object, const std::string& method, const std::string& payload) {
  std::lock_guard<std::mutex> lock(msgMutex_);
  messages_.push_back({object, method, payload});
}

void Engine::DeliverMessages() {
  std::vector<std::array<std::string, 3>> batch;
  {
    std::lock_guard<std::mutex> lock(msgMutex_);
    batch.swap(messages_);
  }
  for (auto& m : batch) SendMessage(m[0], m[1], m[2]);
}

bool Engine::SendMessage(const std::string& object, const std::string& method, const MethodArg& arg) {
  GameObject* go = GameObject::Find(object);
  if (!go) {
    Debug::LogWarning("SendMessage: no object named \"" + object + "\" for " + method);
    return false;
  }
  bool ok = false;
  try {
    ok = go->SendMessage(method, arg);
  } catch (const std::exception& ex) {
    ReportUnhandled(object + "." + method, ex.what());
    return false;
  }
  if (!ok) Debug::LogWarning("SendMessage: \"" + object + "\" has no method \"" + method + "\"");
  return ok;
}

// ---------------------------------------------------------------------------------------------
// The frame.
void Engine::RequestQuit() { quit_ = true; }

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  std::vector<Ref<Component>> comps;
  MergeAdded();
  for (auto* c : live_)
    if (c) comps.emplace_back(c);
  for (auto& r : comps)
    if (Component* c = r.get()) Guard(*this, c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  RunServices("OnPause", [&](EngineService& s) { s.OnPause(paused); });
}

void Engine::Frame(float dt) {
  g_current = this;
  if (time.frameCount > 0) {
    time.unscaledDeltaTime = dt;
    time.deltaTime = std::min(dt, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += dt;
    time.realtimeSinceStartup += dt;
  } else {
    time.unscaledDeltaTime = dt;
    time.deltaTime = std::min(dt, time.maximumDeltaTime) * time.timeScale;
  }
  input.BeginFrame();
  RunServices("BeginFrame", [](EngineService& s) { s.BeginFrame(); });
  DeliverMessages();

  StartPass();

  fixedAccumulator_ += time.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= time.fixedDeltaTime && steps < 8) {
    time.inFixedStep = true;
    HookPass(kFixedHooks, Component::kFixedUnused, "FixedUpdate", &Component::FixedUpdate);
    RunServices("FixedStep", [&](EngineService& s) { s.FixedStep(time.fixedDeltaTime); });
    time.fixedTime += time.fixedDeltaTime;
    fixedAccumulator_ -= time.fixedDeltaTime;
    time.inFixedStep = false;
    ++steps;
  }
  if (steps == 8) fixedAccumulator_ = 0;

  UpdatePass();
  RunCoroutines();
  RunInvokes();
  HookPass(kLateHooks, Component::kLateUnused, "LateUpdate", &Component::LateUpdate);
  RunServices("AfterLateUpdate", [](EngineService& s) { s.AfterLateUpdate(); });
  RunServices("Render", [](EngineService& s) { s.Render(); });
  EndOfFrame();
  ++time.frameCount;
}

void Engine::EndOfFrame() {
  ProcessDestroys();
  if (pendingLoad_) {
    BuildEntry e = *pendingLoad_;
    pendingLoad_.reset();
    LoadSceneNow(e);
  }
  CloseLiveHoles();
  RunServices("EndFrame", [](EngineService& s) { s.EndFrame(); });
}

void Engine::RunFrames(int n, float dt) {
  for (int i = 0; i < n && !quit_; ++i) Frame(dt);
}
void Engine::RunSeconds(double seconds, float dt) {
  int n = (int)std::ceil(seconds / dt - 1e-6);
  RunFrames(n, dt);
}

}  // namespace engine
