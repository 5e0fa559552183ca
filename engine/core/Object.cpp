/*
 * Gives each object an id from an atomic process-wide counter and a fresh life token, and forwards
 * destruction and persistence requests to the current Engine, ignoring null objects.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<char>(0)) {}
Object::~Object() = default;

void Object::Destroy(Object* obj, float delay) {
  if (!obj) return;
  Engine::Current().RequestDestroy(obj, delay);
}
void Object::DestroyImmediate(Object* obj) {
  if (!obj) return;
  Engine::Current().DestroyNow(obj);
}
void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj) return;
  Engine::Current().MakePersistent(obj);
}

}  // namespace engine
