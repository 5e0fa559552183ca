#pragma once
// A component: behaviour attached to a GameObject. The engine calls the lifecycle hooks in the
// order documented in Engine.cpp; a component overrides the ones it needs.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct Collision2D;
class Collider2D;
struct Collision;
class Collider;
struct TypeInfo;

// An argument of a method called by name (button bindings, animation events, SendMessage).
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks. Each default tells the engine that the component needs no more calls of
  // it, so a type that does not override one costs nothing per frame there (an override must not
  // call the default for that reason). Update is called once a frame while the component is
  // active and enabled; FixedUpdate at each fixed step; LateUpdate after the updates.
  virtual void FixedUpdate() { hooksUnused_ |= kFixedUnused; }
  virtual void Update() { StopUpdates(); }
  virtual void LateUpdate() { hooksUnused_ |= kLateUnused; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // Pointer pressed or released over this object's collider (2D or 3D).
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseDrag() {}
  // Contact events, dispatched after the physics step.
  virtual void OnCollisionEnter2D(const Collision2D& c) {}
  virtual void OnCollisionStay2D(const Collision2D& c) {}
  virtual void OnCollisionExit2D(const Collision2D& c) {}
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerStay2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnCollisionEnter(const Collision& c) {}
  virtual void OnCollisionStay(const Collision& c) {}
  virtual void OnCollisionExit(const Collision& c) {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}

  // Within a phase, components run by execution order, then by creation order.
  virtual int executionOrder() const { return 0; }

  // Coroutines owned by this component.
  void StartCoroutine(Coroutine c);
  void StopAllCoroutines();

  // Delayed calls of a reflected method by name (scaled time), or of a function.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke(const std::string& method);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;
  void InvokeFn(std::function<void()> fn, float delay, const std::string& label = "");

  // Calls a reflected method by name on this component; false when it has no such method.
  bool CallMethod(const std::string& method, const MethodArg& arg = {});

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // The registered type of this component (null for unregistered types).
  const TypeInfo* typeInfo() const { return type_; }
  bool started() const { return started_; }
  // Whether the engine still calls this component's Update, FixedUpdate and LateUpdate.
  bool wantsUpdate() const { return wantsUpdate_; }
  bool takesFixedUpdates() const { return !(hooksUnused_ & kFixedUnused); }
  bool takesLateUpdates() const { return !(hooksUnused_ & kLateUnused); }

 protected:
  // An Update with nothing left to do takes the component out of the engine's update calls
  // (from when the current call returns); ResumeUpdates puts it back at its place in the update
  // order, so its next call comes in the same pass if that place is still ahead.
  void StopUpdates() { wantsUpdate_ = false; }
  void ResumeUpdates();

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;       // OnDestroy ran
  bool wantsUpdate_ = true;      // see StopUpdates
  bool inUpdates_ = false;       // in the engine's update list, or waiting to join it
  int updateOrder_ = 0;          // the execution order it was placed by in the update list
  uint64_t order_ = 0;           // creation sequence
  // Its place in the engine's update list, or in the list of components added since the last
  // merge (`inAdded_`), so that leaving it costs the same for one component as for many.
  size_t updateSlot_ = SIZE_MAX;
  bool inAdded_ = false;
  // Its places in the engine's lists of components still to start and of those that take fixed
  // and late updates (see Engine::PhaseList), and which of the default hooks it reached.
  size_t phaseSlot_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
  static constexpr unsigned char kFixedUnused = 1, kLateUnused = 2;
  unsigned char hooksUnused_ = 0;
  bool hadCoroutine_ = false;  // a coroutine was started on it: stopping them has work to do
};

}  // namespace engine
