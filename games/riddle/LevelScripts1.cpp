/*
 * Runs the early puzzles by polling: a script reads the press, the picked object or the touches
 * each frame, compares positions or scales, and passes a win or a loss to Verdict or sets a flag
 * on an AnswerManagers. Start prepares what Update relies on, such as random choices and end
 * points. Where a drop leads into a movement, a done flag is latched first and the object then
 * glides until it is close enough for the verdict.
 */
#include "games/riddle/LevelScripts1.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "games/riddle/AnswerManagers.h"
#include "games/riddle/ScriptSupport.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace Riddle;

// ---------------------------------------------------------------------------------------------
void LevelScript_2::Start() {
  if (!_listobject || _listobject->childCount() == 0 || !_objectRight) return;
  rd = engine::Random::Range(0, _listobject->childCount());
  SetPos(_objectRight.get(), Pos(_listobject->GetChild(rd)->gameObject()));
}

// ---------------------------------------------------------------------------------------------
void LevelScript_3::Update() {
  if (LevelOver() || !_listobject) return;
  GameControllers* gc = GC();
  if (Pressed()) {
    engine::GameObject* o = gc->ChooseObject();
    if (o && o->transform()->parent() == _listobject.get()) {
      // With one object left there is nothing to merge, so the press marks it as right. Level
      // scripts run before answer objects, so the flag is set before that object's turn in this
      // frame.
      if (_listobject->childCount() == 1) {
        if (auto* a = o->GetComponent<AnswerManagers>()) a->_isRight = true;
      } else if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) {
        sr->sortingOrder += 5;
        raised_ = sr;
      }
    }
  }
  if (Released()) {
    // The renderer lifted at the press is remembered, so the same one is lowered wherever the
    // release happens, and the pick below finds the original orders again.
    if (raised_) {
      raised_->sortingOrder -= 5;
      raised_ = nullptr;
    }
    engine::GameObject* o = gc->ChooseObject();
    if (o && o->transform()->parent() == _listobject.get() && _listobject->childCount() > 1) Merge(o);
  }
  if (_isup && _currentObject) {
    engine::Transform* t = _currentObject->transform();
    // Each frame covers a tenth of the remaining gap: from 1 toward 1.5 the scale goes to 1.05,
    // then 1.095. That alone would only creep closer, so a gap under 0.001 is closed in one go.
    float s = engine::Mathf::Lerp(t->localScale.x, _valueScale, 0.1f);
    if (std::fabs(s - _valueScale) < 0.001f) {
      s = _valueScale;
      _isup = false;
    }
    t->localScale = Vector3(s, s, s);
  }
}

// The first other child within 1.5 of the dropped object merges with it: the larger of the two
// stays (the other child on a tie) and grows by a third of the smaller one.
bool LevelScript_3::Merge(engine::GameObject* picked) {
  for (engine::Transform* c : _listobject->children()) {
    engine::GameObject* other = c->gameObject();
    if (other == picked || !other->activeInHierarchy()) continue;
    if (Dist(other, picked) >= 1.5f) continue;
    float sp = picked->transform()->localScale.x, so = other->transform()->localScale.x;
    engine::GameObject* keep = sp > so ? picked : other;
    engine::GameObject* gone = keep == picked ? other : picked;
    float larger = std::max(sp, so), smaller = std::min(sp, so);
    // Out of the list at once, so that the count of what is left is right from now on.
    gone->transform()->SetParent(nullptr);
    gone->SetActive(false);
    engine::Object::Destroy(gone);
    _currentObject = keep;
    // A picked object of scale 1.2 next to one of 0.9 stays and aims for 1.5; at 1 and 1 the other
    // child stays and aims for 1.333.
    _valueScale = larger + smaller / 3;
    _isup = true;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
void LevelScript_5::Update() {
  if (LevelOver() || !_square || !Released()) return;
  if (auto* sr = _square->GetComponent<engine::SpriteRenderer>()) {
    // Measured again at each release, since the square can change size. Extents are half sizes: a
    // centre at x = 2.2 with a half width of 0.9 reaches 3.1 and wins.
    engine::Bounds b = sr->bounds();
    _sizeX = b.extents.x;
    _sizeY = b.extents.y;
  }
  Vector2 p = Pos(_square.get());
  if (std::fabs(p.x) + _sizeX > 3 || std::fabs(p.y) + _sizeY > 5) Verdict(true, p);
}

// ---------------------------------------------------------------------------------------------
void LevelScript_8::Update() {
  if (LevelOver() || !_theSun || !Released()) return;
  if (_theSun->transform()->localPosition.y < -4.2f) {
    if (_owl) _owl->sprite = _spriteWake;
    Verdict(true, Pos(_owl.get()));
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_11::Start() {
  if (!_chickens.empty()) _idRight = engine::Random::Range(0, (int)_chickens.size());
  if (_chick) _chick->SetActive(false);
}

void LevelScript_11::Update() {
  if (LevelOver()) return;
  float speed = GC()->GetSpeedMouseDrag();
  if (_idRight < 0 || _idRight >= (int)_chickens.size() || !_chick) return;
  engine::GameObject* hen = _chickens[_idRight].get();
  if (Held() && hen && Picked() == hen && speed > 5 && !_chick->activeSelf()) {
    _chick->SetActive(true);
    SetPos(_chick.get(), Pos(hen));
    // The x is mirrored, so a hen at x = 1.5 sends the chick to (-1.5, -1). This is set once,
    // because an active chick blocks the branch.
    _tempPos = {-Pos(hen).x, -1};
  }
  if (_chick->activeSelf()) GlideToward(_chick.get(), _tempPos, 0.1f);
}

// ---------------------------------------------------------------------------------------------
void LevelScript_14::Start() {
  if (auto* ui = UI()) ui->CheckClickUiRight(true);
}

void LevelScript_14::Update() {
  GameControllers* gc = GC();
  // LevelOver is not asked here because the work falls due when the controller completes; the
  // script's own flag keeps it to one time.
  if (_checkComplete || !gc || !gc->_checkComplete) return;
  _checkComplete = true;
  if (auto* ui = UI()) ui->CheckClickUiRight(false);
}

// ---------------------------------------------------------------------------------------------
void LevelScript_16::Start() {
  Vector2 t = Pos(_target.get());
  _tempPos = {t.x - 2, t.y + 1};
}

void LevelScript_16::Update() {
  if (LevelOver() || !_objectRight) return;
  GameControllers* gc = GC();
  if (!_checkDone && PickedIs(_objectRight.get()) && Dist(_objectRight.get(), _target.get()) < 1 && Released() && answerManagers &&
      answerManagers->_isSavePos) {
    answerManagers->_isSavePos = false;
    _checkDone = true;
    gc->_stopDrag = true;
    gc->_checkDone = true;
  }
  if (!_checkDone) return;
  GlideToward(_objectRight.get(), _tempPos, engine::Time::deltaTime());
  // The end point is about 2.24 from the target's starting place and a drop lands within 1 of the
  // target, so if the target stays put the object still has over 1.2 to go.
  if (Vector2::Distance(Pos(_objectRight.get()), _tempPos) < 0.5f) Verdict(true, Pos(_objectRight.get()));
}

// ---------------------------------------------------------------------------------------------
void LevelScript_17::Update() {
  if (LevelOver() || !_objectRight || !_target) return;
  if (!_isDone && Released() && Dist(_objectRight.get(), _target.get()) < _maxDistance) {
    if (_answerManagers) _answerManagers->_isSavePos = false;
    _isDone = true;
    GC()->_checkDone = true;
  }
  if (!_isDone) return;
  GlideToward(_objectRight.get(), Pos(_target.get()), 5 * engine::Time::deltaTime());
  if (Dist(_objectRight.get(), _target.get()) < 0.001f) Verdict(true, Pos(_objectRight.get()));
}

// ---------------------------------------------------------------------------------------------
void LevelScript_19::Start() {
  _tempPos = {Pos(_Monkey.get()), Pos(_Pony.get()), Pos(_Bunny.get())};
  Init();
}

void LevelScript_19::Init() {
  if (_tempPos.size() == 3) {
    SetPos(_Monkey.get(), _tempPos[0]);
    SetPos(_Pony.get(), _tempPos[1]);
    SetPos(_Bunny.get(), _tempPos[2]);
  }
  if (_txtShowButton) _txtShowButton->text = "开始";
  _canClick = true;
  _isStarted = false;
  _canMoveMonkey = _canMovePony = true;
  // A finger still down from the last race is forgotten here and is past its Began phase, so it
  // must touch again to hold a runner.
  idMonkey = idPony = -1;
}

void LevelScript_19::ClickButton() {
  if (!_canClick || LevelOver()) return;
  if (!_isStarted) {
    _isStarted = true;
    if (_txtShowButton) _txtShowButton->text = "跑";
    return;
  }
  // The press that starts the race does not push. From x = -2, for instance, 18 more presses are
  // needed to pass 1.5.
  if (_Bunny) _Bunny->transform()->Translate(Vector3(0.2f, 0, 0), true);
}

// A touch that begins within 0.5 of the runner holds it until that touch ends (or is gone).
void LevelScript_19::Hold(engine::GameObject* runner, int& id, bool& canMove) {
  if (!runner) return;
  // The hold must be confirmed in every call: a finger that has ended, was cancelled or is no
  // longer listed leaves this false, which frees the runner.
  bool alive = false;
  for (const engine::Touch& t : Input::touches()) {
    if (t.fingerId == id) {
      alive = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
    } else if (id < 0 && t.phase == engine::TouchPhase::Began &&
               Vector2::Distance(GameControllers::ScreenToWorld(t.position), Pos(runner)) < 0.5f) {
      id = t.fingerId;
      alive = true;
    }
  }
  if (!alive) id = -1;
  canMove = id < 0;
}

void LevelScript_19::Update() {
  if (LevelOver()) return;
  Hold(_Monkey.get(), idMonkey, _canMoveMonkey);
  Hold(_Pony.get(), idPony, _canMovePony);
  if (!_isStarted) return;
  float dt = engine::Time::deltaTime();
  if (_canMoveMonkey && _Monkey) _Monkey->transform()->Translate(Vector3(1 * dt, 0, 0), true);
  if (_canMovePony && _Pony) _Pony->transform()->Translate(Vector3(1.5f * dt, 0, 0), true);
  if (_Bunny && Pos(_Bunny.get()).x > 1.5f) {
    Verdict(true, Pos(_Bunny.get()));
    return;
  }
  if ((_Monkey && Pos(_Monkey.get()).x > 1.5f) || (_Pony && Pos(_Pony.get()).x > 1.5f)) {
    _canClick = false;
    // Update now returns at its start check until Init has run and the button is pressed again, so
    // one lost race gives one verdict and one delayed Init.
    _isStarted = false;
    Verdict(false);
    Invoke("Init", 1);
  }
}
