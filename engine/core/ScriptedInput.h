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
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct ScriptEvent {
  double t = 0;
  int line = 0;
  nlohmann::json body;
};

class ScriptedInput : public EngineService {
 public:
  explicit ScriptedInput(Engine& e) : e_(e) {}
  int order() const override { return -100; }  // before every other feeder

  // Parses a whole script; false with `error` ("line N: ...") on the first malformed line.
  bool Parse(const std::string& text, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);
  void Add(ScriptEvent ev);
  void BeginFrame() override;
  size_t pending() const { return events_.size() - next_; }

 private:
  void Apply(const ScriptEvent& ev);
  Engine& e_;
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<Vector2> releaseNextFrame_;
};

}  // namespace engine
