#pragma once
// Animator controllers and clips as authored (content/anim/*.json), read through reflected records
// like every other piece of content: a wrong member or type is an error naming its place, enums
// are read and written by name, and the canonical writer leaves out what equals the defaults.
// AnimationClip::Parse and AnimatorController::Parse check what the records cannot say (key
// order, state and parameter names) and build the structures the animator plays.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/Reflect.h"

GB_ENUM(engine::AnimatorParameterType, {"Float", engine::AnimatorParameterType::Float}, {"Int", engine::AnimatorParameterType::Int},
        {"Bool", engine::AnimatorParameterType::Bool}, {"Trigger", engine::AnimatorParameterType::Trigger})
GB_ENUM(engine::ConditionMode, {"If", engine::ConditionMode::If}, {"IfNot", engine::ConditionMode::IfNot},
        {"Greater", engine::ConditionMode::Greater}, {"Less", engine::ConditionMode::Less}, {"Equals", engine::ConditionMode::Equals},
        {"NotEqual", engine::ConditionMode::NotEqual})

namespace engine {

// One key: [time, value] or {"time", "value"}; written as [time, value].
struct AnimKeyRecord {
  float time = 0;
  json value;
};

template <>
struct FieldCodec<AnimKeyRecord> {
  static bool Read(const json& j, AnimKeyRecord& k, ReadContext& ctx);
  static json Write(const AnimKeyRecord& k) { return json::array({FloatJson(k.time), k.value}); }
};

struct AnimCurveRecord {
  std::string path;
  std::string property;
  std::vector<AnimKeyRecord> keys;
  static void Reflect(Reflector<AnimCurveRecord>& r) {
    r.Field("path", &AnimCurveRecord::path);
    r.Field("property", &AnimCurveRecord::property);
    r.Field("keys", &AnimCurveRecord::keys);
  }
};

struct AnimEventRecord {
  float time = 0;
  std::string function;
  json arg;
  static void Reflect(Reflector<AnimEventRecord>& r) {
    r.Field("time", &AnimEventRecord::time);
    r.Field("function", &AnimEventRecord::function);
    r.Field("arg", &AnimEventRecord::arg);
  }
};

struct AnimClipRecord {
  std::string name;
  std::optional<float> length;  // unset: the time of the last key or event
  bool loop = false;
  std::vector<AnimCurveRecord> curves;
  std::vector<AnimEventRecord> events;
  static void Reflect(Reflector<AnimClipRecord>& r) {
    r.Field("name", &AnimClipRecord::name);
    r.Field("length", &AnimClipRecord::length);
    r.Field("loop", &AnimClipRecord::loop);
    r.Field("curves", &AnimClipRecord::curves);
    r.Field("events", &AnimClipRecord::events);
  }
};

// A state's clip: a content path ("anim/Idle") or a clip written in place.
struct AnimClipSource {
  std::string path;
  std::shared_ptr<AnimClipRecord> clip;
};

template <>
struct FieldCodec<AnimClipSource> {
  static bool Read(const json& j, AnimClipSource& s, ReadContext& ctx);
  static json Write(const AnimClipSource& s);
};

struct AnimStateRecord {
  std::string name;
  AnimClipSource clip;
  float speed = 1;
  static void Reflect(Reflector<AnimStateRecord>& r) {
    r.Field("name", &AnimStateRecord::name);
    r.Field("clip", &AnimStateRecord::clip);
    r.Field("speed", &AnimStateRecord::speed);
  }
};

struct AnimConditionRecord {
  std::string parameter;
  std::optional<ConditionMode> mode;  // unset: If for flags, Greater for numbers
  float threshold = 0;
  static void Reflect(Reflector<AnimConditionRecord>& r) {
    r.Field("parameter", &AnimConditionRecord::parameter);
    r.Field("mode", &AnimConditionRecord::mode);
    r.Field("threshold", &AnimConditionRecord::threshold);
  }
};

struct AnimTransitionRecord {
  std::string from = "Any";
  std::string to;
  std::vector<AnimConditionRecord> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool canTransitionToSelf = false;
  static void Reflect(Reflector<AnimTransitionRecord>& r) {
    r.Field("from", &AnimTransitionRecord::from);
    r.Field("to", &AnimTransitionRecord::to);
    r.Field("conditions", &AnimTransitionRecord::conditions);
    r.Field("hasExitTime", &AnimTransitionRecord::hasExitTime);
    r.Field("exitTime", &AnimTransitionRecord::exitTime);
    r.Field("canTransitionToSelf", &AnimTransitionRecord::canTransitionToSelf);
  }
};

struct AnimLayerRecord {
  std::string name;          // unset: "Base Layer" for the first, "Layer N" after
  std::string defaultState;  // unset: the first state
  std::vector<AnimStateRecord> states;
  std::vector<AnimTransitionRecord> transitions;
  static void Reflect(Reflector<AnimLayerRecord>& r) {
    r.Field("name", &AnimLayerRecord::name);
    r.Field("defaultState", &AnimLayerRecord::defaultState);
    r.Field("states", &AnimLayerRecord::states);
    r.Field("transitions", &AnimLayerRecord::transitions);
  }
};

struct AnimParameterRecord {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  json defaultValue;  // "default": a number or a boolean
  static void Reflect(Reflector<AnimParameterRecord>& r) {
    r.Field("name", &AnimParameterRecord::name);
    r.Field("type", &AnimParameterRecord::type);
    r.Field("default", &AnimParameterRecord::defaultValue);
  }
};

struct AnimControllerRecord {
  std::vector<AnimParameterRecord> parameters;
  std::vector<AnimLayerRecord> layers;
  static void Reflect(Reflector<AnimControllerRecord>& r) {
    r.Field("parameters", &AnimControllerRecord::parameters);
    r.Field("layers", &AnimControllerRecord::layers);
  }
};

// Reads a controller or a clip file into its record; false with `error` (every problem, "; "
// apart) when a member is unknown or of the wrong type.
bool ReadAnimRecord(const json& j, AnimControllerRecord& out, std::string& error);
bool ReadAnimRecord(const json& j, AnimClipRecord& out, std::string& error);
// Whether an anim/ file is a controller (it has layers) rather than a clip.
bool IsControllerJson(const json& j);

}  // namespace engine
