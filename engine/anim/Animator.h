#pragma once
// Plays an AnimatorController on its object: parameters set by code drive the transitions
// between states, each state samples its clip onto the object and its children, and clip events
// call methods by name on the object's components. Advanced after LateUpdate in scaled time, by
// `speed`; a disabled animator stands still. Transitions switch at once (no cross-fade).
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // whole loops included (1.5 = half way through the second loop)
  float length = 0;
  bool loop = false;
  bool IsName(const std::string& n) const;  // "Idle" or "Base Layer.Idle"
};

class Animator : public Component {
 public:
  std::string controller;  // content path of the controller ("anim/Riddle/Button")
  float speed = 1;

  // A controller made in code (tests, generated figures) instead of a content path.
  void SetController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* runtimeController() const { return ctrl_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name);
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name);
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name);
  bool HasParameter(const std::string& name) const;

  // Jumps to a state ("Jump" or "Base Layer.Jump") of `layer` (-1: the first layer that has it).
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  int layerCount() const;

  // Advances by `dt` seconds (the service calls this once a frame).
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Animator>& r) {
    r.Field("controller", &Animator::controller);
    r.Field("speed", &Animator::speed);
    r.Method("SetTrigger", &Animator::SetTrigger);
    r.Method("Play", &Animator::PlayState);
  }

 private:
  struct LayerState {
    int state = 0;
    float time = 0;       // seconds into the state's clip (loops accumulate)
    bool entered = false;
    std::vector<int> stepKeys;  // per curve of the clip: the stepped key last written (-1: none)
  };
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  void PlayState(const std::string& state) { Play(state); }
  bool Ensure();
  int Param(const std::string& name, AnimatorParameterType want, const char* what);
  bool Check(const AnimatorCondition& c) const;
  void Enter(int layer, int state, float time);
  void Sample(const AnimationClip& clip, float t, std::vector<int>& stepKeys);
  void FireEvents(const AnimationClip& clip, float from, float to);
  Transform* Target(const std::string& path);

  std::shared_ptr<const AnimatorController> ctrl_;
  std::string loadedPath_;
  bool loadFailed_ = false;
  std::vector<Value> values_;
  std::vector<LayerState> layers_;
  std::unordered_set<std::string> warned_;
  std::vector<std::pair<std::string, Ref<Transform>>> targets_;
};

// Advances every enabled animator after LateUpdate, and caches controllers and clips by path.
class AnimatorService : public EngineService {
 public:
  explicit AnimatorService(Engine& e) : engine_(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::Animators; }
  void AfterLateUpdate() override;

  void Add(Animator* a);
  void Remove(Animator* a);
  // Loads a controller content file; null (logged once per path) when missing or broken.
  std::shared_ptr<const AnimatorController> LoadController(const std::string& path);
  std::shared_ptr<const AnimationClip> LoadClip(const std::string& path, std::string& error);

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;
  std::vector<Animator*> added_;
  bool updating_ = false;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
