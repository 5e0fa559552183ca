#pragma once
// Level scripts 2 to 19: each is written for one puzzle, polls the controller every frame and
// ends its level through GameControllers::EffectCheck.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include "games/riddle/AnswerManagers.h"

// The right answer hides at a random one of the candidate spots (the children of _listobject).
class LevelScript_2 : public engine::Component {
 public:
  engine::Ref<engine::Transform> _listobject;
  engine::Ref<engine::GameObject> _objectRight;
  int rd = 0;
  void Start() override;
  static void Reflect(engine::Reflector<LevelScript_2>& r) {
    r.Field("_listobject", &LevelScript_2::_listobject);
    r.Field("_objectRight", &LevelScript_2::_objectRight);
  }
};

// Objects dropped onto each other merge into a bigger one; tapping the last one left wins.
class LevelScript_3 : public engine::Component {
 public:
  engine::Ref<engine::Transform> _listobject;
  engine::Ref<engine::GameObject> _currentObject;  // the object that grows after a merge
  bool _isup = false;                              // it is still growing
  float _valueScale = 1;                           // its target scale
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_3>& r) { r.Field("_listobject", &LevelScript_3::_listobject); }

 private:
  engine::Ref<engine::SpriteRenderer> raised_;  // the held object, drawn 5 orders higher
  bool Merge(engine::GameObject* picked);
};

// The square wins once it reaches past the edge of the play area (dragged or grown).
class LevelScript_5 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _square;
  float _sizeX = 0;
  float _sizeY = 0;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_5>& r) { r.Field("_square", &LevelScript_5::_square); }
};

// The owl wakes once the sun is set below the horizon.
class LevelScript_8 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _theSun;
  engine::Ref<engine::SpriteRenderer> _owl;
  engine::Sprite _spriteWake;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_8>& r) {
    r.Field("_theSun", &LevelScript_8::_theSun);
    r.Field("_owl", &LevelScript_8::_owl);
    r.Field("_spriteWake", &LevelScript_8::_spriteWake);
  }
};

// One hen (chosen at random) hides the chick: rubbing her hard sends it out.
class LevelScript_11 : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _chickens;
  engine::Ref<engine::GameObject> _chick;
  int _idRight = 0;
  engine::Vector2 _tempPos;  // where the chick runs to
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_11>& r) {
    r.Field("_chickens", &LevelScript_11::_chickens);
    r.Field("_chick", &LevelScript_11::_chick);
  }
};

// The question text itself is the answer to a press.
class LevelScript_14 : public engine::Component {
 public:
  bool _checkComplete = false;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_14>&) {}
};

// Dropped on the target, the object jumps on to a point up and left of it and wins there.
class LevelScript_16 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _target;
  engine::Ref<engine::GameObject> _objectRight;
  engine::Vector2 _tempPos;
  engine::Ref<AnswerManagers> answerManagers;
  bool _checkDone = false;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_16>& r) {
    r.Field("_target", &LevelScript_16::_target);
    r.Field("_objectRight", &LevelScript_16::_objectRight);
    r.Field("answerManagers", &LevelScript_16::answerManagers);
  }
};

// Dropped near the target, the object settles onto it and wins.
class LevelScript_17 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _target;
  engine::Ref<engine::GameObject> _objectRight;
  bool _isDone = false;
  float _maxDistance = 0.5f;
  engine::Ref<AnswerManagers> _answerManagers;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_17>& r) {
    r.Field("_target", &LevelScript_17::_target);
    r.Field("_objectRight", &LevelScript_17::_objectRight);
    r.Field("_maxDistance", &LevelScript_17::_maxDistance);
    r.Field("_answerManagers", &LevelScript_17::_answerManagers);
  }
};

// A race of three: the button starts it and then pushes the bunny; fingers can hold the others.
class LevelScript_19 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _Monkey;
  engine::Ref<engine::GameObject> _Pony;
  engine::Ref<engine::GameObject> _Bunny;
  engine::Ref<engine::Text> _txtShowButton;
  std::vector<engine::Vector2> _tempPos;
  bool _isStarted = false;
  bool _canMoveMonkey = true;
  bool _canMovePony = true;
  bool _canClick = true;
  int idMonkey = -1;
  int idPony = -1;

  void Start() override;
  void Update() override;
  void Init();
  void ClickButton();

  static void Reflect(engine::Reflector<LevelScript_19>& r) {
    r.Field("_Monkey", &LevelScript_19::_Monkey);
    r.Field("_Pony", &LevelScript_19::_Pony);
    r.Field("_Bunny", &LevelScript_19::_Bunny);
    r.Field("_txtShowButton", &LevelScript_19::_txtShowButton);
    r.Method("Init", &LevelScript_19::Init);
    r.Method("ClickButton", &LevelScript_19::ClickButton);
  }

 private:
  void Hold(engine::GameObject* runner, int& id, bool& canMove);
};
