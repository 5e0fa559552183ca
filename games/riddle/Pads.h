#pragma once
// The answer pads a level carries on its own canvas: a number stepped up and down, a typed word,
// a digit pad and a choice of labelled buttons. Each button handler first plays the pressed
// button's "Scale" animation, then acts after a short delay.
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// A number stepped up and down from 0, then confirmed.
class BtnProcess_1 : public engine::Component {
 public:
  int _numAnswer = 0;
  engine::Ref<engine::Text> _txtShowNum;
  int _num = 0;

  void Btn_NextAndPrev(int num);
  void Btn_Clear();
  void Btn_Ok();

  static void Reflect(engine::Reflector<BtnProcess_1>& r) {
    r.Field("_numAnswer", &BtnProcess_1::_numAnswer);
    r.Field("_txtShowNum", &BtnProcess_1::_txtShowNum);
    r.Method("Btn_NextAndPrev", &BtnProcess_1::Btn_NextAndPrev);
    r.Method("Btn_Clear", &BtnProcess_1::Btn_Clear);
    r.Method("Btn_Ok", &BtnProcess_1::Btn_Ok);
  }

 private:
  void Show();
};

// A typed answer: right as stored or in lower case.
class BtnProcess_2 : public engine::Component {
 public:
  std::string _strAnswer;
  engine::Ref<engine::InputField> _editText;
  std::string _strTextInput;
  float _timeShowEffectCheck = 0.2f;

  void Btn_Ok();
  // The verdict for a typed text.
  bool IsRight(const std::string& typed) const;

  static void Reflect(engine::Reflector<BtnProcess_2>& r) {
    r.Field("_strAnswer", &BtnProcess_2::_strAnswer);
    r.Field("_editText", &BtnProcess_2::_editText);
    r.Field("_timeShowEffectCheck", &BtnProcess_2::_timeShowEffectCheck);
    r.Method("Btn_Ok", &BtnProcess_2::Btn_Ok);
  }
};

// A digit pad: each digit button is named after its digit; OK compares the number typed.
class BtnProcess_3 : public engine::Component {
 public:
  int _numAnswer = 0;
  engine::Ref<engine::Text> _txtShowNum;
  int _num = 0;
  engine::Ref<engine::GameObject> _question;  // hidden on a right answer (optional)
  engine::Ref<engine::GameObject> _answer;    // shown on a right answer (optional)

  void Btn_Number();
  void Btn_Clear();
  void Btn_Ok();
  // The display after typing `digit` (a button's name) on `display`; unchanged when the name is
  // not a number or the value would leave the 32-bit range.
  static std::string Append(const std::string& display, const std::string& digit);

  static void Reflect(engine::Reflector<BtnProcess_3>& r) {
    r.Field("_numAnswer", &BtnProcess_3::_numAnswer);
    r.Field("_txtShowNum", &BtnProcess_3::_txtShowNum);
    r.Field("_question", &BtnProcess_3::_question);
    r.Field("_answer", &BtnProcess_3::_answer);
    r.Method("Btn_Number", &BtnProcess_3::Btn_Number);
    r.Method("Btn_Clear", &BtnProcess_3::Btn_Clear);
    r.Method("Btn_Ok", &BtnProcess_3::Btn_Ok);
  }
};

// A choice of labelled buttons; the button's argument is its index.
class BtnProcess_4 : public engine::Component {
 public:
  std::string _strAnswer;
  std::vector<std::string> _answer;
  std::vector<engine::Ref<engine::Text>> _txtShow;

  void Start() override;
  void Btn_Ok(int _idButton);

  static void Reflect(engine::Reflector<BtnProcess_4>& r) {
    r.Field("_strAnswer", &BtnProcess_4::_strAnswer);
    r.Field("_answer", &BtnProcess_4::_answer);
    r.Field("_txtShow", &BtnProcess_4::_txtShow);
    r.Method("Btn_Ok", &BtnProcess_4::Btn_Ok);
  }
};
