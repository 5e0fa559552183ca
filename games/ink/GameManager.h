#pragma once
// The level controller. Shows the faulty drawing at start; when the finger lifts with at least
// `totalPoints` checkpoints on the stroke, replaces it with the real object and plays the level's
// story (an object moving, a character hit, dancers, the camera swinging into perspective), three
// bursts of particles and the level-complete panel.
//
// It runs before the stroke (execution order) so that, in the frame the finger lifts, it reads the
// count of the stroke being released before DrawLine's release step resets it.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace GameInk {

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> instance;
  static constexpr int kExecutionOrder = -100;

  int totalPoints = 0;
  int pointsCounter = 0;
  engine::Ref<engine::GameObject> faultyObject;
  engine::Ref<engine::GameObject> realObject;
  engine::Ref<engine::GameObject> hintButton;
  engine::Ref<engine::Animator> realObjectAnimator;
  std::vector<engine::Ref<engine::SpriteRenderer>> incrementers;
  engine::Ref<engine::GameObject> particleM;
  engine::Ref<engine::GameObject> particleL;
  engine::Ref<engine::GameObject> particleR;
  engine::Ref<engine::GameObject> levelCompletePanel;
  engine::Ref<engine::Transform> camTargetPos;
  engine::Ref<engine::Transform> camCharacterFocus;
  bool animation = false;
  engine::Ref<engine::Camera> cam;
  bool objectMove = false;
  engine::Ref<engine::Animator> characterAnimation;
  int characterAnimationNumber = 0;
  int characterRotationValue = 0;
  bool djCharactersMove = false;
  bool cameraMove = false;
  bool objectHide = false;
  bool delay = false;
  bool playFirstAnim = false;
  bool once = false;

  int executionOrder() const override { return kExecutionOrder; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void PointsCounterIncrementer() { pointsCounter += 1; }
  void WrongPath() { pointsCounter -= 10; }
  void ClearPointsCounter() { pointsCounter = 0; }
  void CharacterAnimate();

  // True once the level was solved; a solved level is not solved again by later strokes.
  bool solved() const { return solved_; }

  static void Reflect(engine::Reflector<GameManager>& r);

 private:
  void Success();
  void Reveal();
  void SwitchCamera();
  engine::Coroutine BlastSequence();
  engine::Coroutine MoveSequence();
  engine::Coroutine SwitchCameraLater();
  engine::Coroutine CharacterStep();
  bool solved_ = false;
};

}  // namespace GameInk
