/*
 * Builds a chain of hinged bodies from an object tree and switches it between animated and
 * collapsed. Awake fills the limb and joint lists through Build, then applies the state that
 * `collapsed` holds. Collapse and Animate walk only those lists, so an object added later is
 * untouched until Build runs again. List entries that have become null are skipped.
 */
#include "engine/anim/Figure2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

void Figure2D::Awake() {
  Build();
  if (collapsed) Collapse();
  else Animate();
}

void Figure2D::Build() {
  limbs_.clear();
  joints_.clear();
  // Limbs in tree order, so that each limb's parent limb is handled before it.
  std::vector<GameObject*> order = gameObject()->Subtree();
  for (GameObject* go : order) {
    if (!go->GetComponent<Collider2D>()) continue;
    auto* rb = go->GetComponent<Rigidbody2D>();
    if (!rb) {
      rb = go->AddComponent<Rigidbody2D>();
      // Only a body made here gets its type in Build; the Collapse or Animate call that follows in
      // Awake brings bodies the limbs already had into the same state.
      rb->bodyType = collapsed ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic;
      rb->mass = limbMass;
    }
    limbs_.emplace_back(rb);
    // The nearest limb above, within the figure.
    Rigidbody2D* above = nullptr;
    for (Transform* t = go->transform()->parent(); t && !above; t = t == transform() ? nullptr : t->parent())
      if (t->gameObject()->GetComponent<Collider2D>()) above = t->gameObject()->GetComponent<Rigidbody2D>();
    // A limb with no limb above it gets a body but no hinge.
    if (!above) continue;
    auto* hinge = go->GetComponent<HingeJoint2D>();
    if (!hinge) {
      hinge = go->AddComponent<HingeJoint2D>();
      hinge->connectedBody = above;
      hinge->anchor = {};
      hinge->limits = {-limitAngle, limitAngle};
      hinge->useLimits = !collapsed;
    }
    joints_.emplace_back(hinge);
  }
}

void Figure2D::Collapse(Vector2 impulse) {
  collapsed = true;
  for (auto& j : joints_)
    if (j) j->SetUseLimits(false);
  for (auto& r : limbs_) {
    if (!r) continue;
    r->SetBodyType(RigidbodyType2D::Dynamic);
    r->WakeUp();
    if (impulse.sqrMagnitude() > 0) r->AddForce(impulse, ForceMode2D::Impulse);
  }
}

void Figure2D::Animate() {
  collapsed = false;
  for (auto& r : limbs_) {
    if (!r) continue;
    r->SetBodyType(RigidbodyType2D::Kinematic);
    // Speed left over from a fall would otherwise keep a kinematic body drifting.
    r->SetVelocity({});
    r->SetAngularVelocity(0);
  }
  for (auto& j : joints_)
    if (j) j->SetUseLimits(true);
}

std::vector<Rigidbody2D*> Figure2D::limbs() const {
  std::vector<Rigidbody2D*> v;
  for (auto& r : limbs_)
    if (r) v.push_back(r.get());
  return v;
}

std::vector<HingeJoint2D*> Figure2D::joints() const {
  std::vector<HingeJoint2D*> v;
  for (auto& j : joints_)
    if (j) v.push_back(j.get());
  return v;
}

}  // namespace engine
