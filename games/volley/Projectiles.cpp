/*
 * Moves bullets and grenades and applies what their hits and blasts do to figures and breakables.
 * Bullet and Grenade fetch their components in Awake and launch in Start, along the direction
 * their transform faces. Damage reaches a figure through BodyPart::GotShoot, and a breakable prop
 * through DestroyByImpact::ChangeBoom. A grenade does no damage itself: its fuse creates
 * destroyEffect and then removes the grenade.
 */
#include "games/volley/Projectiles.h"

#include <random>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "games/volley/Figures.h"
#include "games/volley/PlayerAim.h"
#include "games/volley/Props.h"

namespace GameVolley {

void Bullet::Awake() {
  myRB = GetComponent<engine::Rigidbody2D>();
  audioSource = GetComponent<engine::AudioSource>();
}

void Bullet::Start() {
  if (myRB) myRB->SetVelocity(engine::Vector2(transform()->right()) * speed);
  if (audioSource && shootSound) audioSource->PlayOneShot(shootSound);
}

// Keeps the direction the bounce left and restores only the length: with speed 15, a velocity of
// (6, 8) becomes (9, 12). A zero velocity has no direction to scale, so it is left alone.
void Bullet::OnCollisionEnter2D(const engine::Collision2D&) {
  if (myRB) {
    engine::Vector2 v = myRB->velocity();
    if (v.sqrMagnitude() > 0) myRB->SetVelocity(v.normalized() * speed);
  }
  if (audioSource && !reflectSound.empty()) {
    // The distribution includes both bounds, hence size() - 1; the empty check above keeps that
    // subtraction from wrapping round.
    std::uniform_int_distribution<size_t> pick(0, reflectSound.size() - 1);
    if (auto& clip = reflectSound[pick(engine::Engine::Current().rng)]) audioSource->PlayOneShot(clip);
  }
}

void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::GameObject* go = other ? other->gameObject() : nullptr;
  if (!go || !(go->CompareTag("GoodPeople") || go->CompareTag("Enemy"))) return;
  // Fetched before GotShoot and tested after it, so that a body the hit removes gets no push.
  engine::Ref<engine::Rigidbody2D> body = other->attachedRigidbody();
  if (auto* part = go->GetComponent<BodyPart>()) part->GotShoot();
  if (body && myRB) body->AddForce(myRB->velocity() * impactForce);
}

// The launch speed is read from the aiming line once, here, so later pointer movement does not
// change a grenade already thrown. Index 1 is read only when the line has at least two points.
void Grenade::Awake() {
  myRB = GetComponent<engine::Rigidbody2D>();
  direction_ = engine::Vector2(transform()->right()).normalized();
  engine::GameObject* line = engine::GameObject::Find("Aiming Line");
  lineRenederer = line ? line->GetComponent<engine::LineRenderer>() : nullptr;
  if (lineRenederer && lineRenederer->positionCount() > 1) {
    speed = GrenadeSpeed(lineRenederer->GetPosition(1).x);
  } else {
    // Thrown without the aiming line (a level authored without it): the template's speed.
    engine::Debug::LogWarning("Grenade: no \"Aiming Line\" with two points; thrown at speed " + std::to_string((int)speed));
  }
}

void Grenade::Start() {
  if (myRB) myRB->SetVelocity(direction_ * speed);
  StartCoroutine(Fuse());
}

engine::Coroutine Grenade::Fuse() {
  co_await engine::WaitForSeconds(3);
  engine::Instantiate(destroyEffect, transform()->position(), engine::Quaternion::identity());
  engine::Object::Destroy(gameObject());
}

// A contact that leaves the grenade rising at 2 or more halves the stored speed, so 40 becomes 20,
// then 10. After any other contact it moves at speed 1, however fast it was going sideways.
void Grenade::OnCollisionEnter2D(const engine::Collision2D&) {
  if (!myRB) return;
  engine::Vector2 v = myRB->velocity();
  engine::Vector2 dir = v.normalized();
  if (v.y >= 2) {
    speed /= 2;
    myRB->SetVelocity(dir * speed);
  } else {
    myRB->SetVelocity(dir);
  }
}

void Explosion::Explode(bool breakables) {
  engine::Vector2 at(transform()->position());
  // Held as Refs because GotShoot and ChangeBoom can destroy objects whose colliders come later in
  // this list.
  std::vector<engine::Ref<engine::Collider2D>> hits;
  for (auto* c : engine::Physics2D::OverlapCircleAll(at, radius, engine::Physics2D::AllLayers)) hits.emplace_back(c);
  // An object with several colliders turns up several times in the hits; the set lets it break
  // once.
  std::set<engine::GameObject*> broken;
  for (auto& ref : hits) {
    engine::Collider2D* c = ref.get();
    if (!c) continue;
    engine::GameObject* go = c->gameObject();
    if (engine::Rigidbody2D* rb = c->attachedRigidbody()) {
      engine::Vector2 d = rb->position() - at;
      // The push fades linearly: with radius 5 and power 100, a body 2 away gets 0.6 of the power,
      // 60. A collider can overlap the circle while its body's position lies outside, and the
      // clamp then stops the negative factor from pulling it inwards.
      float f = 1 - d.magnitude() / radius;
      if (f <= 0) f = 0;
      rb->AddForce(d.normalized() * power * f);
      if (auto* part = go->GetComponent<BodyPart>()) part->GotShoot();
    }
    // Read again from the Ref, since GotShoot above may have destroyed this collider.
    if (breakables && (c = ref.get()))
      if (auto* d = c->gameObject()->GetComponent<DestroyByImpact>(); d && broken.insert(c->gameObject()).second) d->ChangeBoom();
  }
}

}  // namespace GameVolley
