#pragma once
// Writes the input of a session played in the window as an input script (ScriptedInput.h), so
// that `gamebox --headless --input FILE` plays it again and gives the same log: a header with
// what the run was started with, then every event as the frame that received it saw it, each
// stamped with that frame's unscaled time since start, and at the end the number of frames.
//
// The feeders (SdlInput, ScriptedInput), the host's answer delivery and the desktop ad overlay
// report to Add; each line is written at once and the file is flushed at the end of every frame,
// so a session that crashes still leaves its record up to the last whole frame.
//
//   auto& rec = engine.Service<SessionRecorder>();
//   rec.Open("session.jsonl", header, error);   // before Boot
//   ... frames ...
//   rec.Finish();                                // writes the frame count
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ScriptedInput.h"

namespace engine {

class SessionRecorder : public EngineService {
 public:
  explicit SessionRecorder(Engine& e) : e_(e) {}
  ~SessionRecorder() override { Finish(); }
  FrameSlot frameSlot() const override { return FrameSlot::SessionRecorder; }
  void EndFrame() override;

  // Starts the record with its header line; false with `error` when the file cannot be written.
  bool Open(const std::string& path, const RecordHeader& header, std::string& error);
  // One event, stamped with the current frame's time ("t" is replaced).
  void Add(nlohmann::json event);
  // Writes the end line with the frames run so far and closes the file; false when it could not
  // be written, or was already finished.
  bool Finish();
  bool recording() const { return out_.is_open(); }
  long events() const { return events_; }

  // The header as a script line.
  static nlohmann::json HeaderLine(const RecordHeader& header);

 private:
  void Write(const nlohmann::json& line);
  Engine& e_;
  std::ofstream out_;
  std::string path_;
  long events_ = 0;
};

}  // namespace engine
