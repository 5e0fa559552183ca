#pragma once
// The figures: every limb carries a BodyPart that reports hits; the figure's root carries the
// handler that decides whether a hit kills. A death takes the limits off every joint (the ragdoll
// collapses), shows the blood and reports once: an enemy to GameManager.EnemyKilled, a hostage to
// GoodPeopleKilled (hits by enemy bodies do not count), the player's figure to PlayerKilled.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace GameVolley {

class BodyPart : public engine::Component {
 public:
  // (tag of what hit, hit power, the limb's blood object). Never empty: it starts with a no-op.
  engine::Signal<std::string, float, engine::GameObject*> gotHit;
  engine::Ref<engine::GameObject> blood;

  BodyPart() { gotHit.AddListener([](std::string, float, engine::GameObject*) {}); }
  void GotShoot();
  void OnCollisionEnter2D(const engine::Collision2D& c) override;

  static void Reflect(engine::Reflector<BodyPart>& r) {
    r.Field("blood", &BodyPart::blood);
    r.Method("GotShoot", &BodyPart::GotShoot);
  }
};

// What the three figure handlers share: the layout and the death itself.
class RagdollByHit : public engine::Component {
 public:
  float breakForce = 1;
  std::vector<engine::Ref<engine::HingeJoint2D>> hingeJoints2D;
  std::vector<engine::Ref<BodyPart>> bodyParts;
  std::vector<engine::AudioClip> deathScream;
  bool isBroken = false;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::Reflector<RagdollByHit>& r) {
    r.Field("breakForce", &RagdollByHit::breakForce);
    r.Field("hingeJoints2D", &RagdollByHit::hingeJoints2D);
    r.Field("bodyParts", &RagdollByHit::bodyParts);
    r.Field("deathScream", &RagdollByHit::deathScream);
    r.Field("isBroken", &RagdollByHit::isBroken);
  }

 protected:
  // Loosens the joints and shows blood for a hit at or above breakForce; true when this hit is
  // the figure's death (the first one).
  bool Break(float hitPower, engine::GameObject* bloodParticles);
  virtual void OnHit(const std::string& tag, float hitPower, engine::GameObject* blood) = 0;

 private:
  std::vector<std::pair<engine::Ref<BodyPart>, int>> subscriptions_;
};

class EnableRagdollByHit : public RagdollByHit {
 public:
  void HandleGotHit(const std::string& collisionTagName, float hitPower, engine::GameObject* bloodParticles);
  static void Reflect(engine::Reflector<EnableRagdollByHit>& r) { r.Base<RagdollByHit>(); }

 protected:
  void OnHit(const std::string& t, float p, engine::GameObject* b) override { HandleGotHit(t, p, b); }
};

class GoodPeopleByHit : public RagdollByHit {
 public:
  void HandleGotHitFailed(const std::string& collisionTagName, float hitPower, engine::GameObject* bloodParticles);
  static void Reflect(engine::Reflector<GoodPeopleByHit>& r) { r.Base<RagdollByHit>(); }

 protected:
  void OnHit(const std::string& t, float p, engine::GameObject* b) override { HandleGotHitFailed(t, p, b); }
};

class PlayerByHit : public RagdollByHit {
 public:
  PlayerByHit() { breakForce = 2; }
  void HandlePlayerGotHit(const std::string& collisionTagName, float hitPower, engine::GameObject* bloodParticles);
  static void Reflect(engine::Reflector<PlayerByHit>& r) { r.Base<RagdollByHit>(); }

 protected:
  void OnHit(const std::string& t, float p, engine::GameObject* b) override { HandlePlayerGotHit(t, p, b); }
};

}  // namespace GameVolley
