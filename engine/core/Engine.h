#pragma once
// All engine state lives in one Engine; the static facades (Time, Input, SceneManager,
// PlayerPrefs, ...) forward to the current one. Tests build a fresh Engine each, with its own
// store and seed.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AudioListener.h"
#include "engine/core/BuildList.h"
#include "engine/core/Component.h"
#include "engine/core/ContentDir.h"
#include "engine/core/FramePhases.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace engine {

struct EngineConfig {
  std::string contentDir = DefaultContentDir();  // see ContentDir.h for where it is looked for
  std::string dataDir;      // folder of the store; empty keeps the store in memory
  uint32_t seed = 1;
  int screenWidth = 1080;   // virtual screen, pixels
  int screenHeight = 1920;
  bool headless = true;
};

// A subsystem living in the engine (physics worlds, tweens, audio, renderer, store, network,
// host). Created on first use through Engine::Service<T>(); its hooks run in the order of its
// slot in the frame table (FramePhases.h), whenever it was made.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual FrameSlot frameSlot() const = 0;
  virtual void BeginFrame() {}              // after input, before Start
  virtual void FixedStep(float dt) {}       // after FixedUpdate: simulate, then dispatch contacts
  virtual void AfterLateUpdate() {}         // tweens, animators
  virtual void Render() {}
  virtual void EndFrame() {}                // after destroys and scene loads: store commit
  virtual void OnPause(bool paused) {}
  virtual void OnQuit() {}
  virtual void OnDestroyed(Object* obj) {}  // an object or component is being destroyed
};

class Engine {
 public:
  explicit Engine(EngineConfig cfg = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  EngineConfig config;
  TimeState time;
  InputState input;
  Settings settings;
  std::mt19937 rng;
  BuildList buildList;
  AudioListenerState audioListener;

  // Loads the build list and opens `firstScene` (default: build number 0). False when the build
  // list or the scene cannot be loaded (logged).
  bool Boot(const std::string& firstScene = "");
  // One frame of `dt` unscaled seconds; the order of the phases is documented in Engine.cpp.
  void Frame(float dt);
  void RunFrames(int n, float dt = 1.f / 60.f);
  void RunSeconds(double seconds, float dt = 1.f / 60.f);
  bool quitRequested() const { return quit_; }
  void RequestQuit();
  void SetPaused(bool paused);

  // Scenes.
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  std::vector<Scene*> loadedScenes();
  void LoadScene(const std::string& name);
  void LoadScene(int number);
  bool hasPendingLoad() const { return pendingLoad_.has_value(); }
  // Loads a scene at once (boot, tests); false if unknown or broken.
  bool LoadSceneNow(const BuildEntry& e);
  int AddSceneLoaded(SceneManager::LoadedFn fn, Object* owner);
  void RemoveSceneLoaded(int id);

  // Changes whenever an object is created or destroyed, a transform is reparented or reordered
  // among its siblings, or a scene is loaded or moved to: lists built from the hierarchy (the
  // UI's layout order and raycast candidates) build again when it differs from theirs.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void HierarchyChanged() { ++hierarchyVersion_; }
  // Changes whenever a component is added to an object or removed from one (with its object or
  // alone): lists of components of a kind kept between frames build again when it differs.
  std::uint64_t componentsVersion() const { return componentsVersion_; }

  // Objects.
  GameObject* CreateGameObject(const std::string& name, Scene* scene, bool rect, bool activate = true);
  void RequestDestroy(Object* obj, float delay);
  void DestroyNow(Object* obj);
  void MakePersistent(Object* obj);
  // Runs Awake/OnEnable for the objects of `root`'s tree that are active (after a build).
  void ActivateTree(GameObject* root);

  // Messages by object name: queued from any thread, delivered at the start of a frame.
  void PostMessage(const std::string& object, const std::string& method, const std::string& payload);
  // Calls `method` on the components of the active object named `object`; logs and returns
  // false when there is no such object or method.
  bool SendMessage(const std::string& object, const std::string& method, const MethodArg& arg);

  // Services.
  template <class S>
  S& Service() {
    auto key = std::type_index(typeid(S));
    auto it = serviceIndex_.find(key);
    if (it != serviceIndex_.end()) return *static_cast<S*>(it->second);
    auto s = std::make_unique<S>(*this);
    S* raw = s.get();
    AddService(key, std::move(s));
    return *raw;
  }
  template <class S>
  S* FindService() const {
    auto it = serviceIndex_.find(std::type_index(typeid(S)));
    return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }
  // Installs a specific implementation (a window renderer, a host) before first use.
  template <class S>
  void SetService(std::unique_ptr<S> s) { AddService(std::type_index(typeid(S)), std::move(s)); }

  // Finds where an object is drawn on the virtual screen, for scripted taps; set by the UI and
  // render modules. Unset, or returning nothing, makes a tap log and skip.
  std::vector<std::function<std::optional<Vector2>(GameObject*)>> screenLocators;
  std::optional<Vector2> LocateOnScreen(GameObject* go) const;

  // Calls `call` on each enabled component of an active object (a hook such as OnMouseDown). Each
  // component is held by a Ref, so a hook may destroy or switch off anything; an exception is
  // reported as unhandled ("Object.hook") and the remaining components still get their call.
  template <class F>
  void CallOnComponents(GameObject* go, const char* hook, F&& call) {
    if (!go || !go->activeInHierarchy()) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      try {
        call(c);
      } catch (const std::exception& ex) {
        ReportUnhandled(go->name + "." + hook, ex.what());
      }
    }
  }

  // Called before each frame hook of each service (BeginFrame, FixedStep, AfterLateUpdate, Render,
  // EndFrame) and before OnPause and OnQuit, with the hook's name: a trace of the order in which
  // the services run. Unset, it costs a test per call.
  std::function<void(const EngineService&, const char* hook)> serviceTrace;

  // Hooks that reset process-wide statics of modules for every new engine (event tables...).
  static void AddResetHook(std::function<void()> fn);

  // Counters the runner and the content checker read.
  int unhandledErrors = 0;
  int contentErrors = 0;
  void ReportContentError(const std::string& msg);
  void ReportUnhandled(const std::string& where, const std::string& what);

  // Delayed calls (Invoke).
  struct Invocation {
    Ref<Component> owner;
    std::string method;
    std::function<void()> fn;
    double due;
    float repeat;  // < 0: once
    bool cancelled = false;
  };
  std::vector<Invocation> invocations;

  // Coroutines and their owners.
  void AddCoroutine(Component* owner, Coroutine::Handle h);
  void StopCoroutines(Component* owner);

  // Components in update order; internal to the frame loop.
  void Register(Component* c);
  void Unregister(Component* c);
  void CallEnable(Component* c);
  void CallDisable(Component* c);
  // Puts a component whose Update had stopped back into the update calls (ResumeUpdates).
  void JoinUpdates(Component* c);

 private:
  void AddService(std::type_index key, std::unique_ptr<EngineService> s);
  std::vector<EngineService*> ServiceSnapshot() const;
  template <class F> void RunServices(const char* hook, F&& f);
  void MergeAdded();
  void UpdatePass();
  void StartPass();
  // FixedUpdate or LateUpdate for the components of that list that are started, active and
  // enabled; a component whose default hook runs leaves the list.
  void HookPass(int list, unsigned char unusedBit, const char* hook, void (Component::*fn)());
  void RunCoroutines();
  void RunInvokes();
  void EndOfFrame();
  void ProcessDestroys();
  void DestroyObjectTree(GameObject* go, const std::vector<EngineService*>& services);
  void DestroyComponent(Component* c);
  void UnloadScene(Scene& s);
  void DeliverMessages();

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<BuildEntry> pendingLoad_;
  struct LoadedSub { int id; SceneManager::LoadedFn fn; bool owned; Ref<Object> owner; };
  std::vector<LoadedSub> loadedSubs_;
  int nextSubId_ = 1;

  std::vector<Component*> live_;   // sorted by (executionOrder, creation); null where one left
  std::vector<Component*> added_;  // null where one left
  bool liveHasHoles_ = false;
  bool addedHasHoles_ = false;
  void CloseLiveHoles();
  uint64_t nextOrder_ = 1;

  // The components whose Update is called: those of live_ that have not stopped their updates,
  // in the same order. Each entry keeps its sort key, so an entry emptied by a destroy or a stop
  // still places the others (found by binary search) until the next pass drops it.
  struct UpdateEntry {
    int executionOrder;
    uint64_t id;
    Component* c;  // null once it left
    static bool Before(const UpdateEntry& a, const UpdateEntry& b);
  };
  static UpdateEntry* FindUpdate(std::vector<UpdateEntry>& v, const Component* c);
  std::vector<UpdateEntry> updates_;
  std::vector<UpdateEntry> updatesJoining_;  // merged into live_ since the last update pass, sorted
  bool updatesHaveHoles_ = false;
  size_t updateAt_ = SIZE_MAX;  // the entry whose Update runs, during the update pass

  // Sublists of live_ in its order, so that a frame's passes look only at the components they
  // call: those not started yet, those whose FixedUpdate and whose LateUpdate have not been found
  // to be the default. The components added since the last merge join all three; a component
  // leaves one through its slot (Component::phaseSlot_), leaving a hole closed before the next
  // pass over that list.
  enum : int { kToStart = 0, kFixedHooks = 1, kLateHooks = 2 };
  struct PhaseList {
    std::vector<Component*> items;
    bool holes = false;
  };
  PhaseList phases_[3];
  void LeavePhase(int list, Component* c);
  void ClosePhaseHoles(int list);

  struct Running { Ref<Component> owner; Coroutine::Handle h; };
  std::vector<Running> coroutines_;
  Coroutine::Handle running_;
  bool runningStopped_ = false;

  struct PendingDestroy { Ref<Object> obj; double due; };
  std::vector<PendingDestroy> destroys_;

  std::mutex msgMutex_;
  std::vector<std::array<std::string, 3>> messages_;

  std::vector<std::unique_ptr<EngineService>> services_;  // in hook order
  std::map<std::type_index, EngineService*> serviceIndex_;

  std::uint64_t hierarchyVersion_ = 1;
  std::uint64_t componentsVersion_ = 1;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  friend class Component;
};

// Visits the transforms of the loaded scenes in hierarchy order (parents first, siblings in
// order); `visit` returns whether to go on into the children.
template <class F>
void InHierarchyOrder(Engine& e, F&& visit) {
  std::vector<Transform*> stack;
  for (Scene* s : e.loadedScenes()) {
    const auto& roots = s->rootObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back((*it)->transform());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (!visit(t)) continue;
      const auto& ch = t->children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
  }
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* s : Engine::Current().loadedScenes())
    for (auto& go : s->objects()) {
      if (go->destroyRequested() && !includeInactive) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (auto* t : go->GetComponents<T>()) out.push_back(t);
    }
  return out;
}

}  // namespace engine
