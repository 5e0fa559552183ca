#pragma once
// Level scripts 23 to 39.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "games/riddle/Puzzles.h"

#include "games/riddle/AnswerManagers.h"
#include "games/riddle/Pads.h"

// Three coins into the piggy bank's slot; then the piggy can be tapped.
class LevelScript_23 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _piggy;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  float _sizeY = 0;
  engine::Ref<engine::GameObject> _objectSelected;
  int _countCoin = 0;
  engine::Sprite _piggyBroken;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_23>& r) {
    r.Field("_piggy", &LevelScript_23::_piggy);
    r.Field("_spriteRenderer", &LevelScript_23::_spriteRenderer);
    r.Field("_piggyBroken", &LevelScript_23::_piggyBroken);
  }
};

// Dropped on the target, the object settles there, unless another answer is in the way.
class LevelScript_24 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _target;
  engine::Ref<engine::GameObject> _objectRight;
  bool _isDone = false;
  float _maxDistance = 0.5f;
  std::vector<engine::Ref<engine::GameObject>> _listAnswer;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_24>& r) {
    r.Field("_target", &LevelScript_24::_target);
    r.Field("_objectRight", &LevelScript_24::_objectRight);
    r.Field("_maxDistance", &LevelScript_24::_maxDistance);
    r.Field("_listAnswer", &LevelScript_24::_listAnswer);
  }
};

// The picture shows its answer once the typed text is right.
class LevelScript_25 : public engine::Component {
 public:
  engine::Sprite _spriteDone;
  engine::Ref<engine::SpriteRenderer> _Question;
  engine::Ref<BtnProcess_2> GroupButton;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_25>& r) {
    r.Field("_spriteDone", &LevelScript_25::_spriteDone);
    r.Field("_Question", &LevelScript_25::_Question);
    r.Field("GroupButton", &LevelScript_25::GroupButton);
  }
};

// The question text dragged below the butterfly arms the butterfly.
class LevelScript_28 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _butterfly;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_28>& r) { r.Field("_butterfly", &LevelScript_28::_butterfly); }
};

// A shake of the phone held upright wins.
class LevelScript_31 : public engine::Component {
 public:
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_31>&) {}
};

// Sun, clouds, ice and car: uncover the sun, let the ice melt, then send the car.
class LevelScript_33 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _theSun;
  std::vector<engine::Ref<engine::GameObject>> _arrCloud;
  engine::Ref<engine::GameObject> _ice;
  engine::Ref<engine::GameObject> _Car;
  bool _checkDone = false;
  bool _canMove = false;
  engine::Vector2 _tempPosCar;
  std::vector<engine::Vector2> _arrPosCloud;
  float _alpha = 1;
  engine::Ref<engine::SpriteRenderer> _iceSpriteRenderer;
  void Start() override;
  void Update() override;
  void InitLevel();
  static void Reflect(engine::Reflector<LevelScript_33>& r) {
    r.Field("_theSun", &LevelScript_33::_theSun);
    r.Field("_arrCloud", &LevelScript_33::_arrCloud);
    r.Field("_ice", &LevelScript_33::_ice);
    r.Field("_Car", &LevelScript_33::_Car);
    r.Method("InitLevel", &LevelScript_33::InitLevel);
  }
};

// The boat grown to its largest wins.
class LevelScript_35 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _Boat;
  engine::Ref<AnswerManagers> answerManagers;
  bool _checkDone = false;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_35>& r) {
    r.Field("_Boat", &LevelScript_35::_Boat);
    r.Field("answerManagers", &LevelScript_35::answerManagers);
  }
};

// The box swallows whatever is dropped on it, the question text included; all of it wins.
class LevelScript_37 : public RandomAnswers {
 public:
  engine::Ref<engine::GameObject> _theBox;
  engine::Ref<engine::GameObject> _objectSelected;
  int _count = 0;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_37>& r) {
    r.Base<RandomAnswers>();
    r.Field("_theBox", &LevelScript_37::_theBox);
  }
};

// The key shows with the phone upside down; brought near the lock it slides in.
class LevelScript_39 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _key;
  bool _checkShowKey = false;
  bool _checkdone = false;
  engine::Vector2 _tempPos;
  engine::Ref<engine::GameObject> _lock;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<LevelScript_39>& r) {
    r.Field("_key", &LevelScript_39::_key);
    r.Field("_lock", &LevelScript_39::_lock);
  }
};
