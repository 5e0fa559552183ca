#pragma once
// The end-of-level animation: set `startmoving` and it plays once, by `_tweenType`: a move one way
// or there and back, a move then a colour fade (and a pop of scale), or a pop of scale on each of
// the first children.
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GamePivot {

enum class TweenType : int {
  MovementOneWay = 0,
  MovementTwoWay = 1,
  MovementTwoWayWithSequence = 2,
  MovementOneWayColorChange = 3,
  MovementOneWayColorChangeAndScale = 4,
  MovementOneWayChangeScale = 5,
};

class TweenController : public engine::Component {
 public:
  engine::Vector3 _targetLocation;  // zero: the object's position when the animation starts
  float _moveDuration = 1;
  engine::Ease _moveEase = engine::Ease::Linear;
  engine::Color _targetColor;
  float _scaleMultiplier = 3;
  float _colorChangeDuration = 1;
  TweenType _tweenType = TweenType::MovementOneWay;
  bool startmoving = false;
  std::vector<engine::Ref<engine::GameObject>> childrens;

  void Update() override;
  void Moving();

  static void Reflect(engine::Reflector<TweenController>& r) {
    r.Field("_targetLocation", &TweenController::_targetLocation);
    r.Field("_moveDuration", &TweenController::_moveDuration);
    r.Field("_moveEase", &TweenController::_moveEase);
    r.Field("_targetColor", &TweenController::_targetColor);
    r.Field("_scaleMultiplier", &TweenController::_scaleMultiplier);
    r.Field("_colorChangeDuration", &TweenController::_colorChangeDuration);
    r.Field("_tweenType", &TweenController::_tweenType);
    r.Field("childrens", &TweenController::childrens);
    r.Method("Moving", &TweenController::Moving);
  }

 private:
  engine::Coroutine MoveWithBothWays(engine::Vector3 back);
};

}  // namespace GamePivot

GB_ENUM(GamePivot::TweenType, {"MovementOneWay", GamePivot::TweenType::MovementOneWay},
        {"MovementTwoWay", GamePivot::TweenType::MovementTwoWay},
        {"MovementTwoWayWithSequence", GamePivot::TweenType::MovementTwoWayWithSequence},
        {"MovementOneWayColorChange", GamePivot::TweenType::MovementOneWayColorChange},
        {"MovementOneWayColorChangeAndScale", GamePivot::TweenType::MovementOneWayColorChangeAndScale},
        {"MovementOneWayChangeScale", GamePivot::TweenType::MovementOneWayChangeScale})
