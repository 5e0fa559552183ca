#pragma once
// Level scripts 68 to 79.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

// A shake lights the stars and wins half a second later.
class LevelScript_68 : public engine::Component {
 public:
  bool _checkDone = false;
  engine::Ref<engine::GameObject> _listStars;
  void Start() override;
  void Update() override;
  void Done();
  static void Reflect(engine::Reflector<LevelScript_68>& r) {
    r.Field("_listStars", &LevelScript_68::_listStars);
    r.Method("Done", &LevelScript_68::Done);
  }
};

// Hold the object a second and a tool appears; holding the tool splits the object in two.
class LevelScript_74 : public engine::Component {
 public:
  bool _checkDone = false;
  engine::Ref<engine::GameObject> _objectDone;
  engine::Ref<engine::GameObject> _buttonShow;
  engine::Ref<engine::GameObject> _objectCopy;
  float _time = 0;
  engine::Vector2 _tempPos;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_74>& r) {
    r.Field("_objectDone", &LevelScript_74::_objectDone);
    r.Field("_buttonShow", &LevelScript_74::_buttonShow);
  }
};

// A running light along a row of bulbs; stopping it on bulb 2, lit for only 0.1 s, wins.
class LevelScript_75 : public engine::Component {
 public:
  bool _checkDone = false;
  std::vector<engine::Ref<engine::GameObject>> _arrBulb;
  engine::Ref<engine::GameObject> _bulbDone;
  engine::Ref<engine::GameObject> _buttonStart;
  int _count = 0;
  float _time = 0;
  bool _start = false;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_75>& r) {
    r.Field("_arrBulb", &LevelScript_75::_arrBulb);
    r.Field("_bulbDone", &LevelScript_75::_bulbDone);
    r.Field("_buttonStart", &LevelScript_75::_buttonStart);
  }
};

// Held, the object turns to face the finger; released pointing left, it wins.
class LevelScript_78 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _objectDone;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_78>& r) { r.Field("_objectDone", &LevelScript_78::_objectDone); }
};

// Arrow objects move the script's own object; the win comes from the level's answer object.
class LevelScript_79 : public engine::Component {
 public:
  enum class Object_State { Left = 0, Right = 1, Up = 2, Down = 3, Idle = 4 };
  Object_State _State = Object_State::Idle;
  engine::Ref<engine::GameObject> _objectDone;  // the answer object the moves uncover
  void Start() override;
  void Update() override;
  void ButtonDown();
  static void Reflect(engine::Reflector<LevelScript_79>& r) {
    r.Field("_State", &LevelScript_79::_State);
    r.Field("_objectDone", &LevelScript_79::_objectDone);
    r.Method("ButtonDown", &LevelScript_79::ButtonDown);
  }
};

GB_ENUM(LevelScript_79::Object_State, {"Left", LevelScript_79::Object_State::Left}, {"Right", LevelScript_79::Object_State::Right},
        {"Up", LevelScript_79::Object_State::Up}, {"Down", LevelScript_79::Object_State::Down},
        {"Idle", LevelScript_79::Object_State::Idle})
