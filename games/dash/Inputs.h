#pragma once
// Who decides when a runner runs: the player holding the screen (PlayerInput, through the
// hold-to-run control PlayerInputUI), a computer runner that stops when an obstacle is just ahead
// (AIInput), and in bonus stages the crowd of small runners that all follow the player's hold
// (BonusCharacterController, BonusCharacter). All of them are knocked down by obstacles.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/kits/camerarig/CameraRig.h"
#include "engine/render/Mesh.h"
#include "games/dash/CharacterController.h"

namespace Dash {

// The knock-down cycle shared by every input: down for 3 seconds (a new knock starts the wait
// again), then up and immune for 3 more.
class KnockDown {
 public:
  // Starts (or restarts) the wait; `revive` runs when it ends, and `immune` is held true for the
  // 3 seconds after it.
  void Knock(engine::Component* owner, mCharacterController* cc, bool* immune, std::function<void()> afterRevive);

 private:
  engine::Coroutine ReturnTimer(int generation, engine::Ref<mCharacterController> cc, bool* immune, std::function<void()> afterRevive);
  engine::Coroutine Immunity(engine::Ref<mCharacterController> cc, bool* immune);
  int generation_ = 0;
  engine::Component* owner_ = nullptr;  // the coroutines run on (and stop with) the input
};

class PlayerInput : public engine::Component {
 public:
  engine::Ref<mCharacterController> characterController;
  bool invulnerability = false;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void Move(bool value);

  static void Reflect(engine::Reflector<PlayerInput>& r) {
    r.Field("characterController", &PlayerInput::characterController);
    r.Field("meshRenderer", &PlayerInput::meshRenderer);
    r.Method("Move", &PlayerInput::Move);
  }

 private:
  KnockDown knock_;
};

class AIInput : public engine::Component {
 public:
  engine::Ref<mCharacterController> characterController;
  float sightDistance = 0.4f;
  std::vector<engine::Ref<engine::Transform>> rayOrigins;
  int obstacleLayer = 0;
  bool canRun = false;
  bool invulnerability = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void WinActions();
  bool ObstacleInSight() const;

  static void Reflect(engine::Reflector<AIInput>& r) {
    r.Field("characterController", &AIInput::characterController);
    r.Field("sightDistance", &AIInput::sightDistance);
    r.Field("rayOrigins", &AIInput::rayOrigins);
    r.Field("obstacleLayer", &AIInput::obstacleLayer);
    r.Method("WinActions", &AIInput::WinActions);
  }

 private:
  engine::Coroutine AllowRun();
  KnockDown knock_;
  int startId_ = -1;
};

class BonusCharacterController;

// The hold-to-run control: bound to the press and release of the screen-wide hold area.
class PlayerInputUI : public engine::Component {
 public:
  engine::Ref<PlayerInput> playerInput;
  engine::Ref<BonusCharacterController> bonusController;

  void Move(bool value);
  static void Reflect(engine::Reflector<PlayerInputUI>& r) {
    r.Field("playerInput", &PlayerInputUI::playerInput);
    r.Method("Move", &PlayerInputUI::Move);
  }
};

class BonusCharacter : public engine::Component {
 public:
  engine::Ref<mCharacterController> characterController;
  bool invulnerability = false;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  static void Reflect(engine::Reflector<BonusCharacter>& r) {
    r.Field("characterController", &BonusCharacter::characterController);
    r.Field("meshRenderer", &BonusCharacter::meshRenderer);
  }
};

class BonusCharacterController : public engine::Component {
 public:
  static engine::Ref<BonusCharacterController> instance;
  int characters = 20;
  std::vector<engine::Ref<BonusCharacter>> bonusCharacters;
  engine::Ref<engine::CameraTargetGroup> targetGroup;
  engine::Prefab bonusCharacterPrefab;
  std::vector<engine::Ref<engine::Transform>> spawnPoints;

  void Awake() override;
  void OnDestroy() override;
  void Move(bool value);
  // A member knocked down falls for good.
  void MemberFell(BonusCharacter* member);
  void ChangeCameraTarget();

  static void Reflect(engine::Reflector<BonusCharacterController>& r) {
    r.Field("characters", &BonusCharacterController::characters);
    r.Field("bonusCharacterPrefab", &BonusCharacterController::bonusCharacterPrefab);
    r.Field("spawnPoints", &BonusCharacterController::spawnPoints);
    r.Method("Move", &BonusCharacterController::Move);
    r.Method("ChangeCameraTarget", &BonusCharacterController::ChangeCameraTarget);
  }
};

}  // namespace Dash
