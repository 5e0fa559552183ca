/*
 * Moves, scales and submits an answer object while GameControllers holds it as the current object.
 * A press drags or scales it each frame; the release asks for a verdict, then restores the saved
 * start or begins the glide.
 */
#include "games/riddle/AnswerManagers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "games/riddle/GameControllers.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void AnswerManagers::Start() {
  if (_isSavePos) {
    Vector3 p = transform()->position();
    _tempPos = {p.x, p.y};
  }
}

void AnswerManagers::Update() {
  GameControllers* gc = GameControllers::Instance.get();
  if (!gc || gc->_checkComplete || gc->_checkDone) return;
  engine::GameObject* picked = gc->_curentObject.get();
  // Matching is by name, so objects that share a name all answer to one pick.
  if (!picked || picked->name != gameObject()->name) return;

  if (Input::GetMouseButton(0)) {
    _isTouchUp = false;
    if (_canDrag && !gc->_stopDrag) {
      gc->DragObject(this);
      if (_limitDrag) {
        Vector3 p = transform()->position();
        p.x = std::clamp(p.x, -2.5f, 2.5f);
        p.y = std::clamp(p.y, -5.f, 4.f);
        transform()->SetPosition(p);
      }
    }
    if (_canScale) gc->ScaleControl(this, _minScale, _maxScale);
  }

  if (Input::GetMouseButtonUp(0)) {
    _isTouchUp = true;
    Vector3 p = transform()->position();
    // Comes before the snap back, so the spot where the object was let go is the one judged.
    if (Input::touchCount() <= 1 && _canCheck) gc->TouchUp(_isRight, Vector2(p.x, p.y));
    if (_isSavePos) {
      gc->EffectCheck(false, Vector2(p.x, p.y), true);
      transform()->SetPosition(Vector3(_tempPos.x, _tempPos.y, p.z));
    }
  }

  if (_isTouchUp && _isDragToTarget) {
    Vector3 p = transform()->position();
    Vector2 here{p.x, p.y};
    if (Vector2::Distance(here, _posTarget) < 2) {
      // Covers a tenth of the remaining gap per frame: 1 becomes 0.9, then 0.81.
      Vector2 next = here + (_posTarget - here) * 0.1f;
      transform()->SetPosition(Vector3(next.x, next.y, p.z));
    }
  }
}

void AutoDestroy::Start() { engine::Object::Destroy(gameObject(), time); }
