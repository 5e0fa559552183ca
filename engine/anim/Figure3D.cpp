/*
 * Makes a ragdoll from an object tree and passes control of it between animation and physics.
 * Awake calls Build to fill the limb and joint lists, then Collapse or Animate puts the listed
 * parts into the starting state. Both also switch the Animator on the figure's own object, if
 * there is one, so that only one side moves the limbs at a time.
 */
#include "engine/anim/Figure3D.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"

namespace engine {
namespace {
// A trigger collider alone does not make a limb; one solid collider among several is enough.
bool IsLimb(GameObject* go) {
  for (auto* c : go->GetComponents<Collider>())
    if (!c->isTrigger) return true;
  return false;
}
}  // namespace

void Figure3D::Awake() {
  Build();
  if (collapsed) Collapse();
  else Animate();
}

void Figure3D::Build() {
  limbs_.clear();
  joints_.clear();
  std::vector<GameObject*> order = gameObject()->Subtree();
  for (GameObject* go : order) {
    if (!IsLimb(go)) continue;
    auto* rb = go->GetComponent<Rigidbody>();
    if (!rb) {
      rb = go->AddComponent<Rigidbody>();
      rb->isKinematic = !collapsed;
      rb->mass = limbMass;
    }
    limbs_.emplace_back(rb);
    Rigidbody* above = nullptr;
    // Objects without a solid collider are passed over: in a chain of torso, empty pivot and hand,
    // the hand joins the torso.
    for (Transform* t = go->transform()->parent(); t && !above; t = t == transform() ? nullptr : t->parent())
      if (IsLimb(t->gameObject())) above = t->gameObject()->GetComponent<Rigidbody>();
    if (!above) continue;
    auto* joint = go->GetComponent<CharacterJoint>();
    if (!joint) {
      joint = go->AddComponent<CharacterJoint>();
      joint->connectedBody = above;
      joint->anchor = {};
      joint->twistLimit = limitAngle;
      joint->swing1Limit = limitAngle;
      joint->swing2Limit = limitAngle;
      joint->useLimits = !collapsed;
    }
    joints_.emplace_back(joint);
  }
}

void Figure3D::Collapse(Vector3 impulse) {
  collapsed = true;
  // Left on, the Animator would go on posing limbs that physics should now move.
  if (auto* a = GetComponent<Animator>()) a->SetEnabled(false);
  for (auto& j : joints_)
    if (j) j->SetUseLimits(false);
  for (auto& r : limbs_) {
    if (!r) continue;
    r->SetKinematic(false);
    r->SetUseGravity(true);
    r->WakeUp();
    if (impulse.sqrMagnitude() > 0) r->AddForce(impulse, ForceMode::VelocityChange);
  }
}

void Figure3D::Animate() {
  collapsed = false;
  for (auto& r : limbs_)
    if (r) r->SetKinematic(true);
  for (auto& j : joints_)
    if (j) j->SetUseLimits(true);
  if (auto* a = GetComponent<Animator>()) a->SetEnabled(true);
}

std::vector<Rigidbody*> Figure3D::limbs() const {
  std::vector<Rigidbody*> v;
  for (auto& r : limbs_)
    if (r) v.push_back(r.get());
  return v;
}

std::vector<CharacterJoint*> Figure3D::joints() const {
  std::vector<CharacterJoint*> v;
  for (auto& j : joints_)
    if (j) v.push_back(j.get());
  return v;
}

}  // namespace engine
