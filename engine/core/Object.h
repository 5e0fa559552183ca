#pragma once
// Base of everything that lives in a scene, and Ref<T>, the weak reference that game code holds.
// An object's life token expires when the object is really destroyed (at the end of the frame
// for Destroy, at once for DestroyImmediate), so a Ref reads as null from then on.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  uint64_t GetInstanceID() const { return id_; }
  // True once Destroy was asked for, while the object still exists until the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }
  const std::shared_ptr<char>& lifeToken() const { return life_; }

  // Destroys a GameObject (with its children) or a Component at the end of the frame, or after
  // `delay` seconds of scaled time.
  static void Destroy(Object* obj, float delay = 0);
  static void DestroyImmediate(Object* obj);
  // Moves a root object (or the root of a component's object) to the scene that survives loads.
  static void DontDestroyOnLoad(Object* obj);

 protected:
  friend class Engine;
  friend class GameObject;
  void ExpireLife() { life_.reset(); }
  bool destroyRequested_ = false;

 private:
  uint64_t id_;
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) { if (p) token_ = static_cast<const Object*>(p)->lifeToken(); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { ptr_ = nullptr; token_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
