/*
 * Turns hits on limbs into a single death per figure. A limb raises gotHit with the tag, power and
 * blood object; the figure's handler, subscribed while enabled, passes them through Break. Only
 * the hit that kills goes on to notify GameManager and play a scream.
 */
#include "games/volley/Figures.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"
#include "games/volley/GameManager.h"

namespace GameVolley {

// A shot has no collision to measure, so it sends a fixed power far above the default thresholds,
// and an empty tag, which the hostage's "Enemy" filter lets through.
void BodyPart::GotShoot() { gotHit.Invoke("", 999.f, blood.get()); }

void BodyPart::OnCollisionEnter2D(const engine::Collision2D& c) {
  engine::GameObject* other = c.gameObject();
  gotHit.Invoke(other ? other->tag : std::string(), c.relativeVelocity.magnitude(), blood.get());
}

void RagdollByHit::Awake() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void RagdollByHit::OnEnable() {
  for (auto& part : bodyParts) {
    if (!part) continue;
    // The listener captures this, so its id is kept for OnDisable to remove it; otherwise a limb
    // could call a figure that is gone, or report twice after being enabled again.
    int id = part->gotHit.AddListener([this](std::string tag, float power, engine::GameObject* b) { OnHit(tag, power, b); });
    subscriptions_.push_back({part, id});
  }
}

void RagdollByHit::OnDisable() {
  for (auto& [part, id] : subscriptions_)
    if (part) part->gotHit.RemoveListener(id);
  subscriptions_.clear();
}

bool RagdollByHit::Break(float hitPower, engine::GameObject* bloodParticles) {
  // Strong hits after death still loosen joints and show blood, but return false, so the death is
  // counted once. A hit of 1.5 kills at the default force of 1, yet not the player at 2.
  if (hitPower < breakForce) return false;
  for (auto& j : hingeJoints2D)
    if (j) j->SetUseLimits(false);
  if (bloodParticles) bloodParticles->SetActive(true);
  if (isBroken) return false;
  isBroken = true;
  return true;
}

namespace {
void Scream(RagdollByHit& f) {
  if (f.deathScream.empty() || !f.audioSource) return;
  // The bounds are inclusive, hence size() - 1; the empty check above keeps that from wrapping
  // round to a huge index.
  std::uniform_int_distribution<size_t> pick(0, f.deathScream.size() - 1);
  f.audioSource->PlayOneShot(f.deathScream[pick(engine::Engine::Current().rng)]);
}
}  // namespace

void EnableRagdollByHit::HandleGotHit(const std::string&, float hitPower, engine::GameObject* bloodParticles) {
  if (!Break(hitPower, bloodParticles)) return;
  if (GameManager* gm = GameManager::instance.get()) gm->EnemyKilled();
  Scream(*this);
}

void GoodPeopleByHit::HandleGotHitFailed(const std::string& tag, float hitPower, engine::GameObject* bloodParticles) {
  // Tested before Break, so an enemy body neither loosens the joints nor marks the hostage as
  // broken.
  if (tag == "Enemy") return;
  if (!Break(hitPower, bloodParticles)) return;
  if (GameManager* gm = GameManager::instance.get()) gm->GoodPeopleKilled();
  Scream(*this);
}

void PlayerByHit::HandlePlayerGotHit(const std::string&, float hitPower, engine::GameObject* bloodParticles) {
  if (!Break(hitPower, bloodParticles)) return;
  if (GameManager* gm = GameManager::instance.get()) gm->PlayerKilled();
  Scream(*this);
}

}  // namespace GameVolley
