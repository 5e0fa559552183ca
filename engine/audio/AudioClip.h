#pragma once
// A sound file from content: {"clip": "sounds/ui/click"} (or a plain path string) resolves to
// content/sounds/ui/click.wav or .ogg. The clip's length is read when it is loaded, so headless
// runs know when a sound ends without any audio device.
#include <memory>
#include <string>

#include "engine/content/Reflect.h"

namespace engine {

struct ClipData {
  std::string path;  // content path as authored
  std::string file;  // resolved file
  float length = 0;  // seconds (0 when unknown)
  int frequency = 0;
  int channels = 0;
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const ClipData> d) : d_(std::move(d)) {}
  // A clip by content path (cached); empty (logged) when missing or unreadable.
  static AudioClip Load(const std::string& path);

  explicit operator bool() const { return d_ != nullptr; }
  bool operator==(const AudioClip& o) const { return d_ == o.d_; }
  const std::string& name() const;
  const std::string& file() const;
  float length() const { return d_ ? d_->length : 0; }
  int frequency() const { return d_ ? d_->frequency : 0; }
  int channels() const { return d_ ? d_->channels : 0; }
  const ClipData* data() const { return d_.get(); }

 private:
  std::shared_ptr<const ClipData> d_;
};

template <>
struct FieldCodec<AudioClip> {
  static bool Read(const json& j, AudioClip& c, ReadContext& ctx);
  static json Write(const AudioClip& c) { return c ? json{{"clip", c.name()}} : json(nullptr); }
};

}  // namespace engine
