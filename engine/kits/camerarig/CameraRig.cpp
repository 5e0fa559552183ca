/*
 * Enabled virtual cameras register in a shared list, and the brain picks a winner from it each
 * LateUpdate, by priority and then by activation stamp. The brain advances that winner alone, so a
 * virtual camera that is not chosen keeps its last pose until it wins or is enabled again. The
 * winner's pose and field of view go to the brain's own object, mixed with a remembered starting
 * pose while a blend runs. Target groups supply a centre and radius when they are followed or
 * looked at.
 */
#include "engine/kits/camerarig/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Live virtual cameras of the current engine, in the order they went live.
std::vector<Ref<VirtualCamera>>& Live() {
  static std::vector<Ref<VirtualCamera>> v;
  return v;
}
long long g_stamp = 0;
const bool kReset = (Engine::AddResetHook([] {
                       Live().clear();
                       g_stamp = 0;
                     }),
                     true);

float Smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

void CameraTargetGroup::AddMember(Transform* t, float weight, float radius) {
  // A transform already in the group keeps its present weight and radius.
  if (!t || FindMember(t) >= 0) return;
  m_Targets.push_back({Ref<Transform>(t), weight, radius});
}

void CameraTargetGroup::RemoveMember(Transform* t) {
  int i = FindMember(t);
  if (i >= 0) m_Targets.erase(m_Targets.begin() + i);
}

int CameraTargetGroup::FindMember(Transform* t) const {
  for (size_t i = 0; i < m_Targets.size(); ++i)
    if (m_Targets[i].target.get() == t) return (int)i;
  return -1;
}

bool CameraTargetGroup::IsEmpty() const {
  for (auto& m : m_Targets)
    if (m.target && m.weight > 0) return false;
  return true;
}

Vector3 CameraTargetGroup::Center() const {
  Vector3 sum;
  float w = 0;
  for (auto& m : m_Targets) {
    if (!m.target || m.weight <= 0) continue;
    sum += m.target->position() * m.weight;
    w += m.weight;
  }
  // With weight 1 at x = 0 and weight 3 at x = 4, the sum is 12 and the centre lies at x = 3.
  return w > 0 ? sum / w : transform()->position();
}

float CameraTargetGroup::Radius() const {
  Vector3 c = Center();
  float r = 0;
  for (auto& m : m_Targets)
    if (m.target && m.weight > 0) r = std::max(r, Vector3::Distance(c, m.target->position()) + m.radius);
  return r;
}

void CameraTargetGroup::LateUpdate() {
  if (!IsEmpty()) transform()->SetPosition(Center());
}

void VirtualCamera::OnEnable() {
  stamp_ = ++g_stamp;
  Live().emplace_back(this);
  // Clearing this makes Snap take the wanted position outright, so a camera enabled again does not
  // glide in from its old pose.
  hasState_ = false;
  Snap();
}

void VirtualCamera::OnDisable() {
  auto& v = Live();
  // References whose camera has gone are dropped in the same pass.
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Ref<VirtualCamera>& c) { return !c || c.get() == this; }), v.end());
}

std::vector<VirtualCamera*> VirtualCamera::All() {
  std::vector<VirtualCamera*> out;
  for (auto& c : Live())
    if (c && c->isActiveAndEnabled()) out.push_back(c.get());
  return out;
}

namespace {
// A followed group is framed from further away the wider it is.
Vector3 TargetPoint(Transform* t, float* widen) {
  if (auto* g = t->gameObject()->GetComponent<CameraTargetGroup>()) {
    // A radius up to 3 leaves the offset as it is; a radius of 6 doubles it, turning (0, 3, -6)
    // into (0, 6, -12).
    if (widen) *widen = std::max(1.f, g->Radius() / 3.f);
    // The centre is worked out afresh, so the result does not depend on whether the group's own
    // LateUpdate has run yet.
    return g->Center();
  }
  if (widen) *widen = 1;
  return t->position();
}
}  // namespace

void VirtualCamera::UpdateState(float dt) {
  Vector3 want = transform()->position();
  if (follow) {
    float widen = 1;
    want = TargetPoint(follow.get(), &widen) + followOffset * widen;
  }
  // The exponential step closes about 95 % of the gap to a still target in `damping` seconds,
  // whatever the frame rate.
  if (!hasState_ || damping <= 0 || dt <= 0) pos_ = want;
  else pos_ = Vector3::Lerp(pos_, want, 1 - std::exp(-dt * 3 / damping));
  if (lookAt) {
    // Aiming starts from the damped position, so pos_ must be settled first; a target almost on
    // top of the camera gives no direction and leaves the rotation alone.
    Vector3 d = TargetPoint(lookAt.get(), nullptr) - pos_;
    rot_ = d.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(d, Vector3::up()) : transform()->rotation();
  } else {
    rot_ = transform()->rotation();
  }
  hasState_ = true;
  transform()->SetPosition(pos_);
  transform()->SetRotation(rot_);
}

void CameraBrain::LateUpdate() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : VirtualCamera::All())
    if (!best || c->priority > best->priority || (c->priority == best->priority && c->activationStamp() > best->activationStamp()))
      best = c;
  Camera* cam = GetComponent<Camera>();
  float dt = Time::deltaTime();
  if (!best) {
    active_ = nullptr;
    return;
  }
  if (best != active_.get()) {
    // Blend from where the camera is now (possibly mid-blend) to the new virtual camera.
    fromPos_ = transform()->position();
    fromRot_ = transform()->rotation();
    fromFov_ = cam ? cam->fieldOfView : best->fieldOfView;
    blendLeft_ = active_ ? blendTime : 0;  // the first camera is taken at once
    active_ = best;
  }
  best->UpdateState(dt);
  Vector3 pos = best->State();
  Quaternion rot = best->StateRotation();
  float fov = best->fieldOfView;
  if (blendLeft_ > 0 && blendTime > 0) {
    // Counting down before mixing lets the last blend frame reach t = 1 exactly. With blendTime
    // 0.8 and dt 0.2, the first frame leaves 0.6, so Smooth(0.25) gives about 0.16.
    blendLeft_ = std::max(0.f, blendLeft_ - dt);
    float t = Smooth(1 - blendLeft_ / blendTime);
    pos = Vector3::LerpUnclamped(fromPos_, pos, t);
    rot = Quaternion::Slerp(fromRot_, rot, t);
    fov = fromFov_ + (fov - fromFov_) * t;
  }
  transform()->SetPosition(pos);
  transform()->SetRotation(rot);
  if (cam) cam->fieldOfView = fov;
}

}  // namespace engine
