#pragma once
// The scripted input feeder for headless runs: JSON lines, each stamped with the time `t` in
// seconds since start (unscaled, so a paused game still receives input), positions in pixels of
// the virtual screen, origin at the bottom left, y up.
//   {"t": 1.0, "pointer": "down", "x": 540, "y": 960}          also "move" and "up"
//   {"t": 1.0, "touch": "begin", "id": 0, "x": 540, "y": 960}  also "move", "end", "cancel"
//   {"t": 2.0, "scroll": 1.0}
//   {"t": 2.0, "key": "back"}                                    also "return", "backspace"
//   {"t": 2.0, "text": "12"}
//   {"t": 2.0, "acceleration": [0.0, -1.0, 0.0]}
//   {"t": 2.0, "orientation": "LandscapeLeft"}
//   {"t": 2.0, "tap": "GameBoxCanvas/ExitToMain"}                down, and up in the next frame
//   {"t": 2.0, "host": {"object": "SDKManager", "method": "onAdComplete", "payload": "..."}}
//   {"t": 2.0, "clock": "2024-03-09 10:40:10"}                   sets the wall clock (WallClock.h)
//   {"t": 2.0, "app": "pause"}                                   also "resume" and "quit"
// A recorded session (gamebox --record) is the same format with a few more lines: the record's
// header first, the host's answers as they arrived, what the desktop ad overlay took from the
// input, and the frame count at the end; key presses and releases on their own, other buttons:
//   {"t": 0, "record": {"version": 1, "seed": 1, "fixedDt": 0.016666, "screen": [1080, 1920],
//                       "scene": "", "settings": {...}, "sets": ["k=v"], "window": [540, 960]}}
//   {"t": 2.0, "answer": {"object": "SDKManager", "method": "onAdComplete", "payload": "..."}}
//   {"t": 2.0, "overlay": "blocked"}          the ad's screen took every press; "taken": a new press
//   {"t": 2.0, "key": "left", "state": "down"} and "up"; without "state" the key is pressed and released
//   {"t": 2.0, "pointer": "down", "x": 1, "y": 2, "button": 1}   0 (the default) to 2
//   {"t": 2.0, "scroll": 1.0, "dx": 0.5}
//   {"t": 9.5, "end": 571}                     the session ended after this many frames
// A script with a header replays its recorded answers: the host's own answers are dropped
// (HostService), so a replay does not depend on the host's timing or fill.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct ScriptEvent {
  double t = 0;
  int line = 0;
  nlohmann::json body;
};

// The header of a recorded session.
struct RecordHeader {
  int version = 1;
  uint32_t seed = 1;
  double fixedDt = 1.0 / 60.0;
  int screenW = 1080, screenH = 1920;
  std::string scene;                                     // the start scene, "" for the usual one
  nlohmann::json settings = nlohmann::json::object();    // every setting in force at the start
  std::vector<std::string> sets;                         // the --set values, as given
  int windowW = 540, windowH = 960;
};

// A host answer read from a recorded session.
struct RecordedAnswer {
  std::string object, method, payload;
};

// What the desktop ad overlay does to the frame's pointer input while it is up: `all` clears every
// button and touch (the ad's screen takes them), else only this frame's new press is taken.
void TakePointerInput(InputState& in, bool all);

class ScriptedInput : public EngineService {
 public:
  explicit ScriptedInput(Engine& e) : e_(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::ScriptedInput; }

  // Parses a whole script; false with `error` ("line N: ...") on the first malformed line.
  bool Parse(const std::string& text, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);
  void Add(ScriptEvent ev);
  void BeginFrame() override;
  size_t pending() const { return events_.size() - next_; }

  // The header of a recorded session from the text of a script: nullopt in `header` when the
  // script has none; false with `error` ("line N: ...") when the header is malformed.
  static bool ReadHeader(const std::string& text, std::optional<RecordHeader>& header, std::string& error);
  // A recorded session was loaded: the host's answers come from it.
  bool replaysHostAnswers() const { return header_.has_value(); }
  const std::optional<RecordHeader>& header() const { return header_; }
  // The recorded answers due this frame, in their order; taken once.
  std::vector<RecordedAnswer> TakeAnswers() { return std::exchange(answers_, {}); }
  // The frame count the recorded session ended at, or -1 when the record has no end (a crash).
  long endFrame() const { return endFrame_; }
  // The time of the last event, 0 without events.
  double lastTime() const { return events_.empty() ? 0 : events_.back().t; }
  // Called with each event as it is applied (the session recorder writes them again).
  std::function<void(const nlohmann::json&)> onApplied;

 private:
  void Apply(const ScriptEvent& ev);
  Engine& e_;
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<Vector2> releaseNextFrame_;
  std::optional<RecordHeader> header_;
  std::vector<RecordedAnswer> answers_;
  long endFrame_ = -1;
};

}  // namespace engine
