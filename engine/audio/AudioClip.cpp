/*
 * Turns a content path into a clip that shares its data with other clips of the same file. Load
 * resolves the path to a file, looks it up in a cache keyed by that file, and on a miss has
 * ReadInfo fill in the length, plus rate and channels where the format gives them. The samples
 * themselves are not kept here. The field codec goes through Load as well, so authored clips and
 * clips loaded from code share one entry.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef GAMEBOX_HAS_VORBISFILE
#include <vorbis/vorbisfile.h>
#endif

#include <cstring>
#include <map>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// A function-local static, so the map exists whenever it is first asked for, whatever the order of
// static initialisation.
std::map<std::string, std::shared_ptr<const ClipData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const ClipData>> c;
  return c;
}
// An engine reset empties the map, but clips still held keep their data through the shared
// pointer.
const bool g_reset = [] {
  Engine::AddResetHook([] { Cache().clear(); });
  return true;
}();

// The size test comes first because s.size() - n would wrap around for a string shorter than the
// suffix.
bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Reads the length of a sound file without an audio device: WAV through SDL's decoder, Ogg
// Vorbis through libvorbisfile, other formats through SDL_mixer's music loader.
bool ReadInfo(ClipData& d, std::string& error) {
  if (EndsWith(d.file, ".wav") || EndsWith(d.file, ".WAV")) {
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(d.file.c_str(), &format, &buf, &len)) {
      error = SDL_GetError();
      return false;
    }
    int bytes = SDL_AUDIO_BITSIZE(format.format) / 8;
    d.frequency = format.freq;
    d.channels = format.channels;
    // Bytes divided by bytes per second: 176400 bytes of 16-bit stereo at 44100 Hz is 176400 /
    // (44100 * 2 * 2) = 1 second.
    if (format.freq > 0 && format.channels > 0 && bytes > 0) d.length = (float)len / (float)(format.freq * format.channels * bytes);
    SDL_FreeWAV(buf);
    return true;
  }
#ifdef GAMEBOX_HAS_VORBISFILE
  if (EndsWith(d.file, ".ogg") || EndsWith(d.file, ".OGG")) {
    OggVorbis_File vf;
    if (ov_fopen(d.file.c_str(), &vf) != 0) {
      error = "not an Ogg Vorbis file";
      return false;
    }
    vorbis_info* vi = ov_info(&vf, -1);
    if (vi) {
      d.frequency = (int)vi->rate;
      d.channels = vi->channels;
    }
    double t = ov_time_total(&vf, -1);
    // A negative result is an error code, stored as 0, the unknown length.
    d.length = t > 0 ? (float)t : 0;
    ov_clear(&vf);
    return true;
  }
#endif
  Mix_Music* m = Mix_LoadMUS(d.file.c_str());
  if (!m) {
    error = Mix_GetError();
    return false;
  }
  double dur = Mix_MusicDuration(m);
  d.length = dur > 0 ? (float)dur : 0;
  Mix_FreeMusic(m);
  return true;
}

}  // namespace

const std::string& AudioClip::name() const {
  static const std::string empty;
  return d_ ? d_->path : empty;
}
const std::string& AudioClip::file() const {
  static const std::string empty;
  return d_ ? d_->file : empty;
}

AudioClip AudioClip::Load(const std::string& path) {
  std::string rest = path;
  // The patterns below add "sounds/" themselves, so "Sounds/ui/click" is cut to "ui/click" first.
  if (rest.rfind("Sounds/", 0) == 0 || rest.rfind("sounds/", 0) == 0) rest = rest.substr(7);
  auto file = Resources::Resolve(rest, {"sounds/%s.wav", "sounds/%s.ogg", "sounds/%s"});
  if (!file) file = Resources::Resolve(path, {"%s.wav", "%s.ogg", "%s"});
  if (!file) {
    Debug::LogError("AudioClip: no sound \"" + path + "\"");
    return {};
  }
  auto& slot = Cache()[*file];
  if (!slot) {
    auto d = std::make_shared<ClipData>();
    d->path = path;
    d->file = *file;
    std::string error;
    if (!ReadInfo(*d, error)) {
      Debug::LogError("AudioClip: cannot read \"" + *file + "\": " + error);
      // Drops the null slot made by the lookup above. The reference to it is dead from here on.
      Cache().erase(*file);
      return {};
    }
    slot = d;
  }
  return AudioClip(slot);
}

bool FieldCodec<AudioClip>::Read(const json& j, AudioClip& c, ReadContext& ctx) {
  if (j.is_null()) { c = {}; return true; }
  std::string path;
  if (j.is_string()) path = j.get<std::string>();
  else if (j.is_object() && j.contains("clip") && j["clip"].is_string() && j.size() == 1) path = j["clip"].get<std::string>();
  else {
    ctx.Error("expected {\"clip\": \"sounds/path\"}");
    return false;
  }
  c = AudioClip::Load(path);
  if (!c) { ctx.Error("no sound \"" + path + "\""); return false; }
  return true;
}

}  // namespace engine
