#pragma once
// Feeds input inside the next frame, the way the window and script feeders do: the engine clears
// the last frame's edges before the feeders run, and the UI and the pointer picking route what
// they gave after them (engine/core/FramePhases.h).
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace testsupport {

struct InputFeed : engine::EngineService {
  explicit InputFeed(engine::Engine& e) : e(e) {}
  engine::FrameSlot frameSlot() const override { return engine::FrameSlot::TestInput; }
  void BeginFrame() override {
    auto n = std::move(next);
    next.clear();
    for (auto& f : n) f(e.input);
  }
  engine::Engine& e;
  std::vector<std::function<void(engine::InputState&)>> next;
};

// Runs one frame of `dt` seconds in which `f` feeds the input.
inline void FeedFrame(engine::Engine& e, std::function<void(engine::InputState&)> f, float dt = 1.f / 60) {
  e.Service<InputFeed>().next.push_back(std::move(f));
  e.Frame(dt);
}

// Pointer 0 goes down, moves or comes up at `p` (virtual-screen pixels) in one frame.
inline void PointerDown(engine::Engine& e, engine::Vector2 p, float dt = 1.f / 60) {
  FeedFrame(e, [p](engine::InputState& in) { in.PointerDown(0, p); }, dt);
}
inline void PointerMove(engine::Engine& e, engine::Vector2 p, float dt = 1.f / 60) {
  FeedFrame(e, [p](engine::InputState& in) { in.PointerMove(p); }, dt);
}
inline void PointerUp(engine::Engine& e, engine::Vector2 p, float dt = 1.f / 60) {
  FeedFrame(e, [p](engine::InputState& in) { in.PointerUp(0, p); }, dt);
}

}  // namespace testsupport
