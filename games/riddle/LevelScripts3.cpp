/*
 * Runs the puzzles of levels 42 to 59, each a component that polls the pointer or the device
 * orientation in Update. An Update returns at once when LevelOver() holds; otherwise it tests its
 * gesture and calls Verdict, except in level 44, which only arms an answer object. Most of the
 * scripts latch _checkDone so that one gesture gives one verdict. Timers advance by Dt(), and
 * delayed steps go through Invoke with the name of a method listed in the class's Reflect.
 */
#include "games/riddle/LevelScripts3.h"

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "games/riddle/AnswerManagers.h"
#include "games/riddle/ScriptSupport.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace Riddle;

namespace {
float Dt() { return engine::Time::deltaTime(); }
// The threshold tells rubbing from merely resting on the object: level 42 asks for a drag speed
// above 1, levels 52 and 54 for only 0.1.
bool Rubbing(engine::GameObject* o, float speed, float threshold) { return Held() && PickedIs(o) && speed > threshold; }
const engine::Color kYellow{1, 0.85f, 0.1f, 1};
const engine::Color kBlue{0.2f, 0.55f, 1, 1};
}  // namespace

// ---------------------------------------------------------------------------------------------
void LevelScript_42::Update() {
  if (LevelOver()) return;
  float speed = GC()->GetSpeedMouseDrag();
  if (_objectDone && Rubbing(_objectDone.get(), speed, 1)) Verdict(true, Pos(_objectDone.get()));
}

// ---------------------------------------------------------------------------------------------
void LevelScript_44::Start() { _tempPos = Pos(_objectBlind.get()); }

// Judged only on release, by how far the blind has ended up from where Start found it. No verdict
// is given here; _isRight is set on the answer object, and nothing in this script clears it again
// if the blind is put back.
void LevelScript_44::Update() {
  if (LevelOver() || !Released() || !Picked() || !_objectBlind || !_answerManagers) return;
  if (Vector2::Distance(Pos(_objectBlind.get()), _tempPos) > 0.5f) _answerManagers->_isRight = true;
}

// ---------------------------------------------------------------------------------------------
void LevelScript_49::Update() {
  if (LevelOver() || _checkDone) return;
  if (Input::deviceOrientation() == engine::DeviceOrientation::LandscapeLeft) {
    // Without the latch the verdict would be repeated every frame the phone stays turned.
    _checkDone = true;
    Verdict(true);
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_52::Start() {
  if (_objectCanCleanUp) _spriteRenderer = _objectCanCleanUp->GetComponent<engine::SpriteRenderer>();
  _valueA = _spriteRenderer ? _spriteRenderer->color.a : 1;
  _timeCount = 0.5f;
}

void LevelScript_52::Update() {
  if (LevelOver() || _checkDone) return;
  float speed = GC()->GetSpeedMouseDrag();
  if (!_objectCanCleanUp || !Rubbing(_objectCanCleanUp.get(), speed, 0.1f)) return;
  // Time runs only while rubbing, so a pause neither loses progress nor gains any. From an alpha
  // of 0.9 the steps give 0.7, 0.5, 0.3 and 0.1, so the win comes at the fourth step, after about
  // two seconds of rubbing.
  _timeCount -= Dt();
  if (_timeCount <= 0) {
    _timeCount = 0.5f;
    _valueA -= 0.2f;
    if (_spriteRenderer) _spriteRenderer->color.a = _valueA;
  }
  if (_valueA < 0.2f) {
    _checkDone = true;
    Verdict(true, Pos(_objectCanCleanUp.get()));
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_53::Start() {
  // The counts set in content are saved before play, because Update counts _numOne and _numTwo
  // down and Reset needs the originals.
  tempNumOne = _numOne;
  tempNumTwo = _numTwo;
  if (_image_One) spriteRenderer_One = _image_One->GetComponent<engine::SpriteRenderer>();
  if (_image_Two) spriteRenderer_Two = _image_Two->GetComponent<engine::SpriteRenderer>();
  if (spriteRenderer_One) spriteRenderer_One->color = kYellow;
  SetColorImage();
}

// Image two back to blue (also the end of its second in yellow).
void LevelScript_53::SetColorImage() {
  yellowTwo_ = false;
  if (spriteRenderer_Two) spriteRenderer_Two->color = kBlue;
}

void LevelScript_53::DestroyLabel() {
  if (_txt_2) engine::Object::Destroy(_txt_2->gameObject());
}

// Gives null when there is no UI or the index is outside the list, so callers must test the
// result.
engine::Text* LevelScript_53::Label(int index) {
  UiControllers* ui = UI();
  if (!ui || index < 0 || index >= (int)ui->_arrTextShowCountNum.size()) return nullptr;
  return ui->_arrTextShowCountNum[index].get();
}

// Puts the puzzle back to its first tap after a wrong one. The pending colour change is cancelled
// as well, or it could end a yellow second of the next attempt too early.
void LevelScript_53::Reset() {
  _count_1 = _count_2 = 0;
  if (engine::Text* t = Label(1)) t->text = "";
  if (_txt_2) _txt_2->text = "";
  _numOne = tempNumOne;
  _numTwo = tempNumTwo;
  CancelInvoke("SetColorImage");
  SetColorImage();
}

void LevelScript_53::Update() {
  if (LevelOver() || _checkDone || !Released() || !Picked()) return;
  auto place = [](engine::Text* t, engine::GameObject* image) {
    // The label goes one world unit left of the image, converted to screen coordinates.
    Vector2 s = GameControllers::WorldToScreen(Vector3(Pos(image).x - 1, Pos(image).y, 0));
    t->transform()->SetPosition(Vector3(s.x, s.y, 0));
  };
  if (PickedIs(_image_One.get())) {
    --_numOne;
    ++_count_1;
    if (engine::Text* t = Label(1)) {
      place(t, _image_One.get());
      t->text = std::to_string(_count_1);
      t->gameObject()->SetActive(true);
    }
    // With _numOne at 3, three taps bring it to 0 and a fourth to -1, which is wrong. This also
    // holds midway through the taps on image two, since _numOne is already 0 by then.
    if (_numOne < 0) {
      Verdict(false, Pos(_image_One.get()));
      Reset();
    }
    return;
  }
  if (!PickedIs(_image_Two.get())) return;
  ++_count_2;
  // Image two gets its own label, cloned from label 1 on its first tap; Reset only empties the
  // text, so later attempts reuse the clone.
  if (!_txt_2) {
    engine::Text* pool = Label(1);
    engine::Transform* panel = (UI() && UI()->_panelGamePlay) ? UI()->_panelGamePlay->transform() : nullptr;
    if (pool)
      if (engine::GameObject* copy = engine::Instantiate(pool->gameObject(), panel)) _txt_2 = copy->GetComponent<engine::Text>();
  }
  if (_txt_2) {
    place(_txt_2.get(), _image_Two.get());
    _txt_2->text = std::to_string(_count_2);
    _txt_2->gameObject()->SetActive(true);
  }
  --_numTwo;
  // Wrong if image one still has taps left, or if image two is in its yellow second.
  if (_numOne > 0 || yellowTwo_) {
    Verdict(false, Pos(_image_Two.get()));
    Reset();
    return;
  }
  // With five taps wanted this is the third one (4, 3, 2). The flag is set after the test above,
  // so this tap still counts, but another within the next second fails the attempt.
  if (_numTwo == 2) {
    CancelInvoke("SetColorImage");
    yellowTwo_ = true;
    if (spriteRenderer_Two) spriteRenderer_Two->color = kYellow;
    Invoke("SetColorImage", 1);
  }
  if (_numTwo <= 0) {
    _checkDone = true;
    Verdict(true, Pos(_image_Two.get()));
    Invoke("DestroyLabel", 0.5f);
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_54::Start() {
  _timeCount = 1;
  if (_objectDone) _objectDone->SetActive(false);
}

void LevelScript_54::Update() {
  if (LevelOver() || _checkDone) return;
  float speed = GC()->GetSpeedMouseDrag();
  // Winning takes a new press on the revealed object; the rub that uncovers it does not count as
  // one.
  if (_objectDone && _objectDone->activeSelf() && Pressed() && PickedIs(_objectDone.get())) {
    _checkDone = true;
    Verdict(true, Pos(_objectDone.get()));
    return;
  }
  if (_objectCanDrag && _timeCount > 0 && Rubbing(_objectCanDrag.get(), speed, 0.1f)) {
    _timeCount -= Dt();
    if (_timeCount <= 0 && _objectDone) _objectDone->SetActive(true);
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_57::Start() {
  if (_objectDone) _objectDone->SetActive(false);
}

// Ends the one-second pause after a wrong slide; in that case _checkDone means "wait", not "won".
void LevelScript_57::Ok() { _checkDone = false; }

void LevelScript_57::Update() {
  if (LevelOver() || _checkDone || !_objectCanDrag || !_objectDone) return;
  if (Input::deviceOrientation() != engine::DeviceOrientation::LandscapeLeft) return;
  // While the holder is held only _objectDone moves, and it wins within 0.5 of the target. With
  // the holder free, the holder takes the same path below and loses.
  if (Held() && PickedIs(_objectCanDrag.get())) {
    _objectDone->SetActive(true);
    GlideToward(_objectDone.get(), _posTarget, 0.2f);
    if (Vector2::Distance(Pos(_objectDone.get()), _posTarget) < 0.5f) {
      _checkDone = true;
      Verdict(true, _posTarget);
    }
    return;
  }
  GlideToward(_objectCanDrag.get(), _posTarget, 0.2f);
  if (Vector2::Distance(Pos(_objectCanDrag.get()), _posTarget) < 0.5f) {
    Verdict(false, _posTarget);
    // The holder returns to the position its AnswerManagers recorded. Left at the target, it would
    // be judged wrong again as soon as the pause ended.
    if (auto* a = _objectCanDrag->GetComponent<AnswerManagers>()) SetPos(_objectCanDrag.get(), a->_tempPos);
    _checkDone = true;
    Invoke("Ok", 1);
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_58::Update() {
  if (LevelOver() || _checkDone || !_objectDone) return;
  if (!_spriteRenderer) _spriteRenderer = _objectDone->GetComponent<engine::SpriteRenderer>();
  if (Held() && PickedIs(_objectDone.get())) {
    // Falls by 0.2 a second, so going from 1 to the winning 0.1 takes about 4.5 seconds of
    // holding. Lowering green and blue together turns the tint from white to red.
    _value -= Dt() / 5;
    if (_spriteRenderer) _spriteRenderer->color = engine::Color(1, _value, _value, _spriteRenderer->color.a);
  } else if (Released() && _spriteRenderer) {
    // Only the tint is restored; _value keeps its progress, so the next hold resumes at the
    // earlier shade.
    _spriteRenderer->color = engine::Color(1, 1, 1, _spriteRenderer->color.a);
  }
  if (_value <= 0.1f) {
    _checkDone = true;
    Verdict(true, Pos(_objectDone.get()));
  }
}

// ---------------------------------------------------------------------------------------------
void LevelScript_59::Update() {
  if (LevelOver() || _checkDone || !_objectDone) return;
  // The clock starts on the frame after the first press and is read only at the fourth. Presses at
  // 0, 0.3, 0.6 and 0.9 s win.
  if (_count > 0) _time += Dt();
  if (!Pressed() || !PickedIs(_objectDone.get())) return;
  ++_count;
  if (_count < 4) return;
  if (_time < 1) {
    _checkDone = true;
    Verdict(true, Pos(_objectDone.get()));
  } else {
    // A fourth press that comes too late clears the run and does not count as the first press of
    // the next one.
    _count = 0;
    _time = 0;
  }
}
