// The scripted input feeder: events at their time, taps, host messages, and malformed lines
// rejected with their line number.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/ScriptedInput.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;

namespace {

// Feeds small scripts to the ScriptedInput service and checks what the engine's input shows frame
// by frame. Parse comes first and checks the whole script: it either fails with a message that
// begins with the line number, or queues the events. Each frame then delivers the events whose
// time has come, and the first frame stands at t = 0. Presses and releases show for a single
// frame, so the tests look after each one instead of once at the end. Taps, host messages and
// recorded sessions go the same way, with the object they name looked up when the event is due.
struct BadLine {
  const char* name;
  const char* script;
  // Only the beginning of the message, enough to pin the line number and the reason.
  const char* expect;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, RejectedWithLineNumber) {
  Engine e;
  std::string err;
  EXPECT_FALSE(e.Service<ScriptedInput>().Parse(GetParam().script, err));
  EXPECT_EQ(err.rfind(GetParam().expect, 0), 0u) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(BadLine{"not_json", "{\"t\":0,\"scroll\":1}\n{oops", "line 2: not valid JSON"},
                      BadLine{"no_time", "{\"scroll\":1}", "line 1: needs a time"},
                      BadLine{"negative_time", "{\"t\":-1,\"scroll\":1}", "line 1: needs a time"},
                      BadLine{"pointer_kind", "\n\n{\"t\":1,\"pointer\":\"press\",\"x\":1,\"y\":1}", "line 3: \"pointer\" must be"},
                      BadLine{"pointer_xy", "{\"t\":1,\"pointer\":\"down\",\"x\":1}", "line 1: a pointer event needs"},
                      BadLine{"touch_id", "{\"t\":1,\"touch\":\"begin\",\"x\":1,\"y\":2}", "line 1: a touch event needs an integer"},
                      BadLine{"unknown_key", "{\"t\":1,\"key\":\"f13\"}", "line 1: unknown key"},
                      BadLine{"two_letters", "{\"t\":1,\"key\":\"ab\"}", "line 1: unknown key \"ab\""},
                      BadLine{"punctuation", "{\"t\":1,\"key\":\"-\"}", "line 1: unknown key"},
                      BadLine{"key_not_text", "{\"t\":1,\"key\":7}", "line 1: \"key\" must be a string"},
                      BadLine{"host_shape", "{\"t\":1,\"host\":{\"object\":\"SDKManager\"}}", "line 1: \"host\" needs"},
                      BadLine{"unknown_event", "{\"t\":1,\"jump\":true}", "line 1: no known event member"},
                      // Numbers a float cannot hold, and times that never come.
                      BadLine{"x_beyond_float", "{\"t\":1,\"pointer\":\"down\",\"x\":1e308,\"y\":1}", "line 1: a pointer event needs finite"},
                      BadLine{"touch_y_beyond_float", "{\"t\":1,\"touch\":\"begin\",\"id\":0,\"x\":1,\"y\":-4e38}", "line 1: a touch event needs finite"},
                      BadLine{"touch_id_beyond_int", "{\"t\":1,\"touch\":\"begin\",\"id\":10000000000,\"x\":1,\"y\":2}", "line 1: a touch event needs an integer"},
                      BadLine{"time_overflows", "{\"t\":1e999,\"scroll\":1}", "line 1: not valid JSON"},
                      BadLine{"scroll_beyond_float", "{\"t\":1,\"scroll\":1e39}", "line 1: \"scroll\" must be a finite number"},
                      BadLine{"acceleration_beyond_float", "{\"t\":1,\"acceleration\":[0,1e300,0]}", "line 1: \"acceleration\" must be"},
                      BadLine{"nested_65_deep", "{\"t\":1,\"scroll\":1,\"x\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}", "line 1: nested deeper than 64"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedInput, EventsArriveInTheirFrameAndTouchDrivesPointerZero) {
  Engine e;
  auto& s = e.Service<ScriptedInput>();
  std::string err;
  ASSERT_TRUE(s.Parse("# a comment\n"
                      "{\"t\":0.5,\"pointer\":\"down\",\"x\":100,\"y\":200}\n"
                      "{\"t\":0.5,\"pointer\":\"up\",\"x\":100,\"y\":200}\n"
                      "{\"t\":1.0,\"touch\":\"begin\",\"id\":3,\"x\":10,\"y\":20}\n"
                      "{\"t\":1.1,\"touch\":\"move\",\"id\":3,\"x\":15,\"y\":20}\n"
                      "{\"t\":1.2,\"key\":\"back\"}\n",
                      err))
      << err;
  // Gathered over all the frames, since each of these states may show in one frame only.
  bool sawDown = false, sawUp = false, sawTouch = false, sawMoved = false, sawBack = false;
  // 90 frames of 1/60 s make 1.5 s, past the last event at 1.2 s.
  for (int i = 0; i < 90; ++i) {
    e.Frame(1.f / 60);
    sawDown |= Input::GetMouseButtonDown(0);
    sawUp |= Input::GetMouseButtonUp(0);
    // The count is tested first, so touch 0 is read only when there is one.
    if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began) {
      sawTouch = true;
      EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    }
    if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Moved) {
      sawMoved = true;
      // The finger went from x = 10 to x = 15, so the move is (5, 0).
      EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));
    }
    sawBack |= Input::GetKeyDown(KeyCode::Escape);
  }
  EXPECT_TRUE(sawDown && sawUp && sawTouch && sawMoved && sawBack);
  EXPECT_EQ(Input::mousePosition(), (Vector3{15, 20, 0}));  // the first touch moves pointer 0
  // No event is left waiting once its time has passed.
  EXPECT_EQ(s.pending(), 0u);
}

// Each named key arrives as one press and release in the frame of its time, and no other key does.
TEST(ScriptedInput, KeysByName) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  // "back" and "escape" are two names for one key, and letters are taken in either case, as "Q"
  // shows.
  const Case cases[] = {{"back", KeyCode::Escape}, {"escape", KeyCode::Escape}, {"return", KeyCode::Return},
                        {"backspace", KeyCode::Backspace}, {"space", KeyCode::Space}, {"tab", KeyCode::Tab},
                        {"delete", KeyCode::Delete}, {"left", KeyCode::Left}, {"down", KeyCode::Down},
                        {"a", KeyCode::A}, {"m", KeyCode::M}, {"z", KeyCode::Z}, {"Q", KeyCode::Q},
                        {"0", KeyCode::Alpha0}, {"7", KeyCode::Alpha7}, {"9", KeyCode::Alpha9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    std::string err;
    ASSERT_TRUE(e.Service<ScriptedInput>().Parse(std::string("{\"t\":0.05,\"key\":\"") + c.name + "\"}", err)) << err;
    // This frame is at t = 0, before the key's time of 0.05 s. The six that follow reach 0.1 s and
    // so take it in.
    e.Frame(1.f / 60);
    EXPECT_FALSE(Input::GetKeyDown(c.key)) << "not before its time";
    int pressedFrames = 0;
    for (int i = 0; i < 6; ++i) {
      e.Frame(1.f / 60);
      if (Input::GetKeyDown(c.key)) {
        ++pressedFrames;
        // Press and release fall into one frame: both edges show while the key does not count as
        // held. Code that only asks GetKey would miss such a key press.
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key)) << "released in the same frame";
        for (int k = 1; k < kKeyCodeCount; ++k)
          if ((KeyCode)k != c.key) EXPECT_FALSE(Input::GetKeyDown((KeyCode)k)) << KeyCodeName((KeyCode)k);
      }
    }
    // Exactly one: a second pressed frame would mean that the event was delivered twice or its
    // edge was not cleared.
    EXPECT_EQ(pressedFrames, 1);
  }
}

TEST(ScriptedInput, KeyNamesReadBack) {
  for (int k = 1; k < kKeyCodeCount; ++k) {
    std::string name = KeyCodeName((KeyCode)k);
    EXPECT_FALSE(name.empty()) << k;
    // Each key's own name must lead back to the same key, so no two keys can share a name.
    EXPECT_EQ(KeyCodeFromName(name), (KeyCode)k) << name;
  }
  // Escape can be read under two names but is written under this one.
  EXPECT_EQ(KeyCodeName(KeyCode::Escape), "back");
  EXPECT_EQ(KeyCodeFromName(""), KeyCode::None);
  // Neither value is a real key. No Engine is alive in this test, so both calls must answer false
  // without one.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::None) || Input::GetKeyDown(KeyCode::Count));
}

TEST(ScriptedInput, TapOnAMissingObjectIsLoggedAndSkipped) {
  Engine e;
  LogCapture log;
  std::string err;
  // Parsing succeeds although the object does not exist: it is looked up when the tap is due, and
  // a miss is then logged instead of stopping the script.
  ASSERT_TRUE(e.Service<ScriptedInput>().Parse("{\"t\":0,\"tap\":\"Nope/Button\"}", err));
  e.RunFrames(2);
  EXPECT_TRUE(log.Contains("tap: no active object \"Nope/Button\""));
}

TEST(ScriptedInput, TapPressesThenReleasesAtTheLocatedPosition) {
  Engine e;
  GameObject::Create("Button");
  // A tap names an object, not a place, so a locator has to turn the object into a screen
  // position. It returns nullopt for objects it does not know.
  e.screenLocators.push_back([](GameObject* g) -> std::optional<Vector2> {
    if (g->name == "Button") return Vector2{300, 400};
    return std::nullopt;
  });
  std::string err;
  ASSERT_TRUE(e.Service<ScriptedInput>().Parse("{\"t\":0,\"tap\":\"Button\"}", err));
  e.Frame(1.f / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{300, 400, 0}));
  // A tap lasts two frames, pressed in one and released in the next, unlike a named key, which
  // does both in one.
  e.Frame(1.f / 60);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(ScriptedInput, HostEventsReachTheNamedObject) {
  Engine e;
  GameObject::Create("SDKManager")->AddComponent<coretest::Recorder>()->label = "sdk";
  // Drops what other tests left in the shared journal and what this component wrote on waking.
  coretest::Journal().clear();
  std::string err;
  ASSERT_TRUE(e.Service<ScriptedInput>().Parse(
      R"({"t":0.1,"host":{"object":"SDKManager","method":"Say","payload":"{\"param\":\"101\"}"}})", err));
  e.RunSeconds(0.2);
  // The payload's escaped quotes are decoded once, so the method receives {"param":"101"} as plain
  // text. The count also shows that it is delivered only once.
  EXPECT_EQ(std::count(coretest::Journal().begin(), coretest::Journal().end(), "sdk.Say:{\"param\":\"101\"}"), 1);
}

}  // namespace

namespace {

// The lines a recorded session adds: separate key presses and releases, other buttons, a sideways
// wheel, what the ad overlay took, host answers taken at their frame, the header and the end.
TEST(ScriptedInput, RecordedSessionLinesReplayWhatTheWindowSaw) {
  // The script's times and the frame steps are multiples of 0.25, which floating point holds
  // exactly, so each event falls in a known frame.
  Engine e;
  auto& s = e.Service<ScriptedInput>();
  std::string err;
  ASSERT_TRUE(s.Parse(R"({"t": 0, "record": {"version": 1, "seed": 9, "fixedDt": 0.02, "screen": [720, 1280], "scene": "X"}}
{"t": 0.25, "key": "left", "state": "down"}
{"t": 0.25, "pointer": "down", "x": 10, "y": 20, "button": 1}
{"t": 0.25, "scroll": 0.5, "dx": -1.5}
{"t": 0.5, "answer": {"object": "SDKManager", "method": "onAdShow", "payload": "p"}}
{"t": 0.5, "answer": {"object": "SDKManager", "method": "onAdClose"}}
{"t": 0.75, "key": "left", "state": "up"}
{"t": 0.75, "pointer": "down", "x": 5, "y": 5}
{"t": 0.75, "touch": "begin", "id": 0, "x": 5, "y": 5}
{"t": 0.75, "overlay": "taken"}
{"t": 1, "pointer": "down", "x": 6, "y": 6}
{"t": 1, "overlay": "blocked"}
{"t": 1.25, "end": 6}
)",
                      err))
      << err;
  // header() is empty for a script without a record line, so this must hold before the fields are
  // read below.
  ASSERT_TRUE(s.header());
  EXPECT_TRUE(s.replaysHostAnswers());
  EXPECT_EQ(s.header()->seed, 9u);
  EXPECT_EQ(s.header()->screenW, 720);
  EXPECT_EQ(s.header()->scene, "X");
  EXPECT_EQ(s.endFrame(), 6);
  const int left = (int)KeyCode::Left;

  e.Frame(0.25f);  // t = 0: nothing yet
  EXPECT_FALSE(e.input.keyHeld[left]);
  e.Frame(0.25f);  // t = 0.25
  EXPECT_TRUE(e.input.keyDown[left]);
  // The event names button 1; one without a "button" member, like those later in the script, means
  // button 0.
  EXPECT_TRUE(e.input.mouseDown[1]);
  EXPECT_FALSE(e.input.mouseDown[0]);
  EXPECT_FLOAT_EQ(e.input.scrollDelta.y, 0.5f);
  EXPECT_FLOAT_EQ(e.input.scrollDelta.x, -1.5f);
  // The answers are due at 0.5 s and must not be handed out early.
  EXPECT_TRUE(s.TakeAnswers().empty());
  e.Frame(0.25f);  // t = 0.5: held, the answers are due
  EXPECT_TRUE(e.input.keyHeld[left]);
  // The down edge lasted one frame, while held stays on until the "up" line at 0.75 s.
  EXPECT_FALSE(e.input.keyDown[left]);
  // Both answers due at this time come in one call, in the script's order.
  auto answers = s.TakeAnswers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].method, "onAdShow");
  EXPECT_EQ(answers[0].payload, "p");
  // The second answer has no payload member, which reads as an empty text.
  EXPECT_EQ(answers[1].payload, "");
  EXPECT_TRUE(s.TakeAnswers().empty());  // taken once
  e.Frame(0.25f);  // t = 0.75: released; the new press and the new touch were taken
  EXPECT_TRUE(e.input.keyUp[left]);
  EXPECT_FALSE(e.input.keyHeld[left]);
  EXPECT_FALSE(e.input.mouseDown[0]);
  // "taken" removes the new press edge and the touches but leaves the button itself held.
  EXPECT_TRUE(e.input.mouseHeld[0]);
  EXPECT_TRUE(e.input.touches.empty());
  e.Frame(0.25f);  // t = 1: everything taken
  EXPECT_FALSE(e.input.mouseDown[0]);
  EXPECT_FALSE(e.input.mouseHeld[0]);
  // Button 1 has been down since 0.25 s and the script has no "up" for it; "blocked" clears held
  // buttons as well as new presses.
  EXPECT_FALSE(e.input.mouseHeld[1]);
}

TEST(ScriptedInput, AScriptWithoutAHeaderKeepsTheHostsAnswers) {
  Engine e;
  auto& s = e.Service<ScriptedInput>();
  std::string err;
  ASSERT_TRUE(s.Parse(R"({"t": 0, "key": "a"})", err)) << err;
  EXPECT_FALSE(s.replaysHostAnswers());
  // -1 means that the script has no end line.
  EXPECT_EQ(s.endFrame(), -1);
  std::optional<RecordHeader> h;
  // The return value tells only whether the text could be read. A script without a header is no
  // error, so h has to be checked as well.
  EXPECT_TRUE(ScriptedInput::ReadHeader("# comment\n{\"t\": 0, \"key\": \"a\"}\n", h, err));
  EXPECT_FALSE(h);
  // Blank lines before the header are passed over, as the comment line above was.
  EXPECT_TRUE(ScriptedInput::ReadHeader("\n{\"t\": 0, \"record\": {\"version\": 1, \"fixedDt\": 0.5}}\n", h, err)) << err;
  ASSERT_TRUE(h);
  EXPECT_EQ(h->fixedDt, 0.5);
  EXPECT_EQ(h->screenW, 1080);  // what the header leaves out keeps the runner's defaults
}

}  // namespace
