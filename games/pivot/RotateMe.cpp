/*
 * Decides when a level is won. Start collects the pieces and their identifiers, LateUpdate
 * compares poses and passes matches to Remove, and an emptied list starts the win sequence.
 * Mathematics levels go through MathProblems, which compares the answer directly. Both routes set
 * done, which stops further checks by this component.
 */
#include "games/pivot/RotateMe.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "games/pivot/Rotateit.h"
#include "games/pivot/TweenController.h"

namespace GamePivot {

bool RotateMe::SameRotation(const engine::Quaternion& a, const TargetRotation& t) {
  // The dot product of two unit quaternions is 1 for equal rotations, and this limit allows them
  // to differ by about 0.16 degrees. The sign counts: a quaternion and its negative turn alike but
  // give -1 here.
  return a.x * t.x + a.y * t.y + a.z * t.z + a.w * t.w > 0.999999f;
}

bool RotateMe::ReadingsAgree(const TargetRotation& t) {
  // The length test is needed because large components inflate the dot product. (0, 90, 0, 1)
  // scores about 64 against its own Euler turn and would pass, but its squared length is 8101. (0,
  // 0, 0, 1) passes both.
  return SameRotation(engine::Quaternion::Euler(t.x, t.y, t.z), t) &&
         std::abs(t.x * t.x + t.y * t.y + t.z * t.z + t.w * t.w - 1) < 1e-4f;
}

void RotateMe::Start() {
  _rotateme.clear();
  rotatelist.clear();
  for (auto* p : engine::FindObjectsOfType<RotateMe>()) {
    _rotateme.emplace_back(p);
    rotatelist.push_back(p->instObjArrayValue);
  }
  totalobjects = (int)_rotateme.size();
  _rotateit = engine::FindObjectOfType<Rotateit>();
  _playconnectsnd = engine::FindObjectOfType<PlayConnectSound>();
  if (!ReadingsAgree(_targetRotation))
    engine::Engine::Current().ReportContentError("RotateMe: " + gameObject()->name + " has a target rotation its turn can never match");
}

void RotateMe::Remove(int id) {
  // A piece resting at its target is reported again on later frames, so an identifier already gone
  // is simply not found. Nothing puts one back, so a piece that moves away later still counts.
  auto it = std::find(rotatelist.begin(), rotatelist.end(), id);
  if (it != rotatelist.end()) rotatelist.erase(it);
  counterList = (int)rotatelist.size();
  ListRemove();
  if (counterList != 0) return;
  Rotateit* r = _rotateit.get();
  if (r) r->rotate = true;
  if (auto* s = _playconnectsnd.get()) s->ConnectedSoundPlay();
  StartCoroutine(openWinPanel());
  done = true;
  if (r && r->findDifference && r->ClockTickingSound) r->ClockTickingSound->SetActive(false);
}

void RotateMe::LateUpdate() {
  Rotateit* r = _rotateit.get();
  if (!r || done) return;
  for (auto& ref : _rotateme) {
    RotateMe* p = ref.get();
    // done is tested again inside the loop because Remove may set it partway through.
    if (!p || done) continue;
    if (r->moving) {
      objectsrotation = p->transform()->rotation();
      objectsposition = p->transform()->position();
      if (SameRotation(objectsrotation, p->_targetRotation) && SamePosition(objectsposition, p->_targetLocation))
        Remove(p->instObjArrayValue);
    } else if ((r->instobj || r->findDifference) && r->savedPos() && SamePosition(p->_targetLocation, r->SavePosValues)) {
      Remove(p->instObjArrayValue);
    }
  }
}

void RotateMe::ListRemove() {
  // With 0, 1 and 2 listed, removing 2 makes helpPosID 1. An empty list keeps the last value.
  if (!rotatelist.empty()) helpPosID = rotatelist.back();
}

engine::Coroutine RotateMe::openWinPanel() {
  // The closing move starts after 1 second and the win follows at 2.2. The references are fetched
  // again after each wait, as their objects may have gone in between.
  co_await engine::WaitForSeconds(1);
  if (Rotateit* r = _rotateit.get())
    if (auto* t = r->_tweencontroller.get()) t->startmoving = true;
  co_await engine::WaitForSeconds(1.2);
  if (Rotateit* r = _rotateit.get()) r->Win();
}

void RotateMe::MathProblems() {
  Rotateit* r = _rotateit.get();
  if (!r || !r->mathematics || done) return;
  // A wrong answer leaves done unset. A right one wins at once, without the waits of openWinPanel.
  if (r->finalAnswer != r->CorrectAnswer) {
    r->Lose();
    return;
  }
  r->rotate = true;
  if (auto* s = _playconnectsnd.get()) s->ConnectedSoundPlay();
  if (r->ClockTickingSound) r->ClockTickingSound->SetActive(false);
  r->Win();
  done = true;
}

}  // namespace GamePivot
