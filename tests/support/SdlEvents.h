#pragma once
// SDL events as the window's event queue would give them, for tests of the SDL input feeder.
#include <SDL.h>

#include <cstring>

namespace testsupport {

inline SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// A mouse button event SDL makes up from a touch.
inline SDL_Event TouchMouse(Uint32 type, int x, int y) {
  SDL_Event e = Mouse(type, x, y);
  e.button.which = SDL_TOUCH_MOUSEID;
  return e;
}
inline SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// x and y in 0..1 of the window, as SDL gives fingers.
inline SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
inline SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}
inline SDL_Event Wheel(float y, float x) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  e.wheel.preciseX = x;
  return e;
}
inline SDL_Event Text(const char* s) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, s, sizeof(e.text.text) - 1);
  return e;
}
inline SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

}  // namespace testsupport
