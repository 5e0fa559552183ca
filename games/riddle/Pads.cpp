/*
 * Runs the four answer pads: each press animates the button, and the result follows through
 * InvokeFn a moment later. Handlers change or read the pad's own number or text, compare it with
 * the stored answer and hand the outcome to Verdict with the position where the effect belongs.
 * ParseInt guards the digit pad against names and displays that are not numbers.
 */
#include "games/riddle/Pads.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/ui/UiService.h"
#include "games/riddle/ScriptSupport.h"

using namespace Riddle;

namespace {
// The pressed button's animation; every pad handler starts with it.
void Anim() {
  if (GameControllers* gc = GC()) gc->ButtonAnim();
}
// The UI element that received the click being handled now.
std::string ClickedName() {
  auto& ui = engine::Engine::Current().Service<engine::UiService>();
  engine::GameObject* go = ui.pointer().pointerPress.get();
  return go ? go->name : std::string();
}
// Accepts an optional minus sign and digits, and leaves out untouched on failure. The limit of 18
// characters keeps the value inside long long, so std::stoll cannot throw.
bool ParseInt(const std::string& s, long long& out) {
  if (s.empty() || s.size() > 18) return false;
  size_t i = (s[0] == '-') ? 1 : 0;
  // A lone "-" has no digits.
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (!std::isdigit((unsigned char)s[k])) return false;
  out = std::stoll(s);
  return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
void BtnProcess_1::Show() {
  if (_txtShowNum) _txtShowNum->text = std::to_string(_num);
}

// The step is added inside the delayed call, so quick presses add up instead of overwriting each
// other. The value stops at 0: 1 with a step of -3 gives 0.
void BtnProcess_1::Btn_NextAndPrev(int num) {
  Anim();
  InvokeFn([this, num] {
    _num = std::max(0, _num + num);
    Show();
  }, 0.2f, "Btn_NextAndPrev");
}

void BtnProcess_1::Btn_Clear() {
  Anim();
  InvokeFn([this] {
    _num = 0;
    Show();
  }, 0.2f, "Btn_Clear");
}

void BtnProcess_1::Btn_Ok() {
  Anim();
  InvokeFn([this] { Verdict(_num == _numAnswer, Pos(_txtShowNum.get())); }, 0.2f, "Btn_Ok");
}

// ---------------------------------------------------------------------------------------------
bool BtnProcess_2::IsRight(const std::string& typed) const {
  // With "Paris" stored, "Paris" and "paris" pass but "PARIS" does not, because the typed text
  // itself is never converted.
  std::string lower = _strAnswer;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return (char)std::tolower(c); });
  return typed == lower || typed == _strAnswer;
}

void BtnProcess_2::Btn_Ok() {
  Anim();
  InvokeFn([this] {
    // Read after the delay, so the verdict is on the text as it stands then.
    _strTextInput = _editText ? _editText->text : std::string();
    Verdict(IsRight(_strTextInput), Pos(_editText.get()));
  }, _timeShowEffectCheck, "Btn_Ok");
}

// ---------------------------------------------------------------------------------------------
std::string BtnProcess_3::Append(const std::string& display, const std::string& digit) {
  long long d = 0, v = 0;
  if (!ParseInt(digit, d)) return display;
  // Joins the texts, then parses, which also drops a leading zero: "0" and "7" give "07", shown as
  // "7". "2147483647" and "1" exceed INT_MAX, so the display stays.
  if (!ParseInt(display + digit, v) || v > INT_MAX || v < INT_MIN) return display;
  return std::to_string(v);
}

void BtnProcess_3::Btn_Number() {
  Anim();
  std::string name = ClickedName();  // read now: the click is over by the time the digit lands
  InvokeFn([this, name] {
    long long d = 0;
    if (!ParseInt(name, d)) return;
    // Holds just the last digit for now; Btn_Ok replaces it with the whole displayed number.
    _num = (int)std::clamp<long long>(d, INT_MIN, INT_MAX);
    if (_txtShowNum) _txtShowNum->text = Append(_txtShowNum->text, name);
  }, 0.1f, "Btn_Number");
}

void BtnProcess_3::Btn_Clear() {
  Anim();
  InvokeFn([this] {
    _num = 0;
    if (_txtShowNum) _txtShowNum->text = "0";
  }, 0.2f, "Btn_Clear");
}

void BtnProcess_3::Btn_Ok() {
  Anim();
  long long v = 0;
  // Judged at the press, so the question and answer objects swap at once while the verdict waits
  // 0.2 s. An unreadable display counts as 0.
  _num = (_txtShowNum && ParseInt(_txtShowNum->text, v)) ? (int)v : 0;
  bool right = _num == _numAnswer;
  if (right) {
    if (_question) _question->SetActive(false);
    if (_answer) _answer->SetActive(true);
  }
  InvokeFn([this, right] {
    Verdict(right, Pos(_txtShowNum.get()));
    if (!right && _txtShowNum) _txtShowNum->text = "0";
  }, 0.2f, "Btn_Ok");
}

// ---------------------------------------------------------------------------------------------
void BtnProcess_4::Start() {
  // Stops at the shorter list, so spare labels keep their text.
  for (size_t i = 0; i < _txtShow.size() && i < _answer.size(); ++i)
    if (_txtShow[i]) _txtShow[i]->text = _answer[i];
}

void BtnProcess_4::Btn_Ok(int _idButton) {
  Anim();
  InvokeFn([this, _idButton] {
    // Compares label texts, not indexes, so two buttons with the same text are equally right. An
    // index out of range is a wrong answer.
    bool right = _idButton >= 0 && _idButton < (int)_answer.size() && _answer[_idButton] == _strAnswer;
    engine::Vector2 at = (_idButton >= 0 && _idButton < (int)_txtShow.size()) ? Pos(_txtShow[_idButton].get()) : engine::Vector2{};
    Verdict(right, at);
  }, 0.2f, "Btn_Ok");
}
