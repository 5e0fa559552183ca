#pragma once
// The behaviour of a level's answer object: while it is the controller's picked object it
// follows the pointer, can be resized, asks for a verdict when tapped, snaps back to its start
// or glides onto a target after a release. It runs after the controller and the level scripts.
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

class AnswerManagers : public engine::Component {
 public:
  static constexpr int kExecutionOrder = 100;

  bool _canDrag = false;
  bool _isRight = false;
  bool _canScale = false;
  bool _canCheck = false;
  bool _limitDrag = true;
  bool _isSavePos = false;
  float _minScale = 1;
  float _maxScale = 3;
  engine::Vector2 _tempPos;
  bool _isDragToTarget = false;
  engine::Vector2 _posTarget;
  bool _isTouchUp = false;

  int executionOrder() const override { return kExecutionOrder; }
  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<AnswerManagers>& r) {
    r.Field("_canDrag", &AnswerManagers::_canDrag);
    r.Field("_isRight", &AnswerManagers::_isRight);
    r.Field("_canScale", &AnswerManagers::_canScale);
    r.Field("_canCheck", &AnswerManagers::_canCheck);
    r.Field("_limitDrag", &AnswerManagers::_limitDrag);
    r.Field("_isSavePos", &AnswerManagers::_isSavePos);
    r.Field("_minScale", &AnswerManagers::_minScale);
    r.Field("_maxScale", &AnswerManagers::_maxScale);
    r.Field("_tempPos", &AnswerManagers::_tempPos);
    r.Field("_isDragToTarget", &AnswerManagers::_isDragToTarget);
    r.Field("_posTarget", &AnswerManagers::_posTarget);
  }
};

// Removes its own object `time` seconds after it starts (the touch, right and wrong effects).
class AutoDestroy : public engine::Component {
 public:
  float time = 1;
  void Start() override;
  static void Reflect(engine::Reflector<AutoDestroy>& r) { r.Field("time", &AutoDestroy::time); }
};
