#pragma once
// Level scripts 42 to 59.
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include "games/riddle/AnswerManagers.h"

// Rub the object: it wins.
class LevelScript_42 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _objectDone;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_42>& r) { r.Field("_objectDone", &LevelScript_42::_objectDone); }
};

// Drawing the blind aside arms what it hid.
class LevelScript_44 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _objectDone;
  engine::Ref<engine::GameObject> _objectBlind;
  engine::Ref<AnswerManagers> _answerManagers;
  engine::Vector2 _tempPos;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_44>& r) {
    r.Field("_objectDone", &LevelScript_44::_objectDone);
    r.Field("_objectBlind", &LevelScript_44::_objectBlind);
    r.Field("_answerManagers", &LevelScript_44::_answerManagers);
  }
};

// Turning the phone to landscape-left wins.
class LevelScript_49 : public engine::Component {
 public:
  bool _checkDone = false;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_49>&) {}
};

// Rubbing fades the object a step every half second; nearly gone, it wins.
class LevelScript_52 : public engine::Component {
 public:
  bool _checkDone = false;
  engine::Ref<engine::GameObject> _objectCanCleanUp;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  float _valueA = 1;
  float _timeCount = 0.5f;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_52>& r) { r.Field("_objectCanCleanUp", &LevelScript_52::_objectCanCleanUp); }
};

// Tap the yellow image its number of times, then the blue one its number, never while it is yellow.
class LevelScript_53 : public engine::Component {
 public:
  bool _checkDone = false;
  engine::Ref<engine::GameObject> _image_One;
  engine::Ref<engine::GameObject> _image_Two;
  int _numOne = 3;
  int _numTwo = 5;
  int _count_1 = 0;
  int _count_2 = 0;
  engine::Ref<engine::Text> _txt_2;
  int tempNumOne = 0;
  int tempNumTwo = 0;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_One;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_Two;
  void Start() override;
  void Update() override;
  void SetColorImage();
  void DestroyLabel();
  static void Reflect(engine::Reflector<LevelScript_53>& r) {
    r.Field("_image_One", &LevelScript_53::_image_One);
    r.Field("_image_Two", &LevelScript_53::_image_Two);
    r.Field("_numOne", &LevelScript_53::_numOne);
    r.Field("_numTwo", &LevelScript_53::_numTwo);
    r.Method("SetColorImage", &LevelScript_53::SetColorImage);
    r.Method("DestroyLabel", &LevelScript_53::DestroyLabel);
  }

 private:
  void Reset();
  engine::Text* Label(int index);
  bool yellowTwo_ = false;
};

// Rub one object for a second and another appears; pick that one.
class LevelScript_54 : public engine::Component {
 public:
  bool _checkDone = false;
  engine::Ref<engine::GameObject> _objectCanDrag;
  engine::Ref<engine::GameObject> _objectDone;
  float _timeCount = 1;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_54>& r) {
    r.Field("_objectCanDrag", &LevelScript_54::_objectCanDrag);
    r.Field("_objectDone", &LevelScript_54::_objectDone);
  }
};

// In landscape-left what is held stays and what it holds slides out to the target; let go, and
// the holder itself slides there.
class LevelScript_57 : public engine::Component {
 public:
  bool _checkDone = false;
  engine::Ref<engine::GameObject> _objectCanDrag;
  engine::Ref<engine::GameObject> _objectDone;
  engine::Vector2 _posTarget{-2, 0};
  void Start() override;
  void Update() override;
  void Ok();
  static void Reflect(engine::Reflector<LevelScript_57>& r) {
    r.Field("_objectCanDrag", &LevelScript_57::_objectCanDrag);
    r.Field("_objectDone", &LevelScript_57::_objectDone);
    r.Field("_posTarget", &LevelScript_57::_posTarget);
    r.Method("Ok", &LevelScript_57::Ok);
  }
};

// Held long enough, the object turns red and wins.
class LevelScript_58 : public engine::Component {
 public:
  bool _checkDone = false;
  engine::Ref<engine::GameObject> _objectDone;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  float _value = 1;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_58>& r) {
    r.Field("_objectDone", &LevelScript_58::_objectDone);
    r.Field("_spriteRenderer", &LevelScript_58::_spriteRenderer);
  }
};

// Four presses within a second win.
class LevelScript_59 : public engine::Component {
 public:
  bool _checkDone = false;
  engine::Ref<engine::GameObject> _objectDone;
  float _time = 0;
  int _count = 0;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_59>& r) { r.Field("_objectDone", &LevelScript_59::_objectDone); }
};
