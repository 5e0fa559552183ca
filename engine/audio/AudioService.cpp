/*
 * Tracks sounds as voices and mirrors them onto a backend. Play adds a voice; BeginFrame applies
 * listener pause changes, then moves positions on and removes finished voices; EndFrame sends
 * volumes that changed during the frame. Position is counted here and not read from the device, so
 * the null backend ends sounds of known length as well. A voice can exist without being started,
 * while it waits for a delay or a pause, and the backend is told about started voices only.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/AudioListener.h"
#include "engine/core/Debug.h"

namespace engine {

AudioService::AudioService(Engine& e) : e_(e) {
  std::string mode = e.settings.GetString("audio");
  // "sdl" opens the device even in a headless run; other values except "null" do so only with a
  // window.
  bool sdl = mode == "sdl" || (mode != "null" && !e.config.headless);
  if (sdl) {
    std::string error;
    backend_ = OpenSdlAudio(error);
    if (!backend_) Debug::LogError("audio: cannot open the sound device (" + error + "); sounds are silent");
  }
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  // Otherwise the first Advance would count the time before the service existed.
  lastTime_ = e.time.unscaledTime;
}

AudioService::~AudioService() {
  for (auto& v : voices_)
    if (v.started) backend_->Stop(v.id);
  voices_.clear();
}

void AudioService::SetBackend(std::unique_ptr<AudioBackend> b) {
  for (auto& v : voices_)
    if (v.started) backend_->Stop(v.id);
  backend_ = b ? std::move(b) : std::make_unique<NullAudioBackend>();
  for (auto& v : voices_) {
    v.started = false;
    // Real volumes lie in 0..1, so -1 differs from them all and makes EndFrame send the volume
    // again.
    v.appliedVolume = -1;
  }
}

// The state is stored even when the content is missing, so the error is logged once. Callers keep
// plain pointers, which stay valid as the list grows because each state has its own allocation.
MixerState* AudioService::Mixer(const std::string& name) {
  for (auto& m : mixers_)
    if (m->name == name) return m.get();
  auto m = std::make_unique<MixerState>();
  m->name = name;
  m->groups["Master"] = {};
  auto j = Resources::LoadJson("sounds/mixers/" + name);
  if (j.is_object()) {
    if (j.contains("groups") && j["groups"].is_object())
      for (auto& [g, def] : j["groups"].items()) {
        MixerGroupDef d;
        if (def.is_object()) {
          if (def.contains("parent") && def["parent"].is_string()) d.parent = def["parent"];
          if (def.contains("volume") && def["volume"].is_number()) d.volumeDb = def["volume"].get<float>();
        }
        // Groups without a parent hang below Master, so its volume reaches them too.
        if (g != "Master" && d.parent.empty()) d.parent = "Master";
        m->groups[g] = d;
      }
    if (j.contains("exposed") && j["exposed"].is_object())
      for (auto& [p, g] : j["exposed"].items())
        if (g.is_string()) {
          if (!m->groups.count(g.get<std::string>())) Debug::LogError("mixer \"" + name + "\": exposed \"" + p + "\" names no group");
          else m->exposed[p] = g.get<std::string>();
        }
  } else {
    Debug::LogError("audio: no mixer \"" + name + "\" (content/sounds/mixers/" + name + ".json); using a plain Master group");
  }
  mixers_.push_back(std::move(m));
  return mixers_.back().get();
}

float AudioService::VolumeOf(const Voice& v) const {
  AudioSource* s = v.owner.get();
  float vol = v.volumeScale * e_.audioListener.volume;
  if (s) {
    if (s->mute) return 0;
    vol *= std::clamp(s->volume, 0.f, 1.f);
    if (s->outputAudioMixerGroup) vol *= s->outputAudioMixerGroup.gain();
  }
  return std::clamp(vol, 0.f, 1.f);
}

// Returns the voice id, or 0 for an empty clip; ids start at 1, so 0 can stand for no voice.
int AudioService::Play(AudioSource* src, const AudioClip& clip, bool oneShot, float volumeScale, float delay) {
  if (!clip) return 0;
  Voice v;
  v.id = nextId_++;
  v.owner = src;
  v.clip = clip;
  v.oneShot = oneShot;
  v.loop = !oneShot && src && src->loop;
  v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 1.f;
  float p = src ? src->pitch : 1;
  // The sign is dropped and the speed kept in 0.05..4: -2 plays at 2, and 0 at 0.05.
  v.pitch = std::isfinite(p) ? std::clamp(std::fabs(p), 0.05f, 4.f) : 1.f;
  v.delay = delay;
  if (history_.size() >= kHistory) history_.erase(history_.begin());
  history_.push_back({clip.name(), src ? src->gameObject()->name : std::string(), e_.time.time, AudioListener::pause() ? 0.f : AudioListener::volume()});
  voices_.push_back(v);
  Voice& nv = voices_.back();
  // A voice that is delayed or held by a pause stays unstarted; Advance starts it later.
  if (nv.delay <= 0 && !listenerPaused_ && !appPaused_) {
    nv.started = backend_->Start(nv.id, clip, nv.loop, nv.pitch);
    nv.appliedVolume = VolumeOf(nv);
    backend_->SetVolume(nv.id, nv.appliedVolume);
  }
  return nv.id;
}

void AudioService::Stop(int id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](auto& v) { return v.id == id; });
  if (it == voices_.end()) return;
  if (it->started) backend_->Stop(id);
  voices_.erase(it);
}

void AudioService::StopAll(AudioSource* src) {
  for (auto& v : voices_)
    if (v.owner.get() == src && v.started) backend_->Stop(v.id);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [src](auto& v) { return v.owner.get() == src; }), voices_.end());
}

void AudioService::Pause(int id, bool paused) {
  for (auto& v : voices_)
    if (v.id == id && v.paused != paused) {
      v.paused = paused;
      // Three pauses overlap, so releasing the source's own must not wake a voice that the
      // listener or the application still holds.
      if (v.started) backend_->Pause(id, paused || listenerPaused_ || appPaused_);
    }
}

const AudioService::Voice* AudioService::Find(int id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// A voice still waiting for its delay counts as playing.
bool AudioService::IsPlaying(int id) const {
  const Voice* v = Find(id);
  return v && !v->paused;
}

void AudioService::Advance() {
  double now = e_.time.unscaledTime;
  double dt = std::max(0.0, now - lastTime_);
  // Updated even while held, so paused time is not added in one jump on resume.
  lastTime_ = now;
  bool held = listenerPaused_ || appPaused_;
  for (auto& v : voices_) {
    if (v.paused || held) continue;
    double step = dt;
    if (v.delay > 0) {
      v.delay -= step;
      if (v.delay > 0) continue;
      // With a delay of 0.1 and a frame of 0.25, delay reaches -0.15, so the sound moves on by
      // 0.15 seconds times its pitch.
      step = -v.delay;  // the part of this frame after the delay ran out
      v.delay = 0;
    }
    if (!v.started) {
      v.started = backend_->Start(v.id, v.clip, v.loop, v.pitch);
      v.appliedVolume = -1;
    }
    v.position += step * v.pitch;
  }
  // Sounds that reached their end (or that the device finished) are over; a voice whose owner
  // was destroyed is stopped with it.
  for (auto it = voices_.begin(); it != voices_.end();) {
    float len = it->clip.length();
    bool ownerGone = !it->oneShot && !it->owner;
    bool ended = !it->loop && ((len > 0 && it->position >= len) || (it->started && backend_->Finished(it->id)));
    // Keeps the overshoot when looping: 5.5 in a 2 second clip becomes 1.5.
    if (it->loop && len > 0) it->position = std::fmod(it->position, (double)len);
    if (ended || ownerGone) {
      if (it->started) backend_->Stop(it->id);
      // The source may have moved on to a newer voice, whose id must survive.
      if (AudioSource* s = it->owner.get(); s && s->voice_ == it->id) s->voice_ = 0;
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioService::BeginFrame() {
  bool lp = e_.audioListener.pause;
  if (lp != listenerPaused_) {
    listenerPaused_ = lp;
    for (auto& v : voices_)
      if (v.started) backend_->Pause(v.id, v.paused || listenerPaused_ || appPaused_);
  }
  Advance();
}

// Runs after Advance, so a voice started this frame gets its volume in the same frame.
void AudioService::EndFrame() {
  for (auto& v : voices_) {
    if (!v.started) continue;
    float vol = VolumeOf(v);
    if (std::fabs(vol - v.appliedVolume) > 1e-4f) {
      v.appliedVolume = vol;
      backend_->SetVolume(v.id, vol);
    }
  }
}

void AudioService::OnPause(bool paused) {
  appPaused_ = paused;
  for (auto& v : voices_)
    if (v.started) backend_->Pause(v.id, v.paused || listenerPaused_ || appPaused_);
}

void AudioService::OnDestroyed(Object* obj) {
  auto* src = dynamic_cast<AudioSource*>(obj);
  if (!src) return;
  // Advance removes ownerless voices unless they are one-shots, so clearing the owner lets these
  // play out, from then on without source or group volume.
  for (auto& v : voices_)
    if (v.owner.get() == src && v.oneShot) v.owner.reset();  // a one-shot finishes on its own
}

}  // namespace engine
