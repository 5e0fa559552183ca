#pragma once
// A figure made of limb pieces: every object of the tree with a 2D collider (a sprite's shape,
// usually) is a limb, joined to the nearest limb above it by a hinge at its own pivot, limited to
// `limitAngle` degrees either way. Animated, the limbs are kinematic and follow their transforms
// (an Animator or tweens move them); collapsed, they are dynamic and the hinges lose their
// limits, so the figure falls in a heap. Limbs that already have a body or a hinge keep theirs.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

class Figure2D : public Component {
 public:
  float limitAngle = 30;
  float limbMass = 1;       // for limbs given a body here
  bool collapsed = false;   // the state to start in; then the current one

  // Bodies become dynamic, hinges free; `impulse` is given to every limb.
  void Collapse(Vector2 impulse = {});
  // Bodies become kinematic and still, hinges limited again.
  void Animate();
  bool isCollapsed() const { return collapsed; }
  // Finds the limbs and gives them bodies and hinges (done when the figure wakes; call again
  // after adding limbs).
  void Build();
  std::vector<Rigidbody2D*> limbs() const;
  std::vector<HingeJoint2D*> joints() const;

  void Awake() override;

  static void Reflect(Reflector<Figure2D>& r) {
    r.Field("limitAngle", &Figure2D::limitAngle);
    r.Field("limbMass", &Figure2D::limbMass);
    r.Field("collapsed", &Figure2D::collapsed);
    r.Method("Collapse", &Figure2D::CollapseNow);
    r.Method("Animate", &Figure2D::Animate);
  }

 private:
  void CollapseNow() { Collapse(); }
  std::vector<Ref<Rigidbody2D>> limbs_;
  std::vector<Ref<HingeJoint2D>> joints_;
};

}  // namespace engine
