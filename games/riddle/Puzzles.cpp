/*
 * Shuffles answer objects, counts taps and tracks found objects, with name equality deciding what
 * was picked. CountNumber builds on RandomAnswers: its restart calls the inherited InIt to deal
 * the positions again, but its own Update replaces the base one. The puzzles act when the pointer
 * is released, stop once the level is over, and report through Verdict.
 */
#include "games/riddle/Puzzles.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "games/riddle/ScriptSupport.h"

using engine::Vector2;
using engine::Vector3;
using namespace Riddle;

namespace {
// Where an object shows on the virtual screen: a UI element's position is already a screen
// point, a world object is seen through the main camera.
Vector2 ScreenPoint(engine::GameObject* go) {
  if (!go) return {};
  Vector3 p = go->transform()->position();
  if (go->transform()->isRectTransform()) return {p.x, p.y};
  return GameControllers::WorldToScreen(p);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
void RandomAnswers::Start() { InIt(); }

// Polls the shared wrong-answer flag and clears it at once, so one wrong verdict leads to one
// reshuffle, half a second later.
void RandomAnswers::Update() {
  GameControllers* gc = GC();
  if (gc && gc->_checkFalse) {
    gc->_checkFalse = false;
    Invoke("InIt", 0.5f);
  }
}

void RandomAnswers::InIt() {
  if (!_listAnswer) return;
  int n = _listAnswer->childCount();
  // Records where the children stand now. A reshuffle only permutes those places, so the set of
  // positions stays the same from round to round.
  _arrPos.clear();
  for (engine::Transform* c : _listAnswer->children()) _arrPos.push_back(Pos(c->gameObject()));
  _tempRd.assign(n, 0);
  RandomPos();
}

// Fills all but the last entry of _tempRd, then moves child _tempRd[i] to position i. With three
// children and draws 2 and 1, the table is {2, 1, 0}: child 2 takes the first place, child 1 the
// second and child 0 the third. With none or one child nothing is drawn.
void RandomAnswers::RandomPos() {
  int n = (int)_tempRd.size();
  d = 0;
  while (d < n - 1) RandomNum();
  for (int i = 0; i < n && _listAnswer; ++i)
    if (engine::Transform* c = _listAnswer->GetChild(_tempRd[i])) SetPos(c->gameObject(), _arrPos[i]);
}

// Draws an index for the next position; 0 always counts as taken (the unfilled entries hold it),
// so child 0 ends on the last recorded position and the others spread over the rest.
void RandomAnswers::RandomNum() {
  int n = (int)_tempRd.size();
  if (d >= n - 1) return;
  int b = engine::Random::Range(0, n);
  for (int v : _tempRd)
    if (v == b) return;
  _tempRd[d] = b;
  ++d;
}

// ---------------------------------------------------------------------------------------------
void CountNumber::Start() {
  RestartLevel();
  _count = 0;
  _checkDone = true;
  // The copy is taken after RestartLevel, whose restore step is skipped while copied_ is false;
  // otherwise the still empty _arrTemp would wipe the required counts.
  if (!_isClickInTheOrder) {
    _arrTemp = _arrValueObjectDone;
    copied_ = true;
  }
}

// Also runs by name through Invoke after a wrong verdict: new positions, hidden labels, and the
// tap counts back to their starting values.
void CountNumber::RestartLevel() {
  InIt();
  if (auto* ui = UI()) ui->HideTextShowCountNum();
  _count = 0;
  _checkDone = true;
  if (!_isClickInTheOrder && copied_) _arrValueObjectDone = _arrTemp;
}

// The labels belong to the UI and are shared; index is the number of taps so far, so the first tap
// shows label 0.
void CountNumber::ShowLabel(int index, engine::GameObject* at) {
  UiControllers* ui = UI();
  if (!ui || index < 0 || index >= (int)ui->_arrTextShowCountNum.size() || !ui->_arrTextShowCountNum[index]) return;
  engine::GameObject* label = ui->_arrTextShowCountNum[index]->gameObject();
  Vector2 s = ScreenPoint(at);
  label->transform()->SetPosition(Vector3(s.x, s.y, 0));
  label->SetActive(true);
}

void CountNumber::Update() {
  if (LevelOver() || !_listAnswer || !Released()) return;
  engine::GameObject* picked = Picked();
  if (!picked) return;
  if (_isClickInTheOrder) {
    if (_count < _maxCount) {
      for (engine::Transform* c : _listAnswer->children()) {
        if (c->gameObject()->name != picked->name) continue;
        ShowLabel(_count, picked);
        // The tap is compared with the object due at this step. One mistake clears _checkDone
        // until the restart, but counting goes on.
        bool expected = _count < (int)_arrObjectDone.size() && SameName(_arrObjectDone[_count].get(), picked);
        if (!expected) _checkDone = false;
        ++_count;
      }
    }
    // The right order is accepted one tap early: with _maxCount 6, five correct taps win. After a
    // mistake the wrong verdict waits for the sixth tap.
    if (_count >= _maxCount - 1) {
      if (_checkDone) {
        // Keeps this branch from giving the right verdict again before a restart.
        _checkDone = false;
        Verdict(true, Pos(picked));
      } else if (_count == _maxCount) {
        Verdict(false, Pos(picked));
        Invoke("RestartLevel", 0.5f);
      }
    }
    return;
  }
  if (_count < _maxCount) {
    for (engine::Transform* c : _listAnswer->children()) {
      if (c->gameObject()->name != picked->name) continue;
      ShowLabel(_count, picked);
      // Each entry holds the taps still owed to the object at the same index.
      for (size_t i = 0; i < _arrObjectDone.size() && i < _arrValueObjectDone.size(); ++i)
        if (SameName(_arrObjectDone[i].get(), picked)) _arrValueObjectDone[i] -= 1;
      ++_count;
    }
  }
  // Outside the _maxCount check, so confirming still works when no more taps are counted.
  if (SameName(Btn_Ok.get(), picked)) ClickOk();
}

void CountNumber::ClickOk() {
  // An object that needs two taps fails after one, with 1 left, and passes after two, with 0 left.
  for (int v : _arrValueObjectDone)
    if (v > 0) _checkDone = false;
  if (_checkDone) {
    Verdict(true, Pos(Btn_Ok.get()));
    return;
  }
  Verdict(false, Pos(Btn_Ok.get()));
  // Drops a restart already waiting, so repeated confirms leave a single one.
  CancelInvoke("RestartLevel");
  Invoke("RestartLevel", 0.5f);
}

// ---------------------------------------------------------------------------------------------
void FindObjects::Start() { _numObject = (int)_arrObject.size(); }

void FindObjects::Update() {
  if (LevelOver() || !Released() || !Picked()) return;
  CheckChooseDone();
}

void FindObjects::CheckChooseDone() {
  engine::GameObject* picked = Picked();
  if (!picked) return;
  GameControllers* gc = GC();
  for (size_t i = 0; i < _arrObject.size(); ++i) {
    engine::GameObject* o = _arrObject[i].get();
    // A found object is renamed to "DoneOB", and this test skips it, so a second tap cannot lower
    // _numObject again.
    if (!o || picked->name != o->name || o->name == "DoneOB") continue;
    --_numObject;
    o->name = "DoneOB";
    if (!_arrObjectShowTop.empty() && i < _arrObjectShowTop.size() && gc && gc->_effectRight) {
      engine::Transform* panel = (UI() && UI()->_panelGamePlay) ? UI()->_panelGamePlay->transform() : nullptr;
      // _arrObjectShowTop pairs with _arrObject by index. The effect is placed under a UI panel,
      // hence the screen point.
      Vector2 s = ScreenPoint(_arrObjectShowTop[i].get());
      if (engine::GameObject* fx = engine::Instantiate(gc->_effectRight, panel)) {
        fx->transform()->SetPosition(Vector3(s.x, s.y, 0));
        fx->transform()->localScale = Vector3(0.4f, 0.4f, 1);
      }
    }
    // The first child of the picked object serves as its found mark.
    if (engine::Transform* mark = picked->transform()->GetChild(0)) mark->gameObject()->SetActive(true);
    if (_numObject == 0) Verdict(true, Pos(picked));
  }
}
