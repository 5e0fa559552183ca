#include "games/knot/moveup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/core/Time.h"
#include "games/knot/KnotAds.h"
#include "games/knot/check.h"
#include "games/knot/decider.h"
#include "games/knot/selecter.h"
#include "games/knot/ui.h"

namespace GameKnot {

using engine::Vector3;

float moveup::SlideFor(float pixels) {
  const float axis = pixels * 0.1f;  // the pointer's horizontal axis: a tenth of its pixels
  return std::clamp(axis * 5 * 0.017453292f, -0.5f, 0.5f);
}

// Moves the plug towards `target` by at most `step`; true once it is there. Arrival is judged on
// the position computed here, not read back through the parents' transforms (which rounds).
bool moveup::MoveTo(Vector3 target, float step) {
  Vector3 p = Vector3::MoveTowards(transform()->position(), target, step);
  bool there = (p - target).sqrMagnitude() < 1e-8f;
  transform()->SetPosition(there ? target : p);
  return there;
}

void moveup::Start() {
  upvalue = transform()->position() + Vector3(0, kLift, 0);
  StartPan = engine::GameObject::Find("Canvas/TITTLE");
  decider = FindDecider();
  if (auto* cam = engine::GameObject::Find("Main Camera")) selecter = cam->GetComponent<GameKnot::selecter>();
  if (!selecter) engine::Debug::LogWarning("moveup: no picker on \"Main Camera\"");
  if (!aS && ui::Instance) aS = ui::Instance->sounds;
  lastPointerX_ = engine::Input::mousePosition().x;
}

void moveup::OnMouseDown() {
  if (aS) aS->Play();
}

bool moveup::ProbeDown(engine::RaycastHit& hit) const {
  return engine::Physics::Raycast(transform()->position(), Vector3::down(), hit, 10);
}

void moveup::Update() {
  engine::Transform* t = transform();
  const float step = speed * engine::Time::deltaTime();
  float pointerX = engine::Input::mousePosition().x;
  if (engine::Input::GetMouseButtonDown(0)) lastPointerX_ = pointerX;
  float movedPixels = pointerX - lastPointerX_;
  lastPointerX_ = pointerX;

  // 1. Held: the first touch of the level hides the title; a dragged plug follows the pointer.
  if (engine::Input::GetMouseButton(0) && !upp) {
    if (StartPan && StartPan->activeSelf()) {
      RequestNativeInterstitialAd2();
      StartPan->SetActive(false);
    }
    if (dragon) {
      ProbeDown(down);
      Vector3 p = t->position();
      float x = std::clamp(p.x + SlideFor(movedPixels), -kRowHalfWidth, kRowHalfWidth);
      if (x != p.x) {
        p.x = x;
        t->SetPosition(p);
      }
      // Moved sideways (read back through the parents' transforms, so within a rounding).
      if (std::fabs(p.x - presentpos.x) > 1e-4f) {
        swiped = true;
        if (!down) droppos = presentpos;
        else if (down.collider->gameObject()->CompareTag("drop")) droppos = down.collider->transform()->position();
      }
    }
  }
  // 2. Released: a plug moved sideways goes to the socket it was over.
  if (engine::Input::GetMouseButtonUp(0)) {
    dragon = false;
    if (swiped) dropdown(droppos);
  }
  // 3. Sliding to the socket; a socket holding a plug sends it back where it was lifted.
  if (keepmoveing && xmov) {
    if (MoveTo(xmove, step)) {
      engine::RaycastHit below;
      if (ProbeDown(below) && below.collider->gameObject()->CompareTag("pin")) {
        if (ui::Instance) ui::Instance->PlayFail();
        dropdown(presentpos);
      } else {
        downvalue = xmove - Vector3(0, kLift, 0);
        downn = true;
        reseting();
      }
    }
  }
  // 4. Lowering into the socket.
  if (downn) {
    if (MoveTo(downvalue, step)) {
      downn = false;
      Vector3 seated = downvalue;
      downvalue = Vector3::zero();
      xmove = Vector3::zero();
      upvalue = seated + Vector3(0, kLift, 0);
      if (decider) decider->dropeed();
      if (ui::Instance && ui::Instance->plugInSound) ui::Instance->plugInSound->Play();
    }
  }
  // 5. Rising.
  if (upp) {
    if (MoveTo(upvalue, step)) up = upp = false;
  }
}

void moveup::movetop() {
  if (!up) return;
  presentpos = transform()->position();
  dragon = true;
  upp = true;
  if (decider) decider->lefteed();
}

void moveup::dropdown(Vector3 next) {
  if (selecter) selecter->resetting();
  Vector3 p = transform()->position();
  xmove = {next.x, p.y, p.z};
  keepmoveing = xmov = true;
  dragon = false;
}

void moveup::reseting() {
  swiped = upmoveing = keepmoveing = dragon = false;
  up = xmov = true;
  presentpos = droppos = Vector3::zero();
}

}  // namespace GameKnot
