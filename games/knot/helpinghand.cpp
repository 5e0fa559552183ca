/*
 * Moves the tutorial hand once and then removes it, by watching blueplugin->up each frame.
 */
#include "games/knot/helpinghand.h"

#include "engine/core/GameObject.h"
#include "games/knot/moveup.h"

namespace GameKnot {

void helpinghand::Update() {
  if (!blueplugin) return;
  // Swapping the flags makes the move happen once and allows the removal only after it, when up is
  // true again.
  if (!blueplugin->up && a) {
    engine::Vector3 p = transform()->position();
    transform()->SetPosition({kTargetX, p.y, p.z});
    a = false;
    b = true;
  }
  if (blueplugin->up && b) engine::Object::Destroy(gameObject());
}

}  // namespace GameKnot
