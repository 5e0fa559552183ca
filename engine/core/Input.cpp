/*
 * Turns raw pointer, touch and key events into per-frame state that game code polls. The feeder
 * calls write held flags, one-frame down and up edges, touches and scroll into an InputState, and
 * the static Input readers look that state up on the current Engine. BeginFrame has to run before
 * a frame's events are fed, since it wipes the edges and sums those events set. Key names used by
 * scripts are translated here as well.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void InputState::BeginFrame() {
  for (int i = 0; i < 3; ++i) mouseDown[i] = mouseUp[i] = false;
  for (int i = 0; i < kKeyCodeCount; ++i) keyDown[i] = keyUp[i] = false;
  scrollDelta = {};
  inputString.clear();
  // A finished touch stays in the list until the next BeginFrame, so readers get a frame in which
  // to see Ended or Canceled.
  touches.erase(std::remove_if(touches.begin(), touches.end(),
                               [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                touches.end());
  for (auto& t : touches) {
    t.deltaPosition = {};
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
  }
}

void InputState::PointerDown(int b, Vector2 pos) {
  if (b < 0 || b > 2) return;
  mousePosition = pos;
  // A press repeated while the button is held makes no second edge. Press and release within one
  // frame leave both edges set and held false, so a quick click is still seen.
  if (!mouseHeld[b]) mouseDown[b] = true;
  mouseHeld[b] = true;
}
void InputState::PointerMove(Vector2 pos) { mousePosition = pos; }
void InputState::PointerUp(int b, Vector2 pos) {
  if (b < 0 || b > 2) return;
  mousePosition = pos;
  if (mouseHeld[b]) mouseUp[b] = true;
  mouseHeld[b] = false;
}

void InputState::TouchBegin(int id, Vector2 pos) {
  for (auto& t : touches)
    if (t.fingerId == id) { t.position = pos; t.phase = TouchPhase::Began; return; }
  touches.push_back(Touch{id, pos, {}, TouchPhase::Began, 1});
  // The size is checked after the push, so only a touch that finds the list empty presses button
  // 0.
  if (simulateMouseWithTouches && touches.size() == 1) PointerDown(0, pos);
}
void InputState::TouchMove(int id, Vector2 pos) {
  for (auto& t : touches)
    if (t.fingerId == id) {
      // Adds up the moves since BeginFrame: from x 10 to 13 and then 18 in one frame gives a delta
      // of 8.
      t.deltaPosition += pos - t.position;
      t.position = pos;
      // Began is kept for the whole first frame, or readers would miss the start of a touch that
      // moves at once.
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
      if (simulateMouseWithTouches && &t == &touches.front()) PointerMove(pos);
      return;
    }
}
void InputState::TouchEnd(int id, Vector2 pos, bool canceled) {
  for (auto& t : touches)
    if (t.fingerId == id) {
      bool first = &t == &touches.front();
      t.deltaPosition += pos - t.position;
      t.position = pos;
      t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      if (simulateMouseWithTouches && first) PointerUp(0, pos);
      return;
    }
}
// The vertical amount comes first in the arguments but is stored in y; several calls in one frame
// add up.
void InputState::Scroll(float dy, float dx) { scrollDelta += Vector2{dx, dy}; }
void InputState::Key(KeyCode k, bool down) {
  int i = (int)k;
  if (i <= 0 || i >= kKeyCodeCount) return;
  if (down) { if (!keyHeld[i]) keyDown[i] = true; keyHeld[i] = true; }
  else { if (keyHeld[i]) keyUp[i] = true; keyHeld[i] = false; }
}

namespace {
struct NamedKey {
  const char* name;
  KeyCode key;
};
// The keys with names of their own; letters and digits are worked out from their character.
constexpr NamedKey kNamedKeys[] = {{"back", KeyCode::Escape}, {"escape", KeyCode::Escape}, {"return", KeyCode::Return},
                                   {"backspace", KeyCode::Backspace}, {"space", KeyCode::Space}, {"tab", KeyCode::Tab},
                                   {"delete", KeyCode::Delete}, {"left", KeyCode::Left}, {"right", KeyCode::Right},
                                   {"up", KeyCode::Up}, {"down", KeyCode::Down}};
}  // namespace

// Relies on A to Z and Alpha0 to Alpha9 being consecutive in KeyCode: "d" is A + 3. Longer names
// must match the table exactly, so "Escape" with a capital gives None.
KeyCode KeyCodeFromName(const std::string& name) {
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return KeyCode((int)KeyCode::A + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return KeyCode((int)KeyCode::A + (c - 'A'));
    if (c >= '0' && c <= '9') return KeyCode((int)KeyCode::Alpha0 + (c - '0'));
    return KeyCode::None;
  }
  for (const auto& k : kNamedKeys)
    if (name == k.name) return k.key;
  return KeyCode::None;
}

std::string KeyCodeName(KeyCode k) {
  int i = (int)k;
  if (i >= (int)KeyCode::A && i <= (int)KeyCode::Z) return std::string(1, char('a' + (i - (int)KeyCode::A)));
  if (i >= (int)KeyCode::Alpha0 && i <= (int)KeyCode::Alpha9) return std::string(1, char('0' + (i - (int)KeyCode::Alpha0)));
  for (const auto& n : kNamedKeys)
    if (n.key == k) return n.name;  // "back" comes first: the phone's name for Escape
  return "";
}

static InputState& S() { return Engine::Current().input; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
Vector3 Input::mousePosition() { return Vector3(S().mousePosition); }
Vector2 Input::mouseScrollDelta() { return S().scrollDelta; }
int Input::touchCount() { return (int)S().touches.size(); }
// An index out of range gives a default Touch, whose phase is Began and finger id 0, so check
// touchCount() first.
Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  return (i >= 0 && i < (int)t.size()) ? t[i] : Touch{};
}
// Refers to the live list: a later BeginFrame or TouchBegin can move or remove its elements.
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::multiTouchEnabled() { return S().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouchEnabled = on; }
Vector3 Input::acceleration() { return S().acceleration; }
DeviceOrientation Input::deviceOrientation() { return S().orientation; }
bool Input::GetKeyDown(KeyCode k) { int i = (int)k; return i > 0 && i < kKeyCodeCount && S().keyDown[i]; }
bool Input::GetKey(KeyCode k) { int i = (int)k; return i > 0 && i < kKeyCodeCount && S().keyHeld[i]; }
bool Input::GetKeyUp(KeyCode k) { int i = (int)k; return i > 0 && i < kKeyCodeCount && S().keyUp[i]; }
const std::string& Input::inputString() { return S().inputString; }

}  // namespace engine
