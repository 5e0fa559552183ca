#pragma once
// What a Dash course is made of besides its lanes: action triggers (jump, ladder, balance, wall,
// slide) with their speed factors, the finish line, obstacles that switch off when the stage
// ends, and the animated scenery (spike traps, animated water, staggered animations, sounds
// played from animations).
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/kits/particles/ParticleBurst.h"
#include "engine/render/Mesh.h"
#include "games/dash/DashTypes.h"

namespace Dash {

class mCharacterController;

class ActionTrigger : public engine::Component {
 public:
  TriggerType triggerType = TriggerType::Jump;
  bool isExit = false;
  std::vector<engine::Ref<mCharacterController>> pastCharacters;

  void OnTriggerEnter(engine::Collider* other) override;
  // What a runner does on this trigger (once per runner).
  void Apply(mCharacterController* cc);

  static void Reflect(engine::Reflector<ActionTrigger>& r) {
    r.Field("triggerType", &ActionTrigger::triggerType);
    r.Field("isExit", &ActionTrigger::isExit);
  }
};

// The finish line. When the player crosses it and is through to the next heat (or the bonus
// crowd's first runner arrives), its confetti bursts are thrown.
class Finish : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleBurst>> confetti;
  void OnTriggerEnter(engine::Collider* other) override;
  void Celebrate();
  static void Reflect(engine::Reflector<Finish>& r) { r.Field("confetti", &Finish::confetti); }
};

class Obstacle : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Component>> monoBehaviours;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::Reflector<Obstacle>& r) { r.Field("monoBehaviours", &Obstacle::monoBehaviours); }

 private:
  void SwitchOff();
  int overId_ = -1;
};

// A spike trap: the animator's "Active" flips every attackTime seconds, the first time after
// beginAt x attackTime.
class Spikes : public engine::Component {
 public:
  float attackTime = 2;
  float beginAt = 0;
  float timer = 0;
  engine::Ref<engine::Animator> anim;

  void Awake() override;
  static void Reflect(engine::Reflector<Spikes>& r) {
    r.Field("attackTime", &Spikes::attackTime);
    r.Field("beginAt", &Spikes::beginAt);
    r.Field("anim", &Spikes::anim);
  }

 private:
  engine::Coroutine Toggle();
};

// Animated water: the projector's colour steps through `frames` at `fps`, wrapping around.
class WaterEffect : public engine::Component {
 public:
  float fps = 30;
  std::vector<engine::Color> frames;
  int frameIndex = 0;
  engine::Ref<engine::MeshRenderer> projector;

  void Start() override;
  static void Reflect(engine::Reflector<WaterEffect>& r) {
    r.Field("fps", &WaterEffect::fps);
    r.Field("frames", &WaterEffect::frames);
    r.Field("projector", &WaterEffect::projector);
  }

 private:
  void Show();
  engine::Coroutine Next();
};

// Starts the animation state "Action" part-way in, so copies of one piece do not move in step.
class AnimationTime : public engine::Component {
 public:
  float startTime = 0;
  bool randomTime = false;
  engine::Ref<engine::Animator> anim;

  void Awake() override;
  static void Reflect(engine::Reflector<AnimationTime>& r) {
    r.Field("startTime", &AnimationTime::startTime);
    r.Field("randomTime", &AnimationTime::randomTime);
    r.Field("anim", &AnimationTime::anim);
  }
};

class PlaySoundAnimEvent : public engine::Component {
 public:
  std::vector<engine::AudioClip> clips;
  engine::Ref<engine::AudioSource> audioSource;
  void PlaySound();
  static void Reflect(engine::Reflector<PlaySoundAnimEvent>& r) {
    r.Field("clips", &PlaySoundAnimEvent::clips);
    r.Field("audioSource", &PlaySoundAnimEvent::audioSource);
    r.Method("PlaySound", &PlaySoundAnimEvent::PlaySound);
  }
};

}  // namespace Dash
