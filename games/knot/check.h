#pragma once
// On every rope segment: tells the judge when a contact with a segment of another rope (tagged
// "otherrope", under another parent) begins and ends.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace GameKnot {

class decider;

class check : public engine::Component {
 public:
  engine::Ref<decider> ropedecider;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;

  // Defined with the registration, where every class it refers to is complete.
  static void Reflect(engine::Reflector<check>& r);

 private:
  bool OtherRope(const engine::Collision& c) const;
};

// The judge of the level (the object "ropedecider"), or null (logged once per caller).
decider* FindDecider();

}  // namespace GameKnot
