/*
 * Keeps volumes in decibels per group and turns them into linear gain on demand. The handles hold
 * names alone: every call looks the state up through the current engine's AudioService, so handles
 * with equal names act on the same groups, and a change made through one is heard by the others.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"

namespace engine {

float MixerState::Gain(const std::string& group) const {
  float g = 1;
  std::string cur = group;
  for (int depth = 0; depth < 32 && !cur.empty(); ++depth) {  // a cycle in content must not hang
    auto it = groups.find(cur);
    if (it == groups.end()) break;
    // Decibels to amplitude: -6 dB gives 10^(-6/20), about 0.5, so a -6 group under a -6 parent
    // ends near 0.25.
    g *= std::pow(10.f, std::clamp(it->second.volumeDb, -80.f, 20.f) / 20.f);
    // The formula would still leave 0.0001 at -80, so the floor is made true silence.
    if (it->second.volumeDb <= -80.f) return 0;
    cur = it->second.parent;
  }
  return g;
}

static MixerState* StateOf(const std::string& name) {
  Engine* e = Engine::CurrentOrNull();
  return e && !name.empty() ? e->Service<AudioService>().Mixer(name) : nullptr;
}

bool AudioMixer::SetFloat(const std::string& param, float db) const {
  MixerState* m = StateOf(name_);
  if (!m) return false;
  auto it = m->exposed.find(param);
  if (it == m->exposed.end()) {
    Debug::LogWarning("AudioMixer \"" + name_ + "\": no exposed parameter \"" + param + "\"");
    return false;
  }
  // Clamp would let NaN through, and it would then spread into the gain; infinities of either sign
  // end up silent too.
  if (!std::isfinite(db)) db = -80;
  m->groups[it->second].volumeDb = std::clamp(db, -80.f, 20.f);
  return true;
}

bool AudioMixer::GetFloat(const std::string& param, float& db) const {
  MixerState* m = StateOf(name_);
  if (!m) return false;
  auto it = m->exposed.find(param);
  if (it == m->exposed.end()) return false;
  db = m->groups[it->second].volumeDb;
  return true;
}

// Without an engine or a mixer name the group leaves the volume unchanged.
float AudioMixerGroup::gain() const {
  MixerState* m = StateOf(mixer_);
  return m ? m->Gain(group_) : 1.f;
}

bool FieldCodec<AudioMixer>::Read(const json& j, AudioMixer& m, ReadContext& ctx) {
  if (j.is_null()) { m = {}; return true; }
  if (j.is_string()) { m = AudioMixer(j.get<std::string>()); return true; }
  if (j.is_object() && j.contains("mixer") && j["mixer"].is_string()) { m = AudioMixer(j["mixer"].get<std::string>()); return true; }
  ctx.Error("expected {\"mixer\": \"Name\"}");
  return false;
}

bool FieldCodec<AudioMixerGroup>::Read(const json& j, AudioMixerGroup& g, ReadContext& ctx) {
  if (j.is_null()) { g = {}; return true; }
  if (j.is_object() && j.contains("mixer") && j["mixer"].is_string()) {
    // A missing group means Master.
    std::string group = j.contains("group") && j["group"].is_string() ? j["group"].get<std::string>() : "Master";
    g = AudioMixerGroup(j["mixer"].get<std::string>(), group);
    return true;
  }
  ctx.Error("expected {\"mixer\": \"Name\", \"group\": \"Group\"}");
  return false;
}

}  // namespace engine
