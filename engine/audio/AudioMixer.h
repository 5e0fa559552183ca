#pragma once
// An audio mixer from content/sounds/mixers/<Name>.json:
//   {"groups": {"Master": {}, "Music": {"parent": "Master"}, "SFX": {"parent": "Master", "volume": -6}},
//    "exposed": {"MusicVolume": "Music", "SFXVolume": "SFX"}}
// Group volumes are in decibels (0 = unchanged, -80 = silent); an exposed parameter sets the
// volume of its group, and a group's gain multiplies all the way up to Master. Mixers are
// per engine: every source routed to a group of "Main" shares the same state.
//   fields: "outputAudioMixerGroup": {"mixer": "Main", "group": "Music"}   "mixer": {"mixer": "Main"}
#include <map>
#include <string>

#include "engine/content/Reflect.h"

namespace engine {

struct MixerGroupDef {
  std::string parent;
  float volumeDb = 0;
};

struct MixerState {
  std::string name;
  std::map<std::string, MixerGroupDef> groups;
  std::map<std::string, std::string> exposed;  // parameter -> group
  // Linear gain of a group (its own and its parents').
  float Gain(const std::string& group) const;
};

class AudioMixer {
 public:
  AudioMixer() = default;
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  explicit operator bool() const { return !name_.empty(); }
  const std::string& name() const { return name_; }
  // Sets an exposed parameter in decibels (clamped to -80..20); false for an unknown name.
  bool SetFloat(const std::string& param, float db) const;
  bool GetFloat(const std::string& param, float& db) const;
  bool ClearFloat(const std::string& param) const { return SetFloat(param, 0); }

 private:
  std::string name_;
};

class AudioMixerGroup {
 public:
  AudioMixerGroup() = default;
  AudioMixerGroup(std::string mixer, std::string group) : mixer_(std::move(mixer)), group_(std::move(group)) {}
  explicit operator bool() const { return !mixer_.empty(); }
  AudioMixer audioMixer() const { return AudioMixer(mixer_); }
  const std::string& name() const { return group_; }
  const std::string& mixerName() const { return mixer_; }
  float gain() const;

 private:
  std::string mixer_, group_;
};

template <>
struct FieldCodec<AudioMixer> {
  static bool Read(const json& j, AudioMixer& m, ReadContext& ctx);
  static json Write(const AudioMixer& m) { return m ? json{{"mixer", m.name()}} : json(nullptr); }
};
template <>
struct FieldCodec<AudioMixerGroup> {
  static bool Read(const json& j, AudioMixerGroup& g, ReadContext& ctx);
  static json Write(const AudioMixerGroup& g) { return g ? json{{"mixer", g.mixerName()}, {"group", g.name()}} : json(nullptr); }
};

}  // namespace engine
