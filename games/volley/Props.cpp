/*
 * Runs the level's props: breakables, switches, ropes, draggable bodies and impact sounds.
 * Breaking goes through DestroyByImpact::ChangeBoom, whether it comes from a hard hit, a grenade's
 * explosion or a ButtonSwith3. SwitchBase handles the contact and leaves the effect to each
 * subclass's Fire. Rope builds its chain once in Start and afterwards only redraws it from the
 * links' positions.
 */
#include "games/volley/Props.h"

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"

namespace GameVolley {

void DestroyByImpact::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (c.relativeVelocity.magnitude() > impactRezistence) ChangeBoom();
}

// Several sources can call this before the object is really gone, so the flag is set first and the
// effect appears once.
void DestroyByImpact::ChangeBoom() {
  if (broken_) return;
  broken_ = true;
  engine::Debug::Log("Volley broken: " + gameObject()->name);
  if (!destroyEffect.path.empty()) engine::Instantiate(destroyEffect, transform()->position(), engine::Quaternion::identity());
  for (auto& child : childrenToDestroy)
    if (child) engine::Object::Destroy(child.get());
  engine::Object::Destroy(gameObject());
}

// isActive is false by default, so a switch ignores contacts until the level data or other code
// turns it on. Clearing it after Fire makes the press final.
void SwitchBase::OnCollisionEnter2D(const engine::Collision2D&) {
  if (!isActive) return;
  if (anim) anim->SetTrigger("Press");
  engine::Debug::Log("Volley switch pressed: " + gameObject()->name);
  Fire();
  isActive = false;
}

void ButtonSwith::Fire() {
  if (switcher2) engine::Object::Destroy(switcher2.get());
  if (switcher) engine::Object::Destroy(switcher.get());
}

void ButtonSwith2::Fire() {
  if (switcher) switcher->SetActive(true);
}

// The method is found by its string, which must match the name DestroyByImpact registers in
// Reflect.
void ButtonSwith3::Fire() {
  if (switcher) switcher->SendMessage("ChangeBoom");
}

// Each link's hinge is tied to the body before it, starting at the anchor, and the hanging
// object's own hinge is tied to the last link. Without an anchor no chain is built.
void Rope::Start() {
  chains.clear();
  if (!firstChain) {
    engine::Debug::LogWarning("Rope: no anchor body");
    return;
  }
  // The links plus the two ends: 5 links need 7 points.
  if (line) line->SetPositionCount(chainCount + 2);
  chains.emplace_back(firstChain->transform());
  engine::Vector3 from = firstChain->transform()->position();
  engine::Vector3 to = connectedBody ? connectedBody->transform()->position() : transform()->position();
  engine::Rigidbody2D* previous = firstChain.get();
  for (int k = 0; k < chainCount; ++k) {
    // Dividing by chainCount + 1 keeps links off both ends: 5 links sit at 1/6 to 5/6 of the way.
    engine::Vector3 at = engine::Vector3::Lerp(from, to, (k + 1.f) / (chainCount + 1.f));
    engine::GameObject* link = engine::Instantiate(chainPrefab, at, engine::Quaternion::identity(), transform());
    if (!link) break;
    if (auto* hinge = link->GetComponent<engine::HingeJoint2D>()) hinge->connectedBody = previous;
    // A link without a body is passed over, so the next hinge ties to the last real body.
    if (auto* rb = link->GetComponent<engine::Rigidbody2D>()) previous = rb;
    chains.emplace_back(link->transform());
  }
  if (connectedBody) {
    connectedBody->connectedBody = previous;
    chains.emplace_back(connectedBody->transform());
  }
}

// The point count only ever shrinks. If the third link of a 7-point rope is destroyed, the anchor
// and two links remain and the line is cut to 3 points.
void Rope::Update() {
  if (!line) return;
  // A link that broke ends the drawn rope there.
  int n = 0;
  for (auto& t : chains) {
    if (!t || n >= line->positionCount()) break;
    line->SetPosition(n++, t->position());
  }
  if (n < line->positionCount()) line->SetPositionCount(n);
}

void MoveBody::Awake() { myRB = GetComponent<engine::Rigidbody2D>(); }

// A kinematic body ignores gravity and other forces, so they don't fight the drag; OnMouseUp hands
// it back to the simulation.
void MoveBody::OnMouseDown() {
  if (myRB) myRB->SetKinematic(true);
  drag = true;
}

void MoveBody::OnMouseUp() {
  if (myRB) myRB->SetKinematic(false);
  drag = false;
}

// MovePosition takes effect in the physics step, so the pointer is followed here and not in
// Update.
void MoveBody::FixedUpdate() {
  if (!drag || !myRB) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  myRB->MovePosition({p.x, p.y});
}

void SoundInImpact::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void SoundInImpact::OnCollisionEnter2D(const engine::Collision2D& c) {
  float m = c.relativeVelocity.magnitude();
  engine::GameObject* other = c.gameObject();
  // Impacts of 3 or less stay silent. Bullets are left out, as Bullet plays its own ricochet
  // sounds.
  if (m <= 3 || (other && other->CompareTag("Bullet"))) return;
  if (audioSource && sounds) audioSource->PlayOneShot(sounds, (m - 0.4f) / 0.6f);
}

}  // namespace GameVolley
