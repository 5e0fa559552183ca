// The SDL feeder turns SDL events into the same Input state the scripted feeder produces:
// the mouse is pointer 0, fingers are touches (the first also drives pointer 0), synthetic
// mouse events from touches are ignored, Escape and the phone's back key are the back key.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/SdlInput.h"
#include "tests/support/SdlEvents.h"

using namespace engine;

namespace {

using testsupport::Finger;
using testsupport::Key;
using testsupport::Mouse;

TEST(SdlInput, WindowPointsMapThroughTheLetterbox) {
  struct Case {
    const char* name;
    float wx, wy;
    int ww, wh, dw, dh;
    Vector2 want;
  };
  // A square 600 x 600 window shows the 1080 x 1920 screen 337.5 wide, bars left and right.
  const Case cases[] = {
      {"centre", 300, 300, 600, 600, 600, 600, {540, 960}},
      {"top-left of the picture", 131.25f, 0, 600, 600, 600, 600, {0, 1920}},
      {"bottom-right of the picture", 468.75f, 600, 600, 600, 600, 600, {1080, 0}},
      {"on the left bar: clamped", 10, 300, 600, 600, 600, 600, {0, 960}},
      {"high-DPI: drawable twice the window", 150, 100, 300, 400, 600, 800, {540, 1440}},
      {"exact fit at half size", 270, 480, 540, 960, 540, 960, {540, 960}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vector2 v = WindowToVirtual(c.wx, c.wy, c.ww, c.wh, c.dw, c.dh, 1080, 1920);
    EXPECT_NEAR(v.x, c.want.x, 0.01f);
    EXPECT_NEAR(v.y, c.want.y, 0.01f);
  }
}

TEST(SdlInput, MouseTouchKeysAndText) {
  Engine e;
  SdlInput& f = e.Service<SdlInput>();
  // Window points to the virtual screen: a window half the size, y down.
  f.toVirtual = [](float x, float y) { return Vector2{x * 2, 1920 - y * 2}; };
  InputState& in = e.input;

  f.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  EXPECT_TRUE(in.mouseDown[0]);
  EXPECT_EQ(in.mousePosition, (Vector2{200, 1520}));
  f.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
  EXPECT_TRUE(in.mouseUp[0]);
  in.BeginFrame();
  // A mouse event made from a touch is left to the touch.
  f.Handle(testsupport::TouchMouse(SDL_MOUSEBUTTONDOWN, 5, 5));
  EXPECT_FALSE(in.mouseDown[0]);

  // Fingers: fractions of the window; ids are small and reused.
  f.toVirtual = nullptr;  // no window: fractions of the virtual screen, y down
  f.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  ASSERT_EQ(in.touches.size(), 1u);
  EXPECT_EQ(in.touches[0].fingerId, 0);
  EXPECT_EQ(in.touches[0].position, (Vector2{540, 1440}));
  EXPECT_TRUE(in.mouseDown[0]);  // the first finger is pointer 0
  f.Handle(Finger(SDL_FINGERDOWN, 9002, 0.1f, 0.1f));
  EXPECT_EQ(in.touches[1].fingerId, 1);
  in.BeginFrame();
  f.Handle(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.mousePosition, (Vector2{540, 960}));
  f.Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(in.mouseUp[0]);
  in.BeginFrame();
  f.Handle(Finger(SDL_FINGERDOWN, 9003, 0.2f, 0.2f));
  EXPECT_EQ(in.touches.back().fingerId, 0);  // the freed id comes back
  f.Handle(Finger(SDL_FINGERUP, 4242, 0, 0));  // an unknown finger is ignored
  EXPECT_EQ(in.touches.size(), 2u);

  // Keys and text.
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  const Case keys[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
                       {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_a, KeyCode::A},  {SDLK_z, KeyCode::Z},
                       {SDLK_0, KeyCode::Alpha0},           {SDLK_9, KeyCode::Alpha9}, {SDLK_KP_0, KeyCode::Alpha0},
                       {SDLK_KP_1, KeyCode::Alpha1},        {SDLK_KP_9, KeyCode::Alpha9}};
  for (auto& k : keys) {
    in.BeginFrame();
    f.Handle(Key(SDL_KEYDOWN, k.sdl));
    EXPECT_TRUE(in.keyDown[(int)k.key]) << (int)k.sdl;
    EXPECT_TRUE(in.keyHeld[(int)k.key]) << (int)k.sdl;
    f.Handle(Key(SDL_KEYUP, k.sdl));
    EXPECT_TRUE(in.keyUp[(int)k.key]) << (int)k.sdl;
    EXPECT_FALSE(in.keyHeld[(int)k.key]) << (int)k.sdl;
  }
  // A key the game has no name for is no key at all.
  in.BeginFrame();
  f.Handle(Key(SDL_KEYDOWN, SDLK_F5));
  for (int k = 0; k < kKeyCodeCount; ++k) EXPECT_FALSE(in.keyDown[k]) << k;
  f.Handle(testsupport::Text("你好"));
  EXPECT_EQ(in.inputString, "你好");
  f.Handle(testsupport::Wheel(-1.5f, 0));
  EXPECT_FLOAT_EQ(in.scrollDelta.y, -1.5f);
  f.Handle(testsupport::Plain(SDL_QUIT));
  EXPECT_TRUE(e.quitRequested());
}

TEST(SdlInput, WithShiftHeldAPressPinsAFingerAndTheLeftButtonIsTheSecond) {
  Engine e;
  SdlInput& f = e.Service<SdlInput>();
  f.toVirtual = [](float x, float y) { return Vector2{x, 1920 - y}; };
  InputState& in = e.input;
  f.Handle(Key(SDL_KEYDOWN, SDLK_LSHIFT));
  f.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  f.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
  ASSERT_EQ(in.touches.size(), 1u) << "the pinned finger stays down after the button is let go";
  EXPECT_EQ(in.touches[0].position, (Vector2{100, 1820}));
  EXPECT_TRUE(in.mouseHeld[0]) << "a first finger is pointer 0, as on a phone";
  in.BeginFrame();
  f.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 700, 300));
  ASSERT_EQ(in.touches.size(), 2u);
  EXPECT_EQ(in.touches[1].fingerId, in.touches[0].fingerId + 1);
  EXPECT_EQ(in.touches[1].phase, TouchPhase::Began);
  f.Handle(testsupport::Motion(710, 320));
  EXPECT_EQ(in.touches[1].position, (Vector2{710, 1600}));
  EXPECT_EQ(in.mousePosition, (Vector2{100, 1820})) << "pointer 0 stays with the pinned finger";
  f.Handle(Mouse(SDL_MOUSEBUTTONUP, 710, 320));
  EXPECT_EQ(in.touches[1].phase, TouchPhase::Ended);
  EXPECT_TRUE(in.mouseHeld[0]);
  in.BeginFrame();
  // A real finger meanwhile gets an id of its own.
  f.toVirtual = nullptr;
  f.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  EXPECT_EQ(in.touches.back().fingerId, 1);
  f.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  in.BeginFrame();
  // Letting go of Shift lifts the pinned finger where it was.
  f.Handle(Key(SDL_KEYUP, SDLK_LSHIFT));
  ASSERT_EQ(in.touches.size(), 1u);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(in.mouseUp[0]);
  EXPECT_EQ(in.mousePosition, (Vector2{100, 1820}));
  in.BeginFrame();
  EXPECT_TRUE(in.touches.empty());
  // Without Shift the left button is the mouse again.
  f.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
  EXPECT_TRUE(in.mouseDown[0]);
  EXPECT_TRUE(in.touches.empty());
}

TEST(SdlInput, FunctionKeysTurnAndShakeThePhone) {
  Engine e;
  SdlInput& f = e.Service<SdlInput>();
  InputState& in = e.input;
  struct Case {
    SDL_Keycode key;
    DeviceOrientation turned;
  };
  const Case turns[] = {{SDLK_F2, DeviceOrientation::PortraitUpsideDown}, {SDLK_F3, DeviceOrientation::LandscapeLeft},
                        {SDLK_F4, DeviceOrientation::LandscapeRight}, {SDLK_F1, DeviceOrientation::Portrait}};
  for (auto& c : turns) {
    f.Handle(Key(SDL_KEYDOWN, c.key));
    EXPECT_EQ(in.orientation, c.turned) << (int)c.key;
    f.Handle(Key(SDL_KEYUP, c.key));
    EXPECT_EQ(in.orientation, c.turned) << "the phone stays turned after the key";
  }
  // Held, F5 swings the acceleration from side to side each frame; let go, the phone rests.
  f.Handle(Key(SDL_KEYDOWN, SDLK_F5));
  Vector3 seen[2];
  for (auto& a : seen) {
    in.BeginFrame();
    f.BeginFrame();
    a = in.acceleration;
  }
  EXPECT_GT(std::abs(seen[0].x - seen[1].x), 4.f);
  EXPECT_FLOAT_EQ(seen[0].y, -1.f);
  f.Handle(Key(SDL_KEYUP, SDLK_F5));
  f.BeginFrame();
  EXPECT_EQ(in.acceleration, (Vector3{0, -1, 0}));
  for (int k = 0; k < kKeyCodeCount; ++k) EXPECT_FALSE(in.keyHeld[k]) << "no game key: " << k;
}

}  // namespace
