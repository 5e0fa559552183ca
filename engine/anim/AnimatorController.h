#pragma once
// Authored animation content: clips (keyframed curves and events) and controllers (parameters,
// layers of states with their clips, transitions on parameter conditions). Both are JSON content
// files (content/anim/*.json), read through the records of AnimRecords.h.
//
// A clip:
//   {"length": 1, "loop": false,
//    "curves": [{"path": "Arm", "property": "localRotation", "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 90]]]},
//               {"path": "", "property": "active", "keys": [[0, true], [1, false]]},
//               {"path": "", "property": "SpriteRenderer.sprite", "keys": [[0, {"sprite": "A"}], [0.2, {"sprite": "B"}]]}],
//    "events": [{"time": 0.5, "function": "Kick", "arg": 1}]}
// Properties: localPosition, localRotation (Euler degrees), localScale, color (the first component
// of the object with a reflected "color" field), active, or "Type.field" for any reflected field.
// Numbers and lists of numbers are interpolated linearly; anything else steps.
//
// A controller:
//   {"parameters": [{"name": "Press", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 0}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "anim/Idle"}, {"name": "Press", "clip": {...inline clip...}, "speed": 1}],
//                "transitions": [{"from": "Any", "to": "Press", "conditions": [{"parameter": "Press", "mode": "If"}]},
//                                {"from": "Press", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}
// Condition modes: If, IfNot (bools and triggers), Greater, Less, Equals, NotEqual (ints, floats).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct AnimationCurve {
  std::string path;      // child path below the animator's object ("" = the object itself)
  std::string property;  // see above
  std::vector<float> times;
  std::vector<nlohmann::json> values;  // for stepped curves
  std::vector<std::vector<float>> numbers;  // for interpolated curves (same size as times)
  bool numeric = false;
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  nlohmann::json arg;  // null, number, bool or string
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // in time order
  // Reads a clip; false with `error` set (the clip is then unusable).
  bool Parse(const nlohmann::json& j, std::string& error);
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  int parameter = -1;  // index into parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state animates nothing
  float speed = 1;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1: from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the state
  bool canTransitionToSelf = false;
};

struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int FindState(const std::string& name) const;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  int FindParameter(const std::string& name) const;
  // Reads a controller; clips given by path are loaded through `loadClip`. False with `error`
  // set when the controller cannot be used.
  bool Parse(const nlohmann::json& j, std::string& error,
             const std::function<std::shared_ptr<const AnimationClip>(const std::string& path, std::string& error)>& loadClip);
};

}  // namespace engine
