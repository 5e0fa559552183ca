#pragma once
// A multicast event such as a button's onClick: persistent calls bound in content (a method of a
// component, called by name with an optional fixed argument, or "SetActive" of an object, bound
// with the component name "GameObject"), then listeners added from code.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Calls a bound method of an object itself ("SetActive"); false when it has none of that name.
bool CallObjectMethod(Object* object, const std::string& method, const MethodArg& arg);

struct PersistentCall {
  Ref<Component> target;
  Ref<Object> object;     // a binding to the object itself (component "GameObject")
  std::string method;
  MethodArg arg;          // fixed argument from content
  bool dynamicArg = false;  // pass the event's own argument instead
};

template <class... Args>
class Signal {
 public:
  int AddListener(std::function<void(Args...)> fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) { listeners_.erase(it); return; }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return (int)listeners_.size(); }
  int GetPersistentEventCount() const { return (int)persistent.size(); }

  void Invoke(Args... args) {
    auto calls = persistent;
    for (auto& pc : calls) {
      if (Object* o = pc.object.get()) {
        CallObjectMethod(o, pc.method, pc.arg);
        continue;
      }
      Component* c = pc.target.get();
      if (!c) continue;
      if constexpr (sizeof...(Args) == 1) {
        if (pc.dynamicArg) { c->CallMethod(pc.method, ToArg(args...)); continue; }
      }
      c->CallMethod(pc.method, pc.arg);
    }
    auto ls = listeners_;  // a listener may add or remove listeners
    for (auto& [id, fn] : ls) fn(args...);
  }

  std::vector<PersistentCall> persistent;

 private:
  template <class A>
  static MethodArg ToArg(const A& a) {
    if constexpr (std::is_same_v<A, std::string>) return a;
    else if constexpr (std::is_same_v<A, bool>) return a;
    else if constexpr (std::is_integral_v<A>) return (int)a;
    else if constexpr (std::is_floating_point_v<A>) return (float)a;
    else return {};
  }
  std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
