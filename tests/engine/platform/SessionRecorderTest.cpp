// What the SDL feeder gives the engine in a window, recorded by the session recorder, is what the
// scripted feeder gives it when the record is played again: frame by frame the same input state
// (buttons, pointer, touches with their phases, keys, wheel, text, turn and shake) and the same
// quit. The events are handed to the feeder inside each frame, where it would poll them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ScriptedInput.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SessionRecorder.h"
#include "tests/support/SdlEvents.h"

using namespace engine;

namespace {

using testsupport::Finger;
using testsupport::Key;
using testsupport::Motion;
using testsupport::Mouse;
using testsupport::Plain;
using testsupport::Text;
using testsupport::Wheel;

// Hands each frame's events to the SDL feeder right after its own turn, as its poll would.
class FeedEvents : public EngineService {
 public:
  explicit FeedEvents(Engine& e) : e_(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::TestInput; }
  void BeginFrame() override {
    if (frame < frames.size())
      for (const SDL_Event& ev : frames[frame]) e_.Service<SdlInput>().Handle(ev);
    ++frame;
  }
  std::vector<std::vector<SDL_Event>> frames;
  size_t frame = 0;

 private:
  Engine& e_;
};

// Everything a game can read of the input, as text.
std::string Snapshot(const Engine& e) {
  const InputState& in = e.input;
  std::ostringstream s;
  for (int b = 0; b < 3; ++b) s << in.mouseDown[b] << in.mouseHeld[b] << in.mouseUp[b] << ' ';
  s << "at " << in.mousePosition.x << ',' << in.mousePosition.y << " wheel " << in.scrollDelta.x << ',' << in.scrollDelta.y;
  for (const Touch& t : in.touches) s << " touch " << t.fingerId << ':' << (int)t.phase << '@' << t.position.x << ',' << t.position.y;
  s << " keys";
  for (int k = 0; k < kKeyCodeCount; ++k)
    if (in.keyDown[k] || in.keyHeld[k] || in.keyUp[k]) s << ' ' << k << ':' << in.keyDown[k] << in.keyHeld[k] << in.keyUp[k];
  s << " text \"" << in.inputString << "\" acc " << in.acceleration.x << ',' << in.acceleration.y << ',' << in.acceleration.z
    << " turn " << (int)in.orientation << " quit " << e.quitRequested();
  return s.str();
}

TEST(SessionRecorder, WhatTheWindowFeederGaveIsWhatTheReplayGives) {
  const std::vector<std::vector<SDL_Event>> frames = {
      {Motion(100, 100)},
      {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)},
      {Motion(120, 130), Motion(140, 160)},
      {Mouse(SDL_MOUSEBUTTONUP, 140, 160), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)},
      {Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT), Wheel(1.5f, -0.5f)},
      {Key(SDL_KEYDOWN, SDLK_LEFT)},
      {Key(SDL_KEYDOWN, SDLK_LEFT, true)},  // held: the repeat is no new press
      {Key(SDL_KEYUP, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_BACKSPACE), Text("你好")},
      {Key(SDL_KEYDOWN, SDLK_BACKSPACE, true)},  // a held Backspace repeats
      {Key(SDL_KEYUP, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_F3)},
      {Key(SDL_KEYDOWN, SDLK_F5)},
      {},  // shaking
      {Key(SDL_KEYUP, SDLK_F5), Key(SDL_KEYDOWN, SDLK_LSHIFT), Mouse(SDL_MOUSEBUTTONDOWN, 200, 200)},  // a pinned finger
      {Mouse(SDL_MOUSEBUTTONDOWN, 300, 300)},                                                      // the second finger
      {Motion(320, 320)},
      {Mouse(SDL_MOUSEBUTTONUP, 320, 320), Key(SDL_KEYUP, SDLK_LSHIFT)},
      {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 78, 0.25f, 0.75f)},
      {Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f)},
      {Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), Plain(SDL_APP_WILLENTERBACKGROUND)},
      {Plain(SDL_APP_DIDENTERFOREGROUND), Finger(SDL_FINGERUP, 78, 0.25f, 0.75f)},
      {},
      {Plain(SDL_QUIT)},
  };
  const float dt = 1.f / 60;
  const std::string path = (std::filesystem::temp_directory_path() / ("gb-session-" + std::to_string(::getpid()) + ".jsonl")).string();

  std::vector<std::string> window;
  {
    Engine e;
    RecordHeader h;
    std::string error;
    auto& rec = e.Service<SessionRecorder>();
    ASSERT_TRUE(rec.Open(path, h, error)) << error;
    e.Service<SdlInput>().record = [&rec](nlohmann::json ev) { rec.Add(std::move(ev)); };
    e.Service<FeedEvents>().frames = frames;
    while (!e.quitRequested()) {
      e.Frame(dt);
      window.push_back(Snapshot(e));
    }
    EXPECT_GT(rec.events(), 20);
    ASSERT_TRUE(rec.Finish());
    EXPECT_EQ(e.time.frameCount, (long)frames.size());
  }

  std::vector<std::string> replay;
  {
    Engine e;
    auto& script = e.Service<ScriptedInput>();
    std::string error;
    ASSERT_TRUE(script.LoadFile(path, error)) << error;
    ASSERT_TRUE(script.replaysHostAnswers());
    EXPECT_EQ(script.endFrame(), (long)frames.size());
    while (!e.quitRequested() && e.time.frameCount < script.endFrame()) {
      e.Frame(dt);
      replay.push_back(Snapshot(e));
    }
  }
  std::filesystem::remove(path);
  ASSERT_EQ(window.size(), replay.size());
  for (size_t i = 0; i < window.size(); ++i) EXPECT_EQ(window[i], replay[i]) << "frame " << i;
  // The play did reach the input: a pinned finger and a second one, a turn and the text.
  EXPECT_NE(window[13].find("touch 0:"), std::string::npos) << window[13];
  EXPECT_NE(window[13].find("touch 1:"), std::string::npos) << window[13];
  EXPECT_NE(window[9].find("turn 3"), std::string::npos) << window[9];
  EXPECT_NE(window[7].find("你好"), std::string::npos) << window[7];
}

TEST(SessionRecorder, AFileThatCannotBeWrittenIsRefused) {
  Engine e;
  std::string error;
  EXPECT_FALSE(e.Service<SessionRecorder>().Open("/nonexistent-folder/x/session.jsonl", RecordHeader{}, error));
  EXPECT_NE(error.find("cannot write the record"), std::string::npos) << error;
  EXPECT_FALSE(e.Service<SessionRecorder>().Finish());
}

}  // namespace
