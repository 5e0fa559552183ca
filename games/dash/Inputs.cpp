/*
 * Turns the player's hold, or a computer runner's ray casts, into Move and Stop calls on a
 * character controller, and obstacle triggers into falls. PlayerInputUI routes the hold by level
 * type, to the crowd in a bonus level and otherwise to PlayerInput; both let a runner move only
 * during gameplay. Player and computer runners share KnockDown, whose coroutines revive the runner
 * and then hold its immunity flag. Bonus runners skip that cycle: each fall removes one from the
 * crowd, and an empty crowd starts the game over.
 */
#include "games/dash/Inputs.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/dash/CameraController.h"
#include "games/dash/GameManager.h"

namespace Dash {

engine::Ref<BonusCharacterController> BonusCharacterController::instance;

namespace {
// The comma expression registers the hook during static initialisation and yields true. Without
// the hook the static instance would outlive an engine reset.
const bool kReset = (engine::Engine::AddResetHook([] { BonusCharacterController::instance = nullptr; }), true);

bool IsObstacle(engine::Collider* other) { return other && other->gameObject()->CompareTag("Obstacle"); }
// Without a GameManager this is false, so runners are told to stop or are left alone, never to
// move.
bool Playing() { return GameManager::instance && GameManager::instance->gameState == GameState::Gameplay; }
}  // namespace

// ---------------------------------------------------------------------------------------------

void KnockDown::Knock(engine::Component* owner, mCharacterController* cc, bool* immune, std::function<void()> afterRevive) {
  // Leaves before the generation advances, so a call without a runner does not cancel a wait
  // already under way.
  if (!cc) return;
  cc->Fall();
  // A knock while already down starts the 3 seconds again: the older wait sees a newer
  // generation and gives up.
  ++generation_;
  // Kept because ReturnTimer starts the immunity coroutine on the same owner three seconds later.
  owner_ = owner;
  // The runner travels as a Ref so it can be tested after the wait. `immune` stays a raw pointer,
  // so it must point into the owner, whose coroutines stop with it.
  owner->StartCoroutine(ReturnTimer(generation_, engine::Ref<mCharacterController>(cc), immune, std::move(afterRevive)));
}

// With knocks at 0 s and 2 s, the generations are 1 and 2. The first wait wakes at 3 s, sees 2 and
// quits; the second revives the runner at 5 s, and immunity lasts until about 8 s.
engine::Coroutine KnockDown::ReturnTimer(int generation, engine::Ref<mCharacterController> cc, bool* immune,
                                         std::function<void()> afterRevive) {
  co_await engine::WaitForSeconds(3);
  if (generation != generation_ || !cc) co_return;
  // Started ahead of Revive, so the immunity does not depend on what Revive or the callback does.
  owner_->StartCoroutine(Immunity(cc, immune));
  cc->Revive();
  if (afterRevive) afterRevive();
}

// The flag stays false while the runner is down, which is what lets another obstacle hit through
// to restart the wait.
engine::Coroutine KnockDown::Immunity(engine::Ref<mCharacterController> cc, bool* immune) {
  *immune = true;
  co_await engine::WaitForSeconds(3);
  if (cc) *immune = false;
}

// ---------------------------------------------------------------------------------------------

void PlayerInput::Awake() {
  if (!characterController) characterController = GetComponent<mCharacterController>();
  gameObject()->name = engine::PlayerPrefs::GetString("playerName", "小火柴人");
}

void PlayerInput::OnTriggerEnter(engine::Collider* other) {
  if (!IsObstacle(other) || invulnerability) return;
  engine::Debug::Log("[PlayerInput] knocked down by " + other->gameObject()->name);
  // Tracking resumes from the callback below, which a superseded wait never reaches, so repeated
  // knocks keep the camera still until the last one ends. The callback looks the camera up again
  // because it may have gone by then.
  if (CameraController::instance) CameraController::instance->StopTracking();
  knock_.Knock(this, characterController.get(), &invulnerability, [] {
    if (CameraController::instance) CameraController::instance->StartTracking();
  });
}

void PlayerInput::Move(bool value) {
  if (!characterController) return;
  // A release and a hold outside gameplay both end in Stop.
  if (Playing() && value) characterController->Move();
  else characterController->Stop();
}

// ---------------------------------------------------------------------------------------------

void AIInput::Awake() {
  if (!characterController) characterController = GetComponent<mCharacterController>();
  // Scales the configured speed once per runner so they differ: a maxSpeed of 5 becomes something
  // from 4 to 5.
  if (characterController) characterController->maxSpeed *= engine::Random::Range(0.8f, 1.0f);
}

void AIInput::OnEnable() {
  // The listener captures a Ref instead of `this`, so a call that comes after the runner is gone
  // does nothing.
  engine::Ref<AIInput> self(this);
  startId_ = GameManager::OnStart.AddListener([self] {
    if (self) self->StartCoroutine(self->AllowRun());
  });
}

void AIInput::OnDisable() {
  // -1 means no listener is registered; resetting the id keeps a second disable from removing it
  // twice.
  if (startId_ >= 0) GameManager::OnStart.RemoveListener(startId_);
  startId_ = -1;
}

engine::Coroutine AIInput::AllowRun() {
  // Each computer runner draws its own delay, so they do not all set off on the same frame.
  co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.8f));
  canRun = true;
}

// One hit from any origin is enough. Unset origins are skipped, and with none set the way counts
// as clear.
bool AIInput::ObstacleInSight() const {
  for (auto& o : rayOrigins) {
    if (!o) continue;
    if (engine::Physics::Raycast(o->position(), o->forward(), sightDistance, obstacleLayer)) return true;
  }
  return false;
}

void AIInput::Update() {
  if (!Playing() || !canRun || !characterController) return;
  // Decided afresh each frame, so the runner sets off again on the first frame in which its rays
  // are clear.
  if (ObstacleInSight()) characterController->Stop();
  else characterController->Move();
}

void AIInput::OnTriggerEnter(engine::Collider* other) {
  if (!IsObstacle(other) || invulnerability) return;
  knock_.Knock(this, characterController.get(), &invulnerability, nullptr);
}

void AIInput::WinActions() {
  engine::Debug::Log(gameObject()->name + " won!");
  if (characterController) characterController->Dance();
}

// ---------------------------------------------------------------------------------------------

void PlayerInputUI::Move(bool value) {
  GameManager* gm = GameManager::instance.get();
  // A bonus level returns even when no crowd is found, so the hold never falls through to
  // PlayerInput.
  if (gm && gm->levelType == LevelType::Bonus) {
    if (!bonusController) bonusController = BonusCharacterController::instance;
    if (bonusController) bonusController->Move(value);
    return;
  }
  // The scene is searched only until a PlayerInput is found; the reference is then kept for later
  // presses.
  if (!playerInput) playerInput = engine::FindObjectOfType<PlayerInput>();
  if (playerInput) playerInput->Move(value);
}

// ---------------------------------------------------------------------------------------------

void BonusCharacter::Awake() {
  if (!characterController) characterController = GetComponent<mCharacterController>();
}

void BonusCharacter::OnTriggerEnter(engine::Collider* other) {
  if (!IsObstacle(other) || invulnerability) return;
  if (characterController) characterController->Fall();
  if (BonusCharacterController::instance) BonusCharacterController::instance->MemberFell(this);
}

void BonusCharacterController::Awake() {
  instance = this;
  targetGroup = engine::FindObjectOfType<engine::CameraTargetGroup>();
  // The index advances even when a spawned object lacks BonusCharacter, so spawn points match
  // spawn order, not list position. Runners beyond the last spawn point keep their own offset, and
  // a failed Instantiate ends the loop.
  for (int i = 0; i < characters; ++i) {
    engine::GameObject* go = engine::Instantiate(bonusCharacterPrefab, transform());
    if (!go) break;
    auto* member = go->GetComponent<BonusCharacter>();
    if (!member) continue;
    bonusCharacters.emplace_back(member);
    if (targetGroup) targetGroup->AddMember(go->transform(), 1, 2);
    if (auto* cc = go->GetComponent<mCharacterController>(); cc && i < (int)spawnPoints.size() && spawnPoints[i])
      cc->offset = spawnPoints[i]->localPosition;
  }
}

void BonusCharacterController::OnDestroy() {
  // Clears the static only if it still names this object, so a late destroy cannot wipe out a
  // newer controller.
  if (instance.get() == this) instance = nullptr;
}

void BonusCharacterController::Move(bool value) {
  bool run = Playing() && value;
  for (auto& m : bonusCharacters) {
    if (!m || !m->characterController) continue;
    if (run) m->characterController->Move();
    else m->characterController->Stop();
  }
}

void BonusCharacterController::MemberFell(BonusCharacter* member) {
  for (auto it = bonusCharacters.begin(); it != bonusCharacters.end(); ++it) {
    if (it->get() != member) continue;
    bonusCharacters.erase(it);
    if (targetGroup) targetGroup->RemoveMember(member->transform());
    engine::Debug::Log("[BonusCharacterController] " + std::to_string(bonusCharacters.size()) + " runners left");
    // Erasing invalidates the iterator, so the loop has to end here.
    break;
  }
  if (bonusCharacters.empty() && GameManager::instance) GameManager::instance->StartGameOver();
}

void BonusCharacterController::ChangeCameraTarget() {
  if (bonusCharacters.empty()) {
    if (GameManager::instance) GameManager::instance->StartGameOver();
    return;
  }
  // Follows the runner in the middle of the list: index 10 of 20, or index 0 when one is left.
  if (CameraController::instance) CameraController::instance->SetTarget(bonusCharacters[bonusCharacters.size() / 2]->transform());
}

}  // namespace Dash
