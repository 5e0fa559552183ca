#pragma once
// Input state for the current frame, fed by the SDL feeder in a window or by the scripted
// feeder in headless runs. Positions are in pixels of the virtual screen, origin at the bottom
// left, y up. The mouse is pointer 0; a first touch also drives pointer 0, as phones do.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };
// Escape is also the phone's back key. Letters and digits are the keys of the main keyboard
// (the keypad's digits press the same digit keys), for keyboard shortcuts.
enum class KeyCode {
  None, Escape, Return, Backspace, Space, Left, Right, Up, Down, Tab, Delete,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};
constexpr int kKeyCodeCount = (int)KeyCode::Count;

// The key named as input scripts name it: "back" (or "escape"), "return", "backspace", "space",
// "tab", "delete", "left", "right", "up", "down", a letter "a" to "z" (capitals name the same
// key) or a digit "0" to "9". KeyCode::None for anything else.
KeyCode KeyCodeFromName(const std::string& name);
// The script name of a key ("back" for Escape, "a", "7"); empty for None.
std::string KeyCodeName(KeyCode k);

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class InputState {
 public:
  // Called by the engine at the start of each frame, before the feeders: clears this frame's
  // edges and moves touch phases on (Began -> Stationary, Ended touches removed).
  void BeginFrame();

  // Feeder side.
  void PointerDown(int button, Vector2 pos);
  void PointerMove(Vector2 pos);
  void PointerUp(int button, Vector2 pos);
  void TouchBegin(int id, Vector2 pos);
  void TouchMove(int id, Vector2 pos);
  void TouchEnd(int id, Vector2 pos, bool canceled = false);
  void Scroll(float dy, float dx = 0);
  void Key(KeyCode k, bool down);
  void Text(const std::string& utf8) { inputString += utf8; }
  void SetAcceleration(Vector3 a) { acceleration = a; }
  void SetOrientation(DeviceOrientation o) { orientation = o; }

  // Reader side.
  bool mouseHeld[3] = {false, false, false};
  bool mouseDown[3] = {false, false, false};
  bool mouseUp[3] = {false, false, false};
  Vector2 mousePosition;
  Vector2 scrollDelta;
  std::vector<Touch> touches;
  bool multiTouchEnabled = true;
  bool simulateMouseWithTouches = true;
  Vector3 acceleration{0, -1, 0};
  DeviceOrientation orientation = DeviceOrientation::Portrait;
  std::string inputString;
  bool keyHeld[kKeyCodeCount] = {};
  bool keyDown[kKeyCodeCount] = {};
  bool keyUp[kKeyCodeCount] = {};
};

class Input {
 public:
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButton(int b);
  static bool GetMouseButtonUp(int b);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static int touchCount();
  static Touch GetTouch(int i);
  static const std::vector<Touch>& touches();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);
  static Vector3 acceleration();
  static DeviceOrientation deviceOrientation();
  static bool GetKeyDown(KeyCode k);
  static bool GetKey(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static const std::string& inputString();
};

}  // namespace engine
