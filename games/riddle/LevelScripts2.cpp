/*
 * Drives the later puzzles from releases, device orientation, distances and scales, keeping
 * progress in counters and latched flags between frames. Most scripts stop once LevelOver is true
 * and report through Verdict; others change a sprite or mark an AnswerManagers as right and leave
 * it there. Several work with the shared UI, whose question text can be dragged as a piece of the
 * puzzle. Glides, fades and shrinking run over many frames, so their flags must be set before the
 * movement and hold until it ends.
 */
#include "games/riddle/LevelScripts2.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "games/riddle/AnswerManagers.h"
#include "games/riddle/Pads.h"
#include "games/riddle/ScriptSupport.h"
#include "games/riddle/TrickObjects.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace Riddle;

// ---------------------------------------------------------------------------------------------
void LevelScript_23::Start() {
  if (_spriteRenderer) _sizeY = _spriteRenderer->bounds().extents.y;
  // The piggy takes no press until it is full.
  if (_piggy)
    if (auto* c = _piggy->GetComponent<engine::BoxCollider2D>()) c->SetEnabled(false);
}

void LevelScript_23::Update() {
  if (LevelOver()) return;
  if (Pressed()) _objectSelected = GC()->ChooseObject();
  if (!Released() || !_objectSelected || !_piggy) return;
  engine::GameObject* sel = _objectSelected.get();
  if (SameName(sel, _piggy.get())) {
    if (_spriteRenderer) _spriteRenderer->sprite = _piggyBroken;
    return;
  }
  // The slot is the top edge of the piggy, as _sizeY is half the sprite's height: at (0, -1) with
  // a half height of 1.2 it is (0, 0.2), and a release within 0.5 of that counts.
  Vector2 slot = Pos(_piggy.get()) + Vector2{0, _sizeY};
  if (Vector2::Distance(Pos(sel), slot) >= 0.5f) return;
  engine::Object::Destroy(sel);
  _objectSelected = nullptr;
  // The third coin switches on the collider that Start turned off, which makes the piggy itself
  // pickable for the breaking press above.
  if (++_countCoin == 3)
    if (auto* c = _piggy->GetComponent<engine::BoxCollider2D>()) c->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
void LevelScript_24::Update() {
  if (LevelOver() || !_objectRight || !_target) return;
  if (!_isDone && Released() && Dist(_objectRight.get(), _target.get()) < _maxDistance) {
    bool blocked = false;
    for (auto& o : _listAnswer)
      if (o && o->activeInHierarchy() && (Dist(o.get(), _target.get()) < 1 || Dist(o.get(), _objectRight.get()) < 1)) blocked = true;
    // A blocked drop latches nothing, so the test is repeated at the next release, even one that
    // merely moves a blocker away. Once latched, blockers are no longer looked at.
    if (!blocked) _isDone = true;
  }
  if (!_isDone) return;
  GlideToward(_objectRight.get(), Pos(_target.get()), 5 * engine::Time::deltaTime());
  if (Dist(_objectRight.get(), _target.get()) < 0.001f) Verdict(true, Pos(_objectRight.get()));
}

// ---------------------------------------------------------------------------------------------
void LevelScript_25::Update() {
  if (!Released() || !GroupButton || !GroupButton->_editText || !_Question) return;
  if (GroupButton->_editText->text == GroupButton->_strAnswer) _Question->sprite = _spriteDone;
}

// ---------------------------------------------------------------------------------------------
void LevelScript_28::Start() {
  if (auto* ui = UI()) ui->CanDrag_TxtQuestion(true);
}

void LevelScript_28::Update() {
  if (!Released() || !_butterfly || !UI()) return;
  // The text has to be more than half a unit under the butterfly: with the butterfly at y = 1, it
  // must be below 0.5.
  if (UI()->QuestionWorldPoint().y < Pos(_butterfly.get()).y - 0.5f)
    if (auto* a = _butterfly->GetComponent<AnswerManagers>()) a->_isRight = true;
}

// ---------------------------------------------------------------------------------------------
void LevelScript_31::Update() {
  ShakeControl* shake = ShakeControl::Instance.get();
  if (!shake) return;
  if (LevelOver()) {
    // The shake flag lives on a shared instance, so it is cleared when the level ends instead of
    // staying set from this puzzle.
    shake->_checkShake = false;
    return;
  }
  if (shake->_checkShake && Input::deviceOrientation() == engine::DeviceOrientation::Portrait) Verdict(true);
  else shake->CheckShake();
}

// ---------------------------------------------------------------------------------------------
void LevelScript_33::Start() {
  // The starting places must be saved before InitLevel, which moves everything back to them now
  // and again after each crash.
  _tempPosCar = Pos(_Car.get());
  _arrPosCloud.clear();
  for (auto& c : _arrCloud) _arrPosCloud.push_back(Pos(c.get()));
  InitLevel();
}

void LevelScript_33::InitLevel() {
  _checkDone = false;
  _canMove = false;
  SetPos(_Car.get(), _tempPosCar);
  for (size_t i = 0; i < _arrCloud.size() && i < _arrPosCloud.size(); ++i) SetPos(_arrCloud[i].get(), _arrPosCloud[i]);
  if (auto* ui = UI()) ui->CanDrag_TxtQuestion(true);
  if (_ice) {
    _iceSpriteRenderer = _ice->GetComponent<engine::SpriteRenderer>();
    _ice->SetActive(true);
    if (_iceSpriteRenderer) _iceSpriteRenderer->color.a = 1;
    _alpha = 1;
  }
}

void LevelScript_33::Update() {
  if (LevelOver()) return;
  if (Released() && Picked()) {
    if (!_checkDone) {
      size_t away = 0;
      for (auto& c : _arrCloud)
        if (c && Dist(c.get(), _theSun.get()) > 1) ++away;
      // Each cloud must be more than 1 from the sun at the same release. The result is latched, so
      // moving a cloud back does not stop the melting.
      if (away == _arrCloud.size()) _checkDone = true;  // the sun is uncovered
    }
    if (PickedIs(_Car.get())) _canMove = true;
  }
  float dt = engine::Time::deltaTime();
  if (_checkDone && _ice && _ice->activeSelf() && _iceSpriteRenderer) {
    // Alpha falls by the elapsed time, so the ice takes one second to vanish.
    _alpha -= dt;
    if (_alpha > 0) {
      _iceSpriteRenderer->color.a = _alpha;
    } else {
      _ice->SetActive(false);
      _alpha = 1;
      _iceSpriteRenderer->color.a = 1;
    }
  }
  if (!_canMove || !_Car) return;
  // Fading ice still blocks the car until it is switched off. Clearing _canMove keeps the crash
  // from being judged again during the half second before InitLevel.
  if (_ice && _ice->activeSelf() && Dist(_ice.get(), _Car.get()) < 1) {
    _canMove = false;
    Verdict(false, Pos(_Car.get()));
    if (auto* ui = UI()) ui->CanDrag_TxtQuestion(false);
    Invoke("InitLevel", 0.5f);
    return;
  }
  if (Pos(_Car.get()).x < 2) {
    _Car->transform()->Translate(Vector3(dt, 0, 0), true);
  } else {
    _canMove = false;
    Verdict(true, Pos(_Car.get()));
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_35::Update() {
  if (LevelOver() || _checkDone || !_Boat || !answerManagers) return;
  // The comparison is exact, so the boat's scale has to be set to _maxScale itself; a value just
  // short of it does not win.
  if (_Boat->transform()->localScale.x == answerManagers->_maxScale) {
    _checkDone = true;
    Verdict(true, Pos(_Boat.get()));
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_37::Start() {
  if (auto* ui = UI()) ui->CanDrag_TxtQuestion(true);
  _count = 0;
}

void LevelScript_37::Update() {
  if (LevelOver() || !_listAnswer || !_theBox) return;
  if (Released() && !_objectSelected) {
    for (engine::Transform* c : _listAnswer->children())
      if (c->gameObject()->activeSelf() && Dist(c->gameObject(), _theBox.get()) < 1) _objectSelected = c->gameObject();
    if (UiControllers* ui = UI(); ui && ui->txt_Question && ui->txt_Question->gameObject()->activeSelf() &&
                                  Vector2::Distance(ui->QuestionWorldPoint(), Pos(_theBox.get())) < 1)
      _objectSelected = ui->txt_Question->gameObject();
  }
  engine::GameObject* o = _objectSelected.get();
  if (!o) return;
  engine::Transform* t = o->transform();
  t->Rotate(Vector3(0, 0, 10));
  float dt = engine::Time::deltaTime();
  // Width and height lose one unit per second, so an object of scale 1 is gone after about 0.8
  // seconds.
  t->localScale = Vector3(t->localScale.x - dt, t->localScale.y - dt, t->localScale.z);
  if (t->localScale.x > 0.2f) return;
  o->SetActive(false);
  _objectSelected = nullptr;
  // The count has to exceed the children because the question text must go in too: three children
  // make four objects. Swallowed ones are hidden, not removed, so childCount stays the same.
  if (++_count > _listAnswer->childCount()) Verdict(true, Pos(_theBox.get()));
}

// ---------------------------------------------------------------------------------------------
void LevelScript_39::Start() {
  _tempPos = Pos(_key.get());
  if (_key) _key->SetActive(false);
}

void LevelScript_39::Update() {
  if (LevelOver() || !_key || !_lock || _checkdone) return;
  if (!_checkShowKey && Input::deviceOrientation() == engine::DeviceOrientation::PortraitUpsideDown) {
    _checkShowKey = true;
    _key->SetActive(true);
  }
  // No release is needed: once shown, the key is drawn in as soon as it comes within 1 of the
  // lock, and it stays shown if the device is turned back.
  if (!_checkShowKey || Dist(_key.get(), _lock.get()) >= 1) return;
  GlideToward(_key.get(), Pos(_lock.get()), engine::Time::deltaTime());
  if (Dist(_key.get(), _lock.get()) < 0.1f) {
    _checkdone = true;
    Verdict(true, Pos(_lock.get()));
  }
}
