#pragma once
// The win judge (on the object "ropedecider"). The rope segments report each contact they begin
// and end with a segment of another rope; the judge keeps the touching pairs, and a pair one of
// whose colliders has gone (destroyed or switched off, so that no end of the contact will ever
// be reported) is dropped, so the count cannot stay above 0 for good. The level is won when no
// pair touches and no plug is lifted for `starttime` seconds: the win panel shows, the next
// level is remembered ("Knotlevel"; after the last level the first), the picker is removed, the
// paper effect shows and the device's animation runs.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "games/knot/KnotLevels.h"

namespace GameKnot {

class selecter;

class decider : public engine::Component {
 public:
  engine::Ref<GameKnot::selecter> selecter;
  engine::Ref<engine::Animator> deviceanimation;  // the powered device
  bool lefted = false;  // a plug is lifted
  int intouch = 0;      // rope-to-rope contacts now
  float timer = 0.75f;
  float starttime = 0.75f;
  engine::Ref<engine::GameObject> winpanel;
  engine::Ref<engine::GameObject> papereffect;
  // The last level's scene number: a win there remembers the first level.
  int lastLevel = kLastLevelScene;

  void Start() override;
  void Update() override;

  // A segment began or ended touching a segment of another rope.
  void stillincontact(engine::Collider* a, engine::Collider* b);
  void onincontact(engine::Collider* a, engine::Collider* b);
  void lefteed() { lefted = true; }
  void dropeed() { lefted = false; }
  bool won() const { return won_; }

  // Defined with the registration, where every class it refers to is complete.
  static void Reflect(engine::Reflector<decider>& r);

 private:
  struct Contact {
    std::uint64_t lo, hi;  // instance ids, lower first
    engine::Ref<engine::Collider> a, b;
  };
  void Count();
  void Win();
  std::vector<Contact> contacts_;
  bool won_ = false;
};

}  // namespace GameKnot
