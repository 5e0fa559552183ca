/*
 * Moves a runner by a distance along its path. Move and Stop only set a wanted speed; on the
 * track, the fixed step eases the current speed towards it, adds to the distance and places the
 * runner there, turning it along the displacement that Update measures. Fall leaves this loop by
 * switching the movement type and handing the limbs to physics, and Revive undoes that with the
 * limb poses saved in Awake.
 */
#include "games/dash/CharacterController.h"

#include "engine/anim/Figure3D.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/dash/GameManager.h"
#include "games/dash/Hud.h"
#include "games/dash/Inputs.h"
#include "engine/core/Debug.h"
#include "games/dash/Skins.h"

namespace Dash {

void mCharacterController::Reflect(engine::Reflector<mCharacterController>& r) {
  r.Field("maxSpeed", &mCharacterController::maxSpeed);
  r.Field("acceleration", &mCharacterController::acceleration);
  r.Field("movementType", &mCharacterController::movementType);
  r.Field("offset", &mCharacterController::offset);
  r.Field("endOfPathInstruction", &mCharacterController::endOfPathInstruction);
  r.Field("hips", &mCharacterController::hips);
  r.Field("source", &mCharacterController::source);
  r.Field("jumpClip", &mCharacterController::jumpClip);
  r.Field("deathSounds", &mCharacterController::deathSounds);
  r.Field("stepsSounds", &mCharacterController::stepsSounds);
  r.Method("Move", &mCharacterController::Move);
  r.Method("Stop", &mCharacterController::Stop);
  r.Method("Dance", &mCharacterController::Dance);
  r.Method("Fall", &mCharacterController::Fall);
  r.Method("Revive", &mCharacterController::Revive);
  r.Method("SpeedLimit", &mCharacterController::SpeedLimit);
  r.Method("SwitchControll", &mCharacterController::SwitchControll);
  r.Method("CheckIfHadToStop", &mCharacterController::CheckIfHadToStop);
  r.Method("StepSound", &mCharacterController::StepSound);
  r.Method("JumpSound", &mCharacterController::JumpSound);
}

void mCharacterController::Awake() {
  myRBs.clear();
  auto bodies = GetComponentsInChildren<engine::Rigidbody>(true);
  // The first body found is the root's own (it carries the runner's trigger), not a limb.
  for (size_t i = 1; i < bodies.size(); ++i) {
    myRBs.emplace_back(bodies[i]);
    rest_.push_back({engine::Ref<engine::Transform>(bodies[i]->transform()), bodies[i]->transform()->localPosition,
                     bodies[i]->transform()->localRotation});
  }
  anim = GetComponent<engine::Animator>();
  mySkinController = GetComponentInChildren<CharacterSkin>(true);
  dead = false;
  speedLimit = 1;
  canBeControlled = true;
  if (mySkinController) mySkinController->Init();
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->levelType == LevelType::Race && UIManager::instance)
    UIManager::instance->InitTracker(this, mySkinController ? mySkinController->skin : nullptr,
                                     gameObject()->CompareTag("Player") ? 1.3f : 1.0f);
}

void mCharacterController::Start() {
  if (GameManager::instance) pathCreator = GameManager::instance->GetAPath();
  if (!pathCreator) return;
  endOfPathInstruction = engine::EndOfPathInstruction::Stop;
  // The listener holds a reference it can test, not a bare pointer, as the path may outlive the
  // runner.
  engine::Ref<mCharacterController> self(this);
  pathCreator->pathUpdated.AddListener([self] {
    if (self) self->OnPathUpdated();
  });
  PlaceOnLane();
  // Taken after the placement, or the first Update would count the jump to the lane as movement.
  lastPos = transform()->position();
  if (gameObject()->CompareTag("Player") && !GetComponent<BonusCharacter>())
    engine::Debug::Log("[mCharacterController] " + gameObject()->name + " on " + pathCreator->gameObject()->name);
}

void mCharacterController::OnPathUpdated() {
  // A reshaped path gives the old distance another meaning, so it is taken anew from where the
  // runner stands.
  if (pathCreator) distanceTravelled = pathCreator->GetClosestDistanceAlongPath(transform()->position());
}

void mCharacterController::OnEnable() {
  engine::Ref<mCharacterController> self(this);
  overId_ = GameManager::OnGameOver.AddListener([self] {
    if (self) self->Stop();
  });
  // On bonus levels both listeners run: Dance also halts a runner whose controls are off, where
  // Stop only notes the request.
  if (GameManager::instance && GameManager::instance->levelType == LevelType::Bonus)
    danceId_ = GameManager::OnGameOver.AddListener([self] {
      if (self) self->Dance();
    });
}

void mCharacterController::OnDisable() {
  if (overId_ >= 0) GameManager::OnGameOver.RemoveListener(overId_);
  if (danceId_ >= 0) GameManager::OnGameOver.RemoveListener(danceId_);
  overId_ = danceId_ = -1;
}

void mCharacterController::Update() {
  currentPos = transform()->position();
  dir = currentPos - lastPos;
  lastPos = currentPos;
}

void mCharacterController::FixedUpdate() {
  if (movementType != MovementType::OnTrack || !pathCreator) return;
  // Each step closes the fraction acceleration of the gap: from 0 towards 5 at 0.05 the speed is
  // 0.25, then 0.4875.
  currentSpeed = engine::Mathf::Lerp(currentSpeed, speed, acceleration);
  // The limit scales the ground covered but not currentSpeed, so the animator's value is
  // unaffected by it.
  distanceTravelled += currentSpeed * speedLimit * engine::Time::fixedDeltaTime();
  engine::Transform* t = transform();
  engine::Vector3 lanePoint = pathCreator->GetPointAtDistance(offset.z + distanceTravelled, endOfPathInstruction);
  engine::Vector3 right = t->right();
  t->SetPosition(lanePoint + right * offset.x);
  engine::Vector3 d = dir;
  d.y = 0;
  engine::Vector3 fwd = t->forward();
  // Without level movement there is no direction to normalise, and the facing is kept.
  if (d.sqrMagnitude() > 1e-10f) {
    // For a direction at right angles this mixes 0.8 forward with 0.2 sideways, a first turn of
    // about 14 degrees.
    engine::Vector3 want = engine::Vector3::Lerp(fwd, d.normalized(), 0.2f);
    if (want.sqrMagnitude() > 1e-8f) t->SetRotation(engine::Quaternion::LookRotation(want, engine::Vector3::up()));
  }
  if (anim) anim->SetFloat("Speed", maxSpeed > 0 ? currentSpeed / maxSpeed : 0);
}

void mCharacterController::PlaceOnLane() {
  if (!pathCreator) return;
  float d = offset.z + distanceTravelled;
  // Facing comes straight from the path here, without the gradual turn of FixedUpdate, and the
  // sideways offset uses that same rotation.
  engine::Quaternion rot = pathCreator->GetRotationAtDistance(d, endOfPathInstruction);
  transform()->SetRotation(rot);
  transform()->SetPosition(pathCreator->GetPointAtDistance(d, endOfPathInstruction) + rot * engine::Vector3::right() * offset.x);
}

void mCharacterController::OnTriggerEnter(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag("Finish")) Dance();
}

void mCharacterController::Move() {
  if (canBeControlled) speed = maxSpeed;
}

// A stop asked for while controls are off is remembered until CheckIfHadToStop runs with them on
// again.
void mCharacterController::Stop() {
  if (canBeControlled) speed = 0;
  else triedToStop = true;
}

void mCharacterController::CheckIfHadToStop() {
  if (!triedToStop) return;
  if (canBeControlled) {
    triedToStop = false;
    Stop();
  }
}

void mCharacterController::Dance() {
  if (anim) anim->SetBool("isDancing", true);
  // With maxSpeed at 0 a later Move cannot start the runner again; Revive does not restore it.
  speed = currentSpeed = maxSpeed = 0;
}

void mCharacterController::Fall() {
  // The dead flag is set only afterwards, so a repeated Fall makes no second sound.
  if (!dead && !deathSounds.empty() && source) source->PlayOneShot(deathSounds[engine::Random::Range(0, (int)deathSounds.size())]);
  dead = true;
  // Makes FixedUpdate return early, so the path stops pulling the root along while the limbs drop.
  movementType = MovementType::FreeFall;
  for (auto& rb : myRBs) {
    if (!rb) continue;
    rb->SetUseGravity(true);
    rb->SetKinematic(false);
    rb->WakeUp();
  }
  if (auto* fig = GetComponentInChildren<engine::Figure3D>()) fig->Collapse();
  if (anim) anim->SetEnabled(false);
  speed = currentSpeed = 0;
}

void mCharacterController::Revive() {
  dead = false;
  movementType = MovementType::OnTrack;
  if (auto* fig = GetComponentInChildren<engine::Figure3D>()) fig->Animate();
  // Physics lets go of the limbs before their poses are written, and leftover velocities are
  // cleared.
  for (auto& rb : myRBs) {
    if (!rb) continue;
    rb->SetUseGravity(false);
    rb->SetKinematic(true);
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
  for (auto& r : rest_)
    if (r.t) {
      r.t->localPosition = r.pos;
      r.t->localRotation = r.rot;
    }
  // The fall left distanceTravelled as it was, so the runner stands up where it left the lane.
  PlaceOnLane();
  if (anim) anim->SetEnabled(true);
  if (hips) hips->localPosition = {};
}

void mCharacterController::SpeedLimit(float value) { speedLimit = value; }

// Only 1 turns control on; other numbers turn it off.
void mCharacterController::SwitchControll(int value) { canBeControlled = value == 1; }

float mCharacterController::GetCurrentPosNormilized() const {
  // The result is not clamped: 110 travelled on a path of 100 gives 1.1.
  if (!pathCreator || pathCreator->length() <= 0) return 0;
  return distanceTravelled / pathCreator->length();
}

void mCharacterController::StepSound() {
  if (source && !stepsSounds.empty()) source->PlayOneShot(stepsSounds[engine::Random::Range(0, (int)stepsSounds.size())]);
}

void mCharacterController::JumpSound() {
  if (source && jumpClip) source->PlayOneShot(jumpClip);
}

}  // namespace Dash
