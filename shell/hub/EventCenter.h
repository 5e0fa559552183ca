#pragma once
// The process-wide publish/subscribe bus. Each event has one signature at a time (its arity and
// argument types); subscribing, unsubscribing or broadcasting with another signature is an error
// raised to the caller. A callback is an ordered invocation list of (target, method) entries,
// compared by value, so a listener that builds a fresh callback for the same object and method
// removes the one it added.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "shell/hub/EventInfo.h"

// Raised for a listener or broadcast of the wrong signature, or a removal that cannot be done.
class EventCenterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace eventcenter_detail {
// Identity of a method: its target object and the bytes of the member (or free) function pointer.
struct EntryKey {
  const void* target = nullptr;
  std::type_index fnType = typeid(void);
  unsigned char bytes[32] = {};
  bool operator==(const EntryKey& o) const {
    return target == o.target && fnType == o.fnType && std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
  }
};
template <class F>
EntryKey MakeKey(const void* target, F fn) {
  static_assert(sizeof(F) <= 32);
  EntryKey k;
  k.target = target;
  k.fnType = typeid(F);
  std::memcpy(k.bytes, &fn, sizeof(F));
  return k;
}
template <class T> std::string TypeName();
template <> inline std::string TypeName<bool>() { return "bool"; }
template <> inline std::string TypeName<int>() { return "int"; }
template <> inline std::string TypeName<float>() { return "float"; }
template <> inline std::string TypeName<double>() { return "double"; }
template <> inline std::string TypeName<std::string>() { return "string"; }
template <class T> std::string TypeName() { return typeid(T).name(); }
}  // namespace eventcenter_detail

// A multicast callback of zero to four arguments.
template <class... Args>
class EventCallBack {
 public:
  struct Entry {
    eventcenter_detail::EntryKey key;
    std::function<void(Args...)> fn;
  };
  EventCallBack() = default;
  // A method of an object.
  template <class C>
  EventCallBack(C* target, void (C::*method)(Args...))
      : entries_{{eventcenter_detail::MakeKey(target, method), [target, method](Args... a) { (target->*method)(a...); }}} {}
  // A free function.
  EventCallBack(void (*fn)(Args...)) : entries_{{eventcenter_detail::MakeKey(nullptr, fn), fn}} {}

  static std::string TypeName() {
    std::string n = "EventCallBack";
    if constexpr (sizeof...(Args) > 0) {
      n += "<";
      bool first = true;
      ((n += (first ? "" : ", ") + eventcenter_detail::TypeName<std::remove_cvref_t<Args>>(), first = false), ...);
      n += ">";
    }
    return n;
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

  // Appends o's list to this one.
  EventCallBack Combine(const EventCallBack& o) const {
    EventCallBack r = *this;
    r.entries_.insert(r.entries_.end(), o.entries_.begin(), o.entries_.end());
    return r;
  }
  // Removes the last occurrence of o's entry sequence; unchanged when it is not there.
  EventCallBack Remove(const EventCallBack& o) const {
    EventCallBack r = *this;
    const size_t n = o.entries_.size();
    if (n == 0 || n > r.entries_.size()) return r;
    for (size_t i = r.entries_.size() - n + 1; i-- > 0;) {
      bool match = true;
      for (size_t k = 0; k < n && match; ++k) match = r.entries_[i + k].key == o.entries_[k].key;
      if (match) {
        r.entries_.erase(r.entries_.begin() + i, r.entries_.begin() + i + n);
        return r;
      }
    }
    return r;
  }
  void Invoke(Args... a) const {
    for (auto& e : entries_) e.fn(a...);
  }

 private:
  std::vector<Entry> entries_;
};

class EventCenter {
 public:
  template <class... Args>
  static void AddListener(EventInfo eventType, EventCallBack<Args...> callBack) {
    OnListenerAdding(eventType, Sig<Args...>(), EventCallBack<Args...>::TypeName());
    auto it = m_EventTable.find(eventType);
    if (it != m_EventTable.end()) {
      auto* cur = it->second.template As<Args...>();
      EventCallBack<Args...> base = cur ? *cur : EventCallBack<Args...>();
      it->second = Stored::Of(base.Combine(callBack));
    } else {
      m_EventTable.emplace(eventType, Stored::Of(callBack));
    }
  }

  template <class... Args>
  static void RemoveListener(EventInfo eventType, EventCallBack<Args...> callBack) {
    OnListenerRemoving(eventType, Sig<Args...>(), EventCallBack<Args...>::TypeName());
    auto& s = m_EventTable.at(eventType);
    s = Stored::Of(s.template As<Args...>()->Remove(callBack));
  }

  static void BroadCast(EventInfo eventType) {
    auto it = m_EventTable.find(eventType);
    if (it == m_EventTable.end() || it->second.empty()) return;
    auto* cb = it->second.As<>();
    if (!cb) return;
    EventCallBack<> snapshot = *cb;  // the list as it stood when the broadcast began
    snapshot.Invoke();
  }

  template <class... Args, class... P>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) == sizeof...(P))
  static void BroadCast(EventInfo eventType, P&&... args) {
    auto it = m_EventTable.find(eventType);
    if (it == m_EventTable.end()) return;
    auto* cb = it->second.template As<Args...>();
    if (!cb || it->second.empty())
      throw EventCenterError(Format("广播事件错误，事件{0}对应委托具有不同类型。", {EventInfoName(eventType)}));
    EventCallBack<Args...> snapshot = *cb;
    snapshot.Invoke(std::forward<P>(args)...);
  }

  // For inspection in tests: whether the table has the key, and how many entries it holds.
  static bool HasKey(EventInfo e) { return m_EventTable.count(e) > 0; }
  static size_t ListenerCount(EventInfo e) {
    auto it = m_EventTable.find(e);
    return it == m_EventTable.end() ? 0 : it->second.count;
  }
  // Empties the table; the engine calls it for every new engine so tests start clean.
  static void ResetForNewEngine() { m_EventTable.clear(); }

 private:
  struct Stored {
    std::type_index sig = typeid(void);
    std::string typeName;
    std::shared_ptr<void> value;  // EventCallBack<Args...>
    size_t count = 0;
    bool empty() const { return count == 0; }
    template <class... Args>
    EventCallBack<Args...>* As() const {
      if (sig != Sig<Args...>() || !value) return nullptr;
      return static_cast<EventCallBack<Args...>*>(value.get());
    }
    template <class... Args>
    static Stored Of(const EventCallBack<Args...>& cb) {
      Stored s;
      s.count = cb.size();
      if (s.count == 0) return s;  // the empty value has no signature
      s.sig = Sig<Args...>();
      s.typeName = EventCallBack<Args...>::TypeName();
      s.value = std::make_shared<EventCallBack<Args...>>(cb);
      return s;
    }
  };
  template <class... Args>
  static std::type_index Sig() { return typeid(EventCallBack<Args...>); }

  static void OnListenerAdding(EventInfo eventType, std::type_index sig, const std::string& name);
  static void OnListenerRemoving(EventInfo eventType, std::type_index sig, const std::string& name);
  static std::string Format(std::string pattern, std::initializer_list<std::string> args);

  static std::map<EventInfo, Stored> m_EventTable;
};
