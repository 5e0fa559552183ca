#pragma once
// The level furniture: breakables, objects that vanish after a while, the three switches, ropes
// of linked bodies, bodies the finger drags, and things that clatter when hit hard.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace GameVolley {

class DestroyByImpact : public engine::Component {
 public:
  float impactRezistence = 5;
  engine::Prefab destroyEffect;
  std::vector<engine::Ref<engine::GameObject>> childrenToDestroy;

  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void ChangeBoom();

  static void Reflect(engine::Reflector<DestroyByImpact>& r) {
    r.Field("impactRezistence", &DestroyByImpact::impactRezistence);
    r.Field("destroyEffect", &DestroyByImpact::destroyEffect);
    r.Field("childrenToDestroy", &DestroyByImpact::childrenToDestroy);
    r.Method("ChangeBoom", &DestroyByImpact::ChangeBoom);
  }

 private:
  bool broken_ = false;
};

class DestroyOverTime : public engine::Component {
 public:
  float lifeTime = 5;
  void OnEnable() override { engine::Object::Destroy(gameObject(), lifeTime); }
  static void Reflect(engine::Reflector<DestroyOverTime>& r) { r.Field("lifeTime", &DestroyOverTime::lifeTime); }
};

// Shared by the three switches: each fires once, on its first solid contact while active.
class SwitchBase : public engine::Component {
 public:
  engine::Ref<engine::GameObject> switcher;
  engine::Ref<engine::Animator> anim;
  bool isActive = false;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  static void Reflect(engine::Reflector<SwitchBase>& r) {
    r.Field("switcher", &SwitchBase::switcher);
    r.Field("anim", &SwitchBase::anim);
    r.Field("isActive", &SwitchBase::isActive);
  }

 protected:
  virtual void Fire() = 0;
};

class ButtonSwith : public SwitchBase {
 public:
  engine::Ref<engine::GameObject> switcher2;
  static void Reflect(engine::Reflector<ButtonSwith>& r) {
    r.Base<SwitchBase>();
    r.Field("switcher2", &ButtonSwith::switcher2);
  }

 protected:
  void Fire() override;
};

class ButtonSwith2 : public SwitchBase {
 public:
  static void Reflect(engine::Reflector<ButtonSwith2>& r) {
    r.Base<SwitchBase>();
  }

 protected:
  void Fire() override;
};

class ButtonSwith3 : public SwitchBase {
 public:
  static void Reflect(engine::Reflector<ButtonSwith3>& r) {
    r.Base<SwitchBase>();
  }

 protected:
  void Fire() override;
};

// A chain of `chainCount` links between a fixed anchor body and a hanging object, drawn as a line.
// Links are laid out evenly from the anchor to the hanging object, so the chain starts at rest.
class Rope : public engine::Component {
 public:
  engine::Prefab chainPrefab;
  engine::Ref<engine::Rigidbody2D> firstChain;
  engine::Ref<engine::HingeJoint2D> connectedBody;
  int chainCount = 5;
  engine::Ref<engine::LineRenderer> line;
  std::vector<engine::Ref<engine::Transform>> chains;

  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<Rope>& r) {
    r.Field("chainPrefab", &Rope::chainPrefab);
    r.Field("firstChain", &Rope::firstChain);
    r.Field("connectedBody", &Rope::connectedBody);
    r.Field("chainCount", &Rope::chainCount);
    r.Field("line", &Rope::line);
  }
};

// A body the finger drags: kinematic while held, following the pointer each physics step.
class MoveBody : public engine::Component {
 public:
  bool drag = false;
  engine::Ref<engine::Rigidbody2D> myRB;

  void Awake() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void FixedUpdate() override;

  static void Reflect(engine::Reflector<MoveBody>& r) { r.Field("drag", &MoveBody::drag); }
};

class SoundInImpact : public engine::Component {
 public:
  engine::AudioClip sounds;
  engine::Ref<engine::AudioSource> audioSource;
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  static void Reflect(engine::Reflector<SoundInImpact>& r) { r.Field("sounds", &SoundInImpact::sounds); }
};

}  // namespace GameVolley
