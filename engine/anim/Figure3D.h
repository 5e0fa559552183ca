#pragma once
// The 3D figure: every object of the tree with a solid collider (a primitive, usually) is a limb,
// joined to the nearest limb above it by a ball joint at its own pivot whose twist and swing are
// limited to `limitAngle` degrees. Animated, the limbs are kinematic and follow their transforms
// (the figure's Animator drives them); collapsed, they are dynamic with gravity, the joints lose
// their limits and the Animator on the figure's object is switched off, so it falls as a ragdoll.
// Limbs that already have a body or a joint keep theirs.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/physics3d/Joints.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

class Figure3D : public Component {
 public:
  float limitAngle = 30;
  float limbMass = 1;
  bool collapsed = false;  // the state to start in; then the current one

  void Collapse(Vector3 impulse = {});
  void Animate();
  bool isCollapsed() const { return collapsed; }
  void Build();
  std::vector<Rigidbody*> limbs() const;
  std::vector<CharacterJoint*> joints() const;

  void Awake() override;

  static void Reflect(Reflector<Figure3D>& r) {
    r.Field("limitAngle", &Figure3D::limitAngle);
    r.Field("limbMass", &Figure3D::limbMass);
    r.Field("collapsed", &Figure3D::collapsed);
    r.Method("Collapse", &Figure3D::CollapseNow);
    r.Method("Animate", &Figure3D::Animate);
  }

 private:
  void CollapseNow() { Collapse(); }
  std::vector<Ref<Rigidbody>> limbs_;
  std::vector<Ref<CharacterJoint>> joints_;
};

}  // namespace engine
