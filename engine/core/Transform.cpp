/*
 * Derives world values from the local ones by walking up the parent chain, and converts world
 * values back to local ones when they are set. No derived value is cached here, so a change to an
 * ancestor shows at the next read, at a cost that grows with depth. Changing the parent or the
 * sibling order also has to keep the child lists, the scene's roots and the scene's ownership of
 * objects in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

GB_REGISTER(engine::Transform, "Transform");

namespace engine {

void Transform::Reflect(Reflector<Transform>& r) {
  r.Field("position", &Transform::localPosition);
  r.Field("rotation", &Transform::localRotation);
  r.Field("scale", &Transform::localScale);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  // The parent's matrix stands on the left, so a point passes through the local transform first
  // and then through that of each ancestor.
  Matrix4x4 m = Matrix4x4::TRS(localPosition, localRotation, localScale);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

// localPosition is a point in the parent's space, so the parent's matrix alone applies; this
// transform's own rotation and scale do not move its origin.
Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition) : localPosition;
}
void Transform::SetPosition(Vector3 p) {
  localPosition = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
}
Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation).normalized() : localRotation;
}
void Transform::SetRotation(Quaternion q) {
  localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
}
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  // The scales are multiplied axis by axis without regard to rotation: (2, 1, 1) under a parent of
  // (3, 1, 1) gives (6, 1, 1).
  for (auto* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
  return s;
}

void Transform::Translate(Vector3 d, bool world) {
  if (world) SetPosition(position() + d);
  else SetPosition(position() + TransformDirection(d));
}
void Transform::Rotate(Vector3 e, bool world) {
  Quaternion q = Quaternion::Euler(e);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (world) SetRotation(q * rotation());
  else localRotation = (localRotation * q).normalized();
}
void Transform::LookAt(Vector3 target, Vector3 up) { SetRotation(Quaternion::LookRotation(target - position(), up)); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // "a/b" takes the first child named "a", then that child's first child named "b". There is no
  // going back to try a second "a", and a name that is not found makes `cur` null, which ends the
  // search.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (auto* c : cur->children_)
      if (c->gameObject()->name == part) { next = c; break; }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == p) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& v = parent_->children_;
    return (int)(std::find(v.begin(), v.end(), this) - v.begin());
  }
  auto* s = gameObject()->scene();
  if (!s) return 0;
  auto& r = s->rootObjects();
  return (int)(std::find(r.begin(), r.end(), gameObject()) - r.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (Engine* e = Engine::CurrentOrNull()) e->HierarchyChanged();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // The index counts places after the removal: in [A, B, C], moving A to 1 gives [B, A, C].
    // Clamping lets SetAsLastSibling pass a huge number.
    i = std::clamp(i, 0, (int)v.size());
    v.insert(v.begin() + i, this);
    return;
  }
  Scene* s = gameObject()->scene();
  if (!s) return;
  s->Compact();
  auto& r = s->roots_;
  auto it = std::find(r.begin(), r.end(), gameObject());
  if (it == r.end()) return;
  r.erase(it);
  i = std::clamp(i, 0, (int)r.size());
  r.insert(r.begin() + i, gameObject());
}

std::string Transform::path() const {
  std::string p = gameObject()->name;
  for (auto* t = parent_; t; t = t->parent_) p = t->gameObject()->name + "/" + p;
  return p;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  if (Engine* e = Engine::CurrentOrNull()) e->HierarchyChanged();
  // The world values must be read while parent_ still points to the old parent; the relinking
  // below changes what they come to.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  GameObject* go = gameObject();
  Scene* oldScene = go->scene_;
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
  } else if (oldScene) {
    auto& r = oldScene->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
  }
  parent_ = p;
  // A child joins its parent's scene. An object that becomes a root stays in a persistent scene,
  // but otherwise goes to the active one.
  Scene* newScene = p ? p->gameObject()->scene_ : (oldScene && oldScene->persistent ? oldScene : &Engine::Current().activeScene());
  if (p) p->children_.push_back(this);
  else newScene->AddRoot(go);
  if (newScene != oldScene && oldScene) {
    // Move ownership of the whole subtree to the new scene.
    for (GameObject* g : go->Subtree()) {
      auto& src = oldScene->objects_;
      auto it = std::find_if(src.begin(), src.end(), [g](auto& u) { return u.get() == g; });
      if (it != src.end()) {
        // release() hands the object over without destroying it, so only an empty entry is left to
        // erase.
        newScene->AddObject(it->release());
        src.erase(it);
      }
      g->scene_ = newScene;
    }
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    // Divides out the new parent's scale: world 2 under a parent of 4 becomes local 0.5. On an
    // axis where the parent's scale is 0, the world value is kept to avoid dividing by zero.
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  go->UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

}  // namespace engine
