/*
 * Runs the puzzles of levels 68 to 79: a shake, an object split in two, a running light, a turned
 * pointer and an object steered by arrows. Level 68 stops on LevelOver(), the others on Decided(),
 * which reads the controller's _checkDone. That is why the winning branches of 74, 75 and 78 set
 * that flag themselves before calling Verdict. Level 79 gives no verdict of its own. Start in 75
 * and 79 reports content that would make the level impossible to win.
 */
#include "games/riddle/LevelScripts4.h"

#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "games/riddle/AnswerManagers.h"
#include "games/riddle/ScriptSupport.h"
#include "games/riddle/TrickObjects.h"

using engine::Vector2;
using engine::Vector3;
using namespace Riddle;

namespace {
float Dt() { return engine::Time::deltaTime(); }
// The controller's own "decided" flag: the end test of scripts 74 to 79.
bool Decided() {
  // A missing controller counts as decided, so code past this test can use GC() without checking
  // it again.
  GameControllers* gc = GC();
  return !gc || gc->_checkDone;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
void LevelScript_68::Start() {
  if (_listStars) _listStars->SetActive(false);
}

void LevelScript_68::Done() { Verdict(true); }

void LevelScript_68::Update() {
  if (LevelOver() || _checkDone) return;
  ShakeControl* shake = ShakeControl::Instance.get();
  if (!shake) return;
  // CheckShake has to run each frame before _checkShake is read.
  shake->CheckShake();
  if (!shake->_checkShake) return;
  // Latched before the delay, so that continued shaking cannot queue Done a second time.
  _checkDone = true;
  if (_listStars) _listStars->SetActive(true);
  Invoke("Done", 0.5f);
}

// ---------------------------------------------------------------------------------------------
void LevelScript_74::Start() { _tempPos = Pos(_objectDone.get()); }

void LevelScript_74::Update() {
  if (Decided() || _checkDone || !_objectDone || !_buttonShow) return;
  // _objectCopy marks the phase: while it is null the one-second hold is being timed, and once it
  // exists only the split below runs.
  if (!_objectCopy) {
    if (Held() && PickedIs(_objectDone.get())) {
      _time += Dt();
      if (_time >= 1) {
        _buttonShow->SetActive(true);
        _objectCopy = engine::Instantiate(_objectDone.get(), transform());
        if (_objectCopy) {
          _objectCopy->transform()->SetPosition(_objectDone->transform()->position());
          _objectCopy->transform()->SetRotation(_objectDone->transform()->rotation());
        }
      }
    } else {
      _time = 0;  // the hold starts over
    }
    return;
  }
  if (!PickedIs(_buttonShow.get())) return;
  GlideToward(_objectDone.get(), {_tempPos.x + 1, _tempPos.y}, Dt());
  GlideToward(_objectCopy.get(), {_tempPos.x - 1, _tempPos.y}, Dt());
  // The halves head for points 1 to either side of the start, 2 apart in all, so a gap of 1.8 wins
  // shortly before they arrive.
  if (Dist(_objectDone.get(), _objectCopy.get()) >= 1.8f) {
    _checkDone = true;
    GC()->_checkDone = true;
    Verdict(true, _tempPos);
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_75::Start() {
  // The win is a stop on bulb 2 with the count past it: a shorter row can never be won.
  if (_arrBulb.size() < 4)
    engine::Engine::Current().ReportContentError("LevelScript_75 on \"" + gameObject()->name + "\" needs at least four bulbs, has " +
                                                 std::to_string(_arrBulb.size()));
}

void LevelScript_75::Update() {
  if (Decided() || _checkDone || _arrBulb.empty()) return;
  if (Pressed() && PickedIs(_buttonStart.get())) {
    if (_start) {
      _start = false;
      // _count is the bulb to light next, so 3 means that bulb 2 is lit now. The press is judged
      // before the timer moves the light in this frame. Any other stop gives no verdict, and the
      // next press resumes from the same place.
      if (_count == 3) {
        _checkDone = true;
        GC()->_checkDone = true;
        Verdict(true, Pos(_bulbDone.get()));
        return;
      }
    } else {
      _start = true;
    }
  }
  if (!_start) return;
  _time -= Dt();
  if (_time > 0) return;
  // With four bulbs the light visits 0, 1, 2, 3 and wraps to 0. With three, _count would go from 2
  // straight to 0 and never be 3. _time begins at 0, so the first start lights bulb 0 at once.
  int lit = _count;
  if (_bulbDone && _arrBulb[lit]) SetPos(_bulbDone.get(), Pos(_arrBulb[lit].get()));
  _count = (_count + 1) % (int)_arrBulb.size();
  _time = lit == 2 ? 0.1f : 0.5f;
}

// ---------------------------------------------------------------------------------------------
void LevelScript_78::Update() {
  if (Decided() || !_objectDone) return;
  if (Held() && PickedIs(_objectDone.get())) {
    Vector2 d = GameControllers::PointerWorld() - Pos(_objectDone.get());
    // The angle runs from the object to the finger: 0 is right, 90 up, and straight left is 180 or
    // -180.
    float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    _objectDone->transform()->localRotation = engine::Quaternion::Euler(Vector3(0, 0, angle));
  }
  if (Released() && PickedIs(_objectDone.get())) {
    // Folding into 0 to 360 joins the two sides of left: a finger slightly below it gives about
    // -177, which becomes 183 and lies inside the window, just as 177 does.
    float z = engine::Mathf::Repeat(_objectDone->transform()->localEulerAngles().z, 360);
    if (z > 175 && z < 185) {
      GC()->_checkDone = true;
      Verdict(true, Pos(_objectDone.get()));
    }
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_79::Start() {
  // The script only moves its object: without a right answer to tap, its level cannot be won.
  auto* a = _objectDone ? _objectDone->GetComponent<AnswerManagers>() : nullptr;
  if (!a || !a->_isRight || !a->_canCheck)
    engine::Engine::Current().ReportContentError("LevelScript_79 on \"" + gameObject()->name +
                                                 "\" needs an answer object (_objectDone with a right, checked AnswerManagers)");
}

// Picks a direction by the name of the pressed object, so renaming an arrow in content disables
// it. A press on anything else leaves _State alone.
void LevelScript_79::ButtonDown() {
  engine::GameObject* p = Picked();
  if (!p) return;
  if (p->name == "Btn_Next") _State = Object_State::Right;
  else if (p->name == "Btn_Prev") _State = Object_State::Left;
  else if (p->name == "Btn_Up") _State = Object_State::Up;
  else if (p->name == "Btn_Down") _State = Object_State::Down;
}

void LevelScript_79::Update() {
  if (Decided()) return;
  if (Pressed()) ButtonDown();
  // Tested after the press, so a press and release in the same frame end in Idle and move nothing.
  if (Released()) _State = Object_State::Idle;
  Vector3 step;
  switch (_State) {
    case Object_State::Right: step = {1, 0, 0}; break;
    case Object_State::Left: step = {-1, 0, 0}; break;
    case Object_State::Up: step = {0, 1, 0}; break;
    case Object_State::Down: step = {0, -1, 0}; break;
    case Object_State::Idle: return;
  }
  // Two units a second whatever the frame rate; with a single state there is no diagonal movement.
  transform()->Translate(step * (2 * Dt()), true);
}
