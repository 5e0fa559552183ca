#pragma once
// Every runner of Dash: follows its lane (a bezier path) at a smoothed speed, turns towards where
// it moves, falls as a ragdoll when knocked down and stands up again on its lane. The inputs
// (player, computer, crowd) decide when it runs.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/kits/camerarig/BezierPath.h"
#include "engine/physics3d/Rigidbody.h"
#include "games/dash/DashTypes.h"

namespace Dash {

class CharacterSkin;

class mCharacterController : public engine::Component {
 public:
  float maxSpeed = 5;
  float acceleration = 0.05f;
  MovementType movementType = MovementType::OnTrack;
  engine::Vector3 offset;
  float speed = 0;
  float currentSpeed = 0;
  float distanceTravelled = 0;
  float speedLimit = 1;
  bool canBeControlled = true;
  bool triedToStop = false;
  engine::Vector3 currentPos, lastPos, dir;
  std::vector<engine::Ref<engine::Rigidbody>> myRBs;
  engine::Ref<engine::Animator> anim;
  engine::Ref<CharacterSkin> mySkinController;
  engine::Ref<engine::BezierPath> pathCreator;
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
  bool dead = false;
  engine::Ref<engine::Transform> hips;
  engine::Ref<engine::AudioSource> source;
  engine::AudioClip jumpClip;
  std::vector<engine::AudioClip> deathSounds;
  std::vector<engine::AudioClip> stepsSounds;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void Move();
  void Stop();
  void Dance();
  void Fall();
  void Revive();
  void SpeedLimit(float value);
  void SwitchControll(int value);
  void CheckIfHadToStop();
  float GetCurrentPosNormilized() const;
  void StepSound();
  void JumpSound();
  // Puts the runner on its lane at `distanceTravelled`, facing along it.
  void PlaceOnLane();

  static void Reflect(engine::Reflector<mCharacterController>& r);

 private:
  void OnPathUpdated();
  struct Rest {
    engine::Ref<engine::Transform> t;
    engine::Vector3 pos;
    engine::Quaternion rot;
  };
  std::vector<Rest> rest_;  // the limbs' standing pose, taken back on Revive
  int startId_ = -1, overId_ = -1, danceId_ = -1;
};

}  // namespace Dash
