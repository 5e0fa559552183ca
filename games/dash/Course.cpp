/*
 * Reacts to runners touching the course's trigger volumes and drives its animated scenery. Both
 * kinds of trigger act on objects tagged "Player" or "Enemy": an action trigger changes the
 * runner's animation and speed itself, while the finish line passes the object to
 * GameManager::PlayerArrived and compares the manager's flags before and after to decide on
 * confetti. Obstacles listen to GameManager::OnGameOver while enabled. Spikes and water run as
 * endless coroutines begun in Awake or Start.
 */
#include "games/dash/Course.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "games/dash/CharacterController.h"
#include "games/dash/GameManager.h"

namespace Dash {

namespace {
// Null means "not a runner" and is also the result for a tagged object without the controller on
// that same object.
mCharacterController* RunnerOf(engine::Collider* other) {
  if (!other) return nullptr;
  engine::GameObject* go = other->gameObject();
  if (!go->CompareTag("Player") && !go->CompareTag("Enemy")) return nullptr;
  return go->GetComponent<mCharacterController>();
}
}  // namespace

void ActionTrigger::OnTriggerEnter(engine::Collider* other) {
  mCharacterController* cc = RunnerOf(other);
  if (!cc) return;
  // Entries are not removed again, so a runner that comes back into the volume is ignored.
  for (auto& p : pastCharacters)
    if (p.get() == cc) return;
  pastCharacters.emplace_back(cc);
  Apply(cc);
}

void ActionTrigger::Apply(mCharacterController* cc) {
  engine::Animator* a = cc->anim.get();
  // Without an animator only the animation is skipped; the speed change and the sound still
  // happen.
  auto flag = [&](const char* name, bool on) {
    if (a) a->SetBool(name, on);
  };
  switch (triggerType) {
    case TriggerType::Jump:
      // Entry and exit alike: the runner is carried over at full speed; the jump's animation
      // gives control back (SwitchControll(1), then CheckIfHadToStop).
      cc->Move();
      cc->SwitchControll(0);
      if (a) {
        // The integer upper bound is exclusive, so the ID is 0 to 4. It is set before the trigger
        // so that the jump starts with the new ID.
        a->SetInteger("Jump ID", engine::Random::Range(0, 5));
        a->SetTrigger("Jump");
      }
      cc->JumpSound();
      break;
    case TriggerType::Ladder:
      flag("On Ladder", !isExit);
      // Entry lowers the factor to 0.4 and the exit trigger passes 1 again, so a section needs
      // both.
      cc->SpeedLimit(isExit ? 1 : 0.4f);
      cc->JumpSound();
      break;
    case TriggerType::Balance:
      flag("Balance", !isExit);
      cc->SpeedLimit(isExit ? 1 : 0.5f);
      break;
    case TriggerType::Wall:
      flag("Wall", !isExit);
      cc->SpeedLimit(isExit ? 1 : 0.4f);
      break;
    case TriggerType::Slide:
      flag("Rope", !isExit);
      cc->SpeedLimit(isExit ? 1 : 1.3f);
      break;
  }
}

void Finish::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  GameManager* gm = GameManager::instance.get();
  if (!gm || !(go->CompareTag("Player") || go->CompareTag("Enemy"))) return;
  // Read before PlayerArrived, which may set them. An enemy crossing after the player has won sees
  // playerWon true both times, so it sets off no second burst.
  const bool wonBefore = gm->playerWon, bonusBefore = gm->bonusFinished;
  gm->PlayerArrived(go);
  // The player's own crossing that takes it through, or the end of a bonus run with survivors.
  if ((!wonBefore && gm->playerWon) || (gm->levelType == LevelType::Bonus && !bonusBefore && gm->bonusFinished)) Celebrate();
}

void Finish::Celebrate() {
  engine::Debug::Log("[Finish] confetti");
  for (auto& c : confetti)
    if (c) c->Play();
}

void Obstacle::OnEnable() {
  engine::Ref<Obstacle> self(this);
  overId_ = GameManager::OnGameOver.AddListener([self] {
    if (self) self->SwitchOff();
  });
}

void Obstacle::OnDisable() {
  if (overId_ >= 0) GameManager::OnGameOver.RemoveListener(overId_);
  // -1 marks "not subscribed", so a repeated disable removes nothing.
  overId_ = -1;
}

void Obstacle::SwitchOff() {
  for (auto& c : monoBehaviours)
    if (c) c->SetEnabled(false);
}

void Spikes::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
  StartCoroutine(Toggle());
}

engine::Coroutine Spikes::Toggle() {
  co_await engine::WaitForSeconds(beginAt * attackTime);
  while (true) {
    if (anim) anim->SetBool("Active", !anim->GetBool("Active"));
    co_await engine::WaitForSeconds(attackTime);
  }
}

void WaterEffect::Start() {
  frameIndex = 0;
  Show();
  // This test also protects Next, which divides by fps and takes the remainder by the number of
  // frames.
  if (fps > 0 && !frames.empty()) StartCoroutine(Next());
}

void WaterEffect::Show() {
  if (projector && frameIndex < (int)frames.size()) projector->SetColor("_Color", frames[frameIndex]);
}

engine::Coroutine WaterEffect::Next() {
  while (true) {
    co_await engine::WaitForSeconds(1.f / fps);
    frameIndex = (frameIndex + 1) % (int)frames.size();
    Show();
  }
}

void AnimationTime::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
  // A random offset replaces startTime; the two are not added.
  if (anim) anim->Play("Action", 0, randomTime ? engine::Random::Range(0.f, 1.f) : startTime);
}

void PlaySoundAnimEvent::PlaySound() {
  if (clips.empty() || !audioSource) return;
  audioSource->PlayOneShot(clips[engine::Random::Range(0, (int)clips.size())]);
}

}  // namespace Dash
