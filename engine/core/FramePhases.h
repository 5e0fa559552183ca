#pragma once
// The phases of a frame and the services that run in each: the one place that says in what order
// the services' hooks run.
//
// A frame (Engine::Frame) runs, in this order:
//   BeginFrame of every service          Recording, Input, Overlay, Ui, Host, Pointer, then Audio
//   queued messages, Start
//   fixed steps: FixedUpdate, then FixedStep (Physics)
//   Update, coroutines, invokes          Scripts
//   LateUpdate                           LateUpdate
//   AfterLateUpdate                      Ui (layout), then Animation
//   Render                               Rendering
//   deferred destroys, the scene load, EndFrame: the session record, Audio, then Commit
// OnPause, OnQuit and OnDestroyed go to the services in the same order.
//
// Every service names its slot (EngineService::frameSlot). Every hook of every service runs in the
// order of the slots below, so a service's place holds for all of its hooks; the order of two
// services matters only where both have the same hook, which the comments note. Services of the
// same slot (tests' own feeders) run in the order they were made.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum class FramePhase : uint8_t {
  Recording,  // what watches the whole frame: a recorded session
  Input,      // what arrives from outside: scripted and window input, network answers
  Overlay,    // the simulated ad SDK's screen, which takes the presses it covers
  Ui,         // pointer routing to the UI (BeginFrame) and its layout (AfterLateUpdate)
  Host,       // the host activity's answers
  Pointer,    // presses on 2D and 3D colliders, picked through the cameras
  Physics,    // the 2D and 3D worlds' steps and their contacts
  Scripts,    // components' Update, coroutines and invokes (no service)
  LateUpdate, // components' LateUpdate (no service)
  Animation,  // tweens, then animators
  Rendering,  // cameras and sorting layers, the renderer
  Audio,      // voices: pause and advance (BeginFrame), volumes (EndFrame)
  Commit,     // the store's one commit of the frame
};

enum class FrameSlot : uint8_t {
  RecordHooks,      // connects the recorder to the host and the overlay before anything runs
  SessionRecorder,  // writes the frame's events (EndFrame), before audio and the store
  ScriptedInput,    // the input script: input events, and a replayed session's host answers
  WebAnswers,       // ended web transfers' callbacks (shell's WebService)
  WindowInput,      // SDL events of the window
  TestInput,        // feeders of tests and tools, after the program's own feeders
  Clock,            // the wall clock that scripts and settings may set (no hooks)
  AdOverlay,        // before the UI, so a press on the ad never reaches the game
  Ui,               // after every feeder and the overlay
  HostAnswers,      // after the UI (see below)
  Pointer2D,        // after the UI, which keeps a press over it to itself
  Pointer3D,
  Physics2D,        // FixedStep: 2D before 3D
  Physics3D,
  Tweens,           // AfterLateUpdate: after the UI layout, before the animators
  Animators,
  RenderWorld,      // cameras and sorting layers (no hooks)
  Renderer,         // draws the frame (Render)
  Audio,            // BeginFrame after every other service; EndFrame and OnPause before the store
  Store,            // EndFrame, OnPause and OnQuit after everything else
};

struct FrameSlotInfo {
  FrameSlot slot;
  FramePhase phase;
  std::string_view name;
};

// The table: slots in running order with their phase. Two places were once settled by which
// service happened to be made first; both keep the order every run of the program had, so recorded
// sessions and the games' tests keep their frames: the host's answers come after the UI (the UI is
// made with the first scene, the host when the ad manager first calls it), and the input script
// before the web answers (the script is read before the first scene, the web service is made with
// the first request).
inline constexpr std::array<FrameSlotInfo, 20> kFrameSlots = {{
    {FrameSlot::RecordHooks, FramePhase::Recording, "record hooks"},
    {FrameSlot::SessionRecorder, FramePhase::Recording, "session recorder"},
    {FrameSlot::ScriptedInput, FramePhase::Input, "scripted input"},
    {FrameSlot::WebAnswers, FramePhase::Input, "web answers"},
    {FrameSlot::WindowInput, FramePhase::Input, "window input"},
    {FrameSlot::TestInput, FramePhase::Input, "test input"},
    {FrameSlot::Clock, FramePhase::Input, "clock"},
    {FrameSlot::AdOverlay, FramePhase::Overlay, "ad overlay"},
    {FrameSlot::Ui, FramePhase::Ui, "UI"},
    {FrameSlot::HostAnswers, FramePhase::Host, "host answers"},
    {FrameSlot::Pointer2D, FramePhase::Pointer, "2D pointer"},
    {FrameSlot::Pointer3D, FramePhase::Pointer, "3D pointer"},
    {FrameSlot::Physics2D, FramePhase::Physics, "2D physics"},
    {FrameSlot::Physics3D, FramePhase::Physics, "3D physics"},
    {FrameSlot::Tweens, FramePhase::Animation, "tweens"},
    {FrameSlot::Animators, FramePhase::Animation, "animators"},
    {FrameSlot::RenderWorld, FramePhase::Rendering, "render world"},
    {FrameSlot::Renderer, FramePhase::Rendering, "renderer"},
    {FrameSlot::Audio, FramePhase::Audio, "audio"},
    {FrameSlot::Store, FramePhase::Commit, "store"},
}};

constexpr bool FrameTableInOrder() {
  for (size_t i = 0; i < kFrameSlots.size(); ++i) {
    if (static_cast<size_t>(kFrameSlots[i].slot) != i) return false;
    if (i > 0 && kFrameSlots[i].phase < kFrameSlots[i - 1].phase) return false;
  }
  return true;
}
static_assert(FrameTableInOrder(), "the frame table lists every slot once, in slot order, its phases in frame order");

constexpr const FrameSlotInfo& FrameSlotOf(FrameSlot s) { return kFrameSlots[static_cast<size_t>(s)]; }

}  // namespace engine
