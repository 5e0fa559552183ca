// The SDL_mixer backend: one mixer channel per voice, chunks decoded once per file (and per
// pitch: a pitched voice plays a resampled copy).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>

#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// Each voice number maps to a mixer channel in channel_, while chunks_ shares decoded sounds
// between voices. The mixer reads a -1 channel as all channels, so methods check for -1 before
// they act on a voice.
class SdlAudioBackend : public AudioBackend {
 public:
  ~SdlAudioBackend() override {
    // Silence comes first, so that no channel is still reading a chunk while it is freed.
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_)
      if (c) {
        // A resampled chunk was built by hand with allocated at 0, so Mix_FreeChunk would leave
        // its sample buffer behind; both blocks go back through SDL_free.
        if (owned_.count(c)) SDL_free(c->abuf), SDL_free(c);
        else Mix_FreeChunk(c);
      }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return "sdl"; }

  bool Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      error = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    // The device may open with other values than those asked for. Chunk resamples decoded data,
    // which is in the opened format, so it needs the real ones.
    Mix_QuerySpec(&freq_, &format_, &channels_);
    Mix_AllocateChannels(32);
    return true;
  }

  bool Start(int voice, const AudioClip& clip, bool loop, float pitch) override {
    Mix_Chunk* c = Chunk(clip.file(), pitch);
    if (!c) return false;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {
      // All channels busy: grow once rather than drop the sound.
      Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
      ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
      if (ch < 0) return false;
    }
    for (auto& [v, cch] : channel_)
      if (cch == ch) cch = -1;  // that voice's sound had ended; the channel is reused
    // Set after the loop above, which would otherwise clear the new entry too.
    channel_[voice] = ch;
    return true;
  }
  void Stop(int voice) override {
    auto it = channel_.find(voice);
    if (it == channel_.end()) return;
    if (it->second >= 0) Mix_HaltChannel(it->second);
    channel_.erase(it);
  }
  void Pause(int voice, bool paused) override {
    int ch = Channel(voice);
    if (ch < 0) return;
    if (paused) Mix_Pause(ch);
    else Mix_Resume(ch);
  }
  void SetVolume(int voice, float v) override {
    int ch = Channel(voice);
    if (ch >= 0) Mix_Volume(ch, (int)std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
  }
  bool Finished(int voice) override {
    int ch = Channel(voice);
    // A voice with no channel counts as finished, a paused one does not.
    return ch < 0 || (!Mix_Playing(ch) && !Mix_Paused(ch));
  }

 private:
  int Channel(int voice) const {
    auto it = channel_.find(voice);
    return it == channel_.end() ? -1 : it->second;
  }
  Mix_Chunk* Chunk(const std::string& file, float pitch) {
    // Pitches are cached in hundredths: 1.004 gives 100 and plays the file as decoded, 1.5 gives
    // 150 and gets its own copy.
    int p = (int)std::lround(pitch * 100);
    auto key = std::make_pair(file, p);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (p == 100) {
      c = Mix_LoadWAV(file.c_str());
      if (!c) Debug::LogError("audio: cannot load \"" + file + "\": " + Mix_GetError());
    } else if (Mix_Chunk* base = Chunk(file, 1)) {
      // Playing the samples as if recorded at freq * pitch makes them faster and higher.
      SDL_AudioCVT cvt;
      // At 44100 Hz and pitch 1.5 the samples are declared as 66150 Hz; converting them to 44100
      // leaves two thirds as many, so the sound is shorter.
      int from = (int)std::lround(freq_ * pitch);
      if (SDL_BuildAudioCVT(&cvt, format_, (Uint8)channels_, from, format_, (Uint8)channels_, freq_) >= 0) {
        cvt.len = (int)base->alen;
        // The conversion works in place and can outgrow its input, so the buffer is len_mult times
        // the source length.
        cvt.buf = (Uint8*)SDL_malloc((size_t)cvt.len * (cvt.len_mult > 0 ? cvt.len_mult : 1));
        if (cvt.buf) {
          SDL_memcpy(cvt.buf, base->abuf, base->alen);
          if (SDL_ConvertAudio(&cvt) == 0) {
            c = (Mix_Chunk*)SDL_calloc(1, sizeof(Mix_Chunk));
            if (c) {
              c->allocated = 0;
              c->abuf = cvt.buf;
              c->alen = (Uint32)cvt.len_cvt;
              c->volume = MIX_MAX_VOLUME;
              owned_[c] = true;
            } else {
              SDL_free(cvt.buf);
            }
          } else {
            SDL_free(cvt.buf);
          }
        }
      }
      if (!c) c = base;  // cannot resample: play at the normal pitch
    }
    // A failed load is stored as null too, so the file is not tried or logged again at that pitch.
    chunks_[key] = c;
    return c;
  }

  int freq_ = 44100, channels_ = 2;
  Uint16 format_ = AUDIO_S16SYS;
  std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
  std::map<Mix_Chunk*, bool> owned_;
  std::map<int, int> channel_;  // voice -> channel (-1: its sound ended)
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlAudio(std::string& error) {
  auto b = std::make_unique<SdlAudioBackend>();
  if (!b->Open(error)) return nullptr;
  return b;
}

}  // namespace engine
