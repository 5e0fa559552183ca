#pragma once
// Counting and finding puzzles and the answer shuffler: RandomAnswers places a level's answer
// objects at random and reshuffles them after every wrong verdict; CountNumber asks for taps in a
// given order, or a given number of taps per object and a confirm; FindObjects is a hidden-object
// search.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

class RandomAnswers : public engine::Component {
 public:
  engine::Ref<engine::Transform> _listAnswer;
  std::vector<engine::Vector2> _arrPos;
  std::vector<int> _tempRd;
  int d = 0;

  void Start() override;
  void Update() override;
  // Records the children's positions and deals them out again at random.
  void InIt();
  void RandomPos();
  void RandomNum();

  static void Reflect(engine::Reflector<RandomAnswers>& r) {
    r.Field("_listAnswer", &RandomAnswers::_listAnswer);
    r.Method("InIt", &RandomAnswers::InIt);
    r.Method("RandomPos", &RandomAnswers::RandomPos);
  }
};

class CountNumber : public RandomAnswers {
 public:
  bool _isClickInTheOrder = false;
  std::vector<engine::Ref<engine::GameObject>> _arrObjectDone;
  int _maxCount = 6;
  std::vector<int> _arrValueObjectDone;
  engine::Ref<engine::GameObject> Btn_Ok;
  int _count = 0;
  bool _checkDone = true;
  std::vector<int> _arrTemp;

  void Start() override;
  void Update() override;
  void RestartLevel();
  void ClickOk();

  static void Reflect(engine::Reflector<CountNumber>& r) {
    r.Base<RandomAnswers>();
    r.Field("_isClickInTheOrder", &CountNumber::_isClickInTheOrder);
    r.Field("_arrObjectDone", &CountNumber::_arrObjectDone);
    r.Field("_maxCount", &CountNumber::_maxCount);
    r.Field("_arrValueObjectDone", &CountNumber::_arrValueObjectDone);
    r.Field("Btn_Ok", &CountNumber::Btn_Ok);
    r.Method("RestartLevel", &CountNumber::RestartLevel);
    r.Method("ClickOk", &CountNumber::ClickOk);
  }

 private:
  bool copied_ = false;
  void ShowLabel(int index, engine::GameObject* at);
};

class FindObjects : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _arrObject;
  int _numObject = 0;
  std::vector<engine::Ref<engine::GameObject>> _arrObjectShowTop;

  void Start() override;
  void Update() override;
  void CheckChooseDone();

  static void Reflect(engine::Reflector<FindObjects>& r) {
    r.Field("_arrObject", &FindObjects::_arrObject);
    r.Field("_arrObjectShowTop", &FindObjects::_arrObjectShowTop);
    r.Method("CheckChooseDone", &FindObjects::CheckChooseDone);
  }
};
