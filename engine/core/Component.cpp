/*
 * Connects a component to its object and to the current engine. Enabling, coroutines and delayed
 * calls change local state or queue work on the engine, which carries it out later, while
 * CallMethod runs a reflected method at once. Queued calls name their owner, and that is how
 * cancelling and querying find them.
 */
#include "engine/core/Component.h"

#include "engine/content/Reflect.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // The flag changes before the hook runs, so the hook sees the new state. On an inactive object
  // only the flag is recorded.
  enabled_ = on;
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  auto& e = Engine::Current();
  if (on) e.CallEnable(this);
  else e.CallDisable(this);
}

void Component::ResumeUpdates() {
  if (wantsUpdate_) return;
  wantsUpdate_ = true;
  // Joins only when not already listed or waiting, so a stop and resume within one update does not
  // add it twice.
  if (!inUpdates_ && order_ != 0 && !destroyed_)
    if (Engine* e = Engine::CurrentOrNull()) e->JoinUpdates(this);
}

void Component::StartCoroutine(Coroutine c) {
  // Ownership leaves the wrapper here, so each path below must destroy the handle or pass it on.
  auto h = c.release();
  if (!h) return;
  if (h.done()) {
    // The exception is copied out first because destroying the coroutine frees the promise that
    // holds it.
    auto ex = h.promise().exception;
    h.destroy();
    if (ex) std::rethrow_exception(ex);
    return;
  }
  if (!isActiveAndEnabled()) {
    // A coroutine cannot run on an inactive component; it is dropped as it would be stopped.
    Debug::LogWarning("StartCoroutine on inactive component of \"" + (gameObject_ ? gameObject_->name : std::string()) + "\"");
    h.destroy();
    return;
  }
  Engine::Current().AddCoroutine(this, h);
}

void Component::StopAllCoroutines() { Engine::Current().StopCoroutines(this); }

void Component::Invoke(const std::string& method, float delay) {
  auto& e = Engine::Current();
  e.invocations.push_back({Ref<Component>(this), method, nullptr, e.time.time + delay, -1.f});
}
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  auto& e = Engine::Current();
  // One-shot calls store -1 as their rate, so a repeating call with a rate of 0 or less gets a
  // tiny positive one instead.
  e.invocations.push_back({Ref<Component>(this), method, nullptr, e.time.time + delay, rate > 0 ? rate : 0.0001f});
}
void Component::InvokeFn(std::function<void()> fn, float delay, const std::string& label) {
  auto& e = Engine::Current();
  e.invocations.push_back({Ref<Component>(this), label, std::move(fn), e.time.time + delay, -1.f});
}
void Component::CancelInvoke(const std::string& method) {
  // Entries are marked, not erased, so positions in the list do not shift; IsInvoking ignores
  // marked ones.
  for (auto& i : Engine::Current().invocations)
    if (i.owner.get() == this && i.method == method) i.cancelled = true;
}
void Component::CancelInvoke() {
  for (auto& i : Engine::Current().invocations)
    if (i.owner.get() == this) i.cancelled = true;
}
bool Component::IsInvoking(const std::string& method) const {
  for (auto& i : Engine::Current().invocations)
    if (i.owner.get() == this && i.method == method && !i.cancelled) return true;
  return false;
}

bool Component::CallMethod(const std::string& method, const MethodArg& arg) {
  if (!type_) type_ = Registry::Get().Of(this);
  if (!type_) return false;
  const MethodInfo* m = type_->FindMethod(method);
  if (!m) return false;
  // The reflected call takes an untyped pointer, so the type's own conversion is applied when it
  // has one.
  void* self = type_->self ? type_->self(this) : this;
  if (!self) return false;
  m->call(self, arg);
  return true;
}

}  // namespace engine
