/*
 * Plays one tween or sequence on its object, chosen by _tweenType. Update turns the startmoving
 * flag into a single call of Moving, which can also be called directly. Sequences chain their
 * steps end to end, while the plain two-way move relies on a coroutine that waits out the first
 * leg.
 */
#include "games/pivot/TweenController.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace GamePivot {

void TweenController::Update() {
  if (!startmoving) return;
  startmoving = false;
  Moving();
}

void TweenController::Moving() {
  engine::Transform* t = transform();
  // The resolved target is stored, so a later run goes to this first position even if the object
  // has moved since.
  if (_targetLocation == engine::Vector3::zero()) _targetLocation = t->position();
  // Lambdas, so that a tween is created in the case that asks for it and not in the others.
  auto move = [&] { return engine::DOMove(t, _targetLocation, _moveDuration).SetEase(_moveEase); };
  auto fade = [&] { return engine::DOColor(GetComponent<engine::MeshRenderer>(), _targetColor, _colorChangeDuration).SetEase(_moveEase); };
  switch (_tweenType) {
    case TweenType::MovementOneWay:
      move();
      break;
    case TweenType::MovementTwoWay: {
      engine::Vector3 back = t->position();
      move();
      StartCoroutine(MoveWithBothWays(back));
      break;
    }
    case TweenType::MovementTwoWayWithSequence: {
      engine::Vector3 back = t->position();
      engine::Tweens::Sequence().Append(move()).Append(engine::DOMove(t, back, _moveDuration).SetEase(_moveEase)).SetLink(this);
      break;
    }
    case TweenType::MovementOneWayColorChange:
      engine::Tweens::Sequence().Append(move()).Append(fade()).SetLink(this);
      break;
    case TweenType::MovementOneWayColorChangeAndScale:
      engine::Tweens::Sequence()
          .Append(move())
          .Append(engine::DOScale(t, _scaleMultiplier, _moveDuration / 2).SetEase(_moveEase))
          .Append(fade())
          .SetLink(this);
      break;
    case TweenType::MovementOneWayChangeScale:
      // childrens gives just the number of children to animate; the transforms come from the
      // hierarchy, and the smaller count is the limit.
      for (int i = 0; i < (int)childrens.size() && i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        engine::Tweens::Sequence()
            .Append(engine::DOScale(c, _scaleMultiplier, _moveDuration / 2).SetEase(_moveEase))
            .Append(engine::DOScale(c, t->localScale, _moveDuration / 2).SetEase(_moveEase))
            .SetLink(this);
      }
      break;
  }
}

engine::Coroutine TweenController::MoveWithBothWays(engine::Vector3 back) {
  co_await engine::WaitForSeconds(_moveDuration);
  engine::DOMove(transform(), back, _moveDuration).SetEase(_moveEase);
}

}  // namespace GamePivot
