#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy. Local values are
// plain fields; world values are computed through the parent chain when asked for.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class Reflector;

class Transform : public Component {
 public:
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};

  // World space.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
  Vector3 lossyScale() const;
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  void Translate(Vector3 d, bool worldSpace = false);
  void Rotate(Vector3 eulerDeg, bool worldSpace = false);
  void LookAt(Vector3 target, Vector3 up = Vector3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root() const;
  // How many ancestors it has (0 for a root).
  int depth() const {
    int d = 0;
    for (Transform* t = parent_; t; t = t->parent_) ++d;
    return d;
  }
  int childCount() const { return (int)children_.size(); }
  Transform* GetChild(int i) const { return (i >= 0 && i < (int)children_.size()) ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/' below this transform (inactive included).
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* p) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Path of names from the root, e.g. "GameBoxManager/GameBoxCanvas/ExitToMain".
  std::string path() const;

  virtual bool isRectTransform() const { return false; }

  // Content sets the local values: "position", "rotation" (Euler degrees) and "scale".
  static void Reflect(Reflector<Transform>& r);

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
