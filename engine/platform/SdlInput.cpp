#include "engine/platform/SdlInput.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiService.h"

namespace engine {
namespace {
// Gives KeyCode::None for a key the game has no use for, which the caller drops. The ranges rely
// on KeyCode listing A onwards and Alpha0 onwards in order.
KeyCode MapKey(SDL_Keycode k) {
  // SDL names letter keys by their lower-case character and main-row digits by theirs.
  if (k >= SDLK_a && k <= SDLK_z) return KeyCode((int)KeyCode::A + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return KeyCode((int)KeyCode::Alpha0 + (k - SDLK_0));
  // SDL numbers the keypad 1 to 9 and then 0, so keypad 0 falls outside this range and has its own
  // case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode((int)KeyCode::Alpha1 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return KeyCode::Alpha0;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    default: return KeyCode::None;
  }
}
}  // namespace

// Example: a 400x800 window with an 800x1600 drawable and a 1000x1000 virtual screen gives s =
// 0.8, a picture 800 by 800 and bars of 400 above and below. Window point (200, 300) is drawable
// (400, 600), which becomes (500, 750). A point at window y 100 lies on the top bar, comes out as
// 1250 and is clamped to 1000.
Vector2 WindowToVirtual(float wx, float wy, int ww, int wh, int dw, int dh, int vw, int vh) {
  // A zero window or drawable size would divide by zero here or through s. The virtual size has no
  // such guard and must be positive.
  ww = std::max(ww, 1);
  wh = std::max(wh, 1);
  dw = std::max(dw, 1);
  dh = std::max(dh, 1);
  float px = wx * dw / ww, py = wy * dh / wh;
  float s = std::min((float)dw / vw, (float)dh / vh);
  float lw = vw * s, lh = vh * s, lx = (dw - lw) / 2, ly = (dh - lh) / 2;
  float vx = (px - lx) / s, vy = vh - (py - ly) / s;
  return {std::clamp(vx, 0.f, (float)vw), std::clamp(vy, 0.f, (float)vh)};
}

void SdlInput::Handle(const SDL_Event& ev) {
  InputState& in = e_.input;
  // Without toVirtual the point is taken as virtual pixels already, and only y is turned to point
  // up.
  auto map = [&](float x, float y) { return toVirtual ? toVirtual(x, y) : Vector2{x, (float)Screen::height() - y}; };
  switch (ev.type) {
    case SDL_QUIT:
      Record({{"app", "quit"}});
      e_.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onResize) onResize();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Record({{"app", "pause"}});
      e_.SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Record({{"app", "resume"}});
      e_.SetPaused(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
      Vector2 p = map((float)ev.button.x, (float)ev.button.y);
      // Buttons other than left, right and middle become -1 and are ignored.
      int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) break;
      // With Shift held, a left press pins a finger there until Shift is let go; meanwhile the left
      // button is a second finger, so two-finger play works with one mouse.
      if (b == 0 && shiftHeld_ && pinnedFinger_ < 0 && ev.type == SDL_MOUSEBUTTONDOWN) {
        pinnedFinger_ = FreeFingerId();
        RecordTouch("begin", pinnedFinger_, p);
        in.TouchBegin(pinnedFinger_, p);
        break;
      }
      // The release of the press that made the pin also lands here: mouseFinger_ is still -1, so
      // nothing ends and the pin stays down. Leaving the case in every event keeps the left button
      // from also acting as pointer 0 while a finger is pinned.
      if (b == 0 && pinnedFinger_ >= 0) {
        if (ev.type == SDL_MOUSEBUTTONDOWN && mouseFinger_ < 0) {
          mouseFinger_ = FreeFingerId();
          RecordTouch("begin", mouseFinger_, p);
          in.TouchBegin(mouseFinger_, p);
        } else if (ev.type == SDL_MOUSEBUTTONUP && mouseFinger_ >= 0) {
          RecordTouch("end", mouseFinger_, p);
          in.TouchEnd(mouseFinger_, p);
          mouseFinger_ = -1;
        }
        break;
      }
      if (record) {
        nlohmann::json j = {{"pointer", ev.type == SDL_MOUSEBUTTONDOWN ? "down" : "up"}, {"x", p.x}, {"y", p.y}};
        // The left button is left out of the event, so a pointer event without a button means
        // button 0.
        if (b != 0) j["button"] = b;
        Record(std::move(j));
      }
      if (ev.type == SDL_MOUSEBUTTONDOWN) in.PointerDown(b, p);
      else in.PointerUp(b, p);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      Vector2 p = map((float)ev.motion.x, (float)ev.motion.y);
      // While a finger is pinned and the left button is up, motion is dropped, neither moving the
      // pin nor reaching the pointer.
      if (mouseFinger_ >= 0) {
        RecordTouch("move", mouseFinger_, p);
        in.TouchMove(mouseFinger_, p);
      } else if (pinnedFinger_ < 0) {
        Record({{"pointer", "move"}, {"x", p.x}, {"y", p.y}});
        in.PointerMove(p);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      float dy = ev.wheel.preciseY, dx = ev.wheel.preciseX;
      // A flipped wheel reports its amounts negated, so both axes are turned back before use.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) { dy = -dy; dx = -dx; }
      if (record) {
        nlohmann::json j = {{"scroll", dy}};
        if (dx != 0) j["dx"] = dx;
        Record(std::move(j));
      }
      in.Scroll(dy, dx);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions from 0 to 1. Multiplying by the window size makes
      // them window points, which is what map takes for the mouse too.
      int w = 0, h = 0;
      SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID);
      if (!win) win = SDL_GL_GetCurrentWindow();
      if (win) SDL_GetWindowSize(win, &w, &h);
      if (w <= 0 || h <= 0) {
        w = Screen::width();  // no window (tests): finger positions are fractions of the screen
        h = Screen::height();
      }
      Vector2 p = map(ev.tfinger.x * w, ev.tfinger.y * h);
      if (ev.type == SDL_FINGERDOWN) {
        // Small, reused ids, as phones report them.
        int id = FreeFingerId();
        fingers_[ev.tfinger.fingerId] = id;
        RecordTouch("begin", id, p);
        in.TouchBegin(id, p);
      } else {
        auto it = fingers_.find(ev.tfinger.fingerId);
        // A move or lift of a finger whose press was not seen has no id to report and is ignored.
        if (it == fingers_.end()) break;
        if (ev.type == SDL_FINGERMOTION) {
          RecordTouch("move", it->second, p);
          in.TouchMove(it->second, p);
        } else {
          RecordTouch("end", it->second, p);
          in.TouchEnd(it->second, p);
          // Erased last, since the lines above still read the id through the iterator. From here
          // on the id is free for the next finger.
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (DeviceKey(ev.key.keysym.sym, ev.type == SDL_KEYDOWN)) break;
      KeyCode k = MapKey(ev.key.keysym.sym);
      // Repeats of a held key are dropped, except for Backspace; releases of mapped keys pass.
      if (k != KeyCode::None && !(ev.type == SDL_KEYDOWN && ev.key.repeat && k != KeyCode::Backspace))
        RecordKey(k, ev.type == SDL_KEYDOWN);
      // A held Backspace repeats, as in any text box.
      if (ev.type == SDL_KEYDOWN && ev.key.repeat && k == KeyCode::Backspace) {
        RecordKey(k, false);
        RecordKey(k, true);
      }
      break;
    }
    case SDL_TEXTINPUT:
      Record({{"text", ev.text.text}});
      in.Text(ev.text.text);
      break;
    default:
      break;
  }
}

// Does nothing without a callback, but the caller has built the event by then. The busier paths
// therefore test record themselves first.
void SdlInput::Record(nlohmann::json event) {
  if (record) record(std::move(event));
}

void SdlInput::RecordTouch(const char* phase, int id, Vector2 p) {
  if (record) record({{"touch", phase}, {"id", id}, {"x", p.x}, {"y", p.y}});
}

void SdlInput::RecordKey(KeyCode k, bool down) {
  Record({{"key", KeyCodeName(k)}, {"state", down ? "down" : "up"}});
  e_.input.Key(k, down);
}

void SdlInput::SetAcceleration(Vector3 a) {
  Record({{"acceleration", {a.x, a.y, a.z}}});
  e_.input.SetAcceleration(a);
}

// Returns the lowest id not held by a touch. With fingers 0 and 1 down, lifting 0 makes the next
// press 0 again. The id is not reserved, so a caller has to store it before asking for another.
int SdlInput::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = id == pinnedFinger_ || id == mouseFinger_;
    for (auto& [f, i] : fingers_)
      if (i == id) used = true;
    if (!used) return id;
  }
}

// The pin's place is not kept here but looked up among the input's touches, with the origin as the
// answer when it is not there. It must be read before the touch is ended.
Vector2 SdlInput::PinPosition() const {
  for (auto& t : e_.input.touches)
    if (t.fingerId == pinnedFinger_) return t.position;
  return {};
}

bool SdlInput::DeviceKey(SDL_Keycode k, bool down) {
  InputState& in = e_.input;
  if (k == SDLK_LSHIFT || k == SDLK_RSHIFT) {
    shiftHeld_ = down;
    if (!down && pinnedFinger_ >= 0) {
      if (mouseFinger_ >= 0) {
        RecordTouch("end", mouseFinger_, in.mousePosition);
        in.TouchEnd(mouseFinger_, in.mousePosition);
      }
      // Both ids go back to -1 with the pin. A leftover value would keep sending mouse motion to a
      // touch that has ended, and would hold its id back from FreeFingerId.
      mouseFinger_ = -1;
      RecordTouch("end", pinnedFinger_, PinPosition());
      in.TouchEnd(pinnedFinger_, PinPosition());
      pinnedFinger_ = -1;
    }
    return true;
  }
  // F1 to F4 turn the phone (upright, upside down, on its left side, on its right side); F5,
  // held, shakes it. They stand in for the sensors at a desk.
  constexpr DeviceOrientation kTurns[] = {DeviceOrientation::Portrait, DeviceOrientation::PortraitUpsideDown,
                                          DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight};
  // The four key codes are consecutive, so the offset from F1 indexes both arrays: F3 gives 2,
  // LandscapeLeft. The arrays must keep the same order, or the record would name another turn than
  // the one applied.
  if (k >= SDLK_F1 && k <= SDLK_F4) {
    if (down) {
      constexpr const char* kNames[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight"};
      Record({{"orientation", kNames[k - SDLK_F1]}});
      in.SetOrientation(kTurns[k - SDLK_F1]);
    }
    return true;
  }
  if (k == SDLK_F5) {
    // BeginFrame stops writing once shaking_ is false, so the last swing would stay in place
    // without this return to rest.
    if (!down && shaking_) SetAcceleration(kRestingAcceleration);
    shaking_ = down;
    return true;
  }
  return false;
}

void SdlInput::BeginFrame() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) Handle(ev);
  // A held shake key swings the acceleration from side to side, a little more than 2 g each way.
  if (shaking_) {
    // Flipped before use, so the first shaken frame gets x = -2.5, the next 2.5, and so on. Events
    // were handled above, so a shake starts in the very frame its key goes down.
    shakeSide_ = -shakeSide_;
    SetAcceleration(Vector3{2.5f * shakeSide_, -1, 0});
  }
  // The on-screen keyboard (phones) and IME follow the focused input field.
  bool want = false;
  // With no UI service, event system, selection or input field on the selected object, want stays
  // false and text input is switched off.
  if (auto* ui = e_.FindService<UiService>())
    if (EventSystem* es = ui->currentEventSystem())
      if (GameObject* sel = es->currentSelectedGameObject.get())
        if (auto* f = sel->GetComponent<InputField>()) want = f->isFocused();
  // SDL is called only when the answer changes, not on every frame.
  if (want != textActive_) {
    textActive_ = want;
    if (want) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

}  // namespace engine
