#pragma once
// A camera rig: virtual cameras say where a camera should be (following and looking at a target,
// or a group of targets), and the brain on a real camera takes the pose of the live virtual camera
// with the highest priority, blending over `blendTime` when that changes. A virtual camera counts
// while its object is active and it is enabled; among equal priorities the one that went live
// last wins.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace engine {

class Camera;

// Targets framed together: the weighted centre of the live members; `radius` of each member
// widens the group's bounding sphere.
class CameraTargetGroup : public Component {
 public:
  struct Target {
    Ref<Transform> target;
    float weight = 1;
    float radius = 1;
    static void Reflect(Reflector<Target>& r) {
      r.Field("target", &Target::target);
      r.Field("weight", &Target::weight);
      r.Field("radius", &Target::radius);
    }
  };
  std::vector<Target> m_Targets;

  void AddMember(Transform* t, float weight, float radius);
  void RemoveMember(Transform* t);
  int FindMember(Transform* t) const;  // -1 when absent
  bool IsEmpty() const;
  // The weighted centre (the group's own position when it has no live member) and the radius of
  // a sphere around it holding every member's sphere.
  Vector3 Center() const;
  float Radius() const;
  void LateUpdate() override;  // the group's object sits at its centre, so it can be followed

  static void Reflect(Reflector<CameraTargetGroup>& r) { r.Field("m_Targets", &CameraTargetGroup::m_Targets); }
};

class VirtualCamera : public Component {
 public:
  int priority = 0;
  Ref<Transform> follow;  // the camera keeps `followOffset` from it (in world axes)
  Ref<Transform> lookAt;  // the camera faces it
  Vector3 followOffset{0, 3, -6};
  // Seconds to close most of the gap to a moving target (0: stick to it).
  float damping = 0;
  float fieldOfView = 60;

  void OnEnable() override;
  void OnDisable() override;
  // Where a camera under this virtual camera stands now.
  Vector3 State() const { return pos_; }
  Quaternion StateRotation() const { return rot_; }
  // Moves the virtual pose towards its targets (the brain calls it each frame, dt in seconds).
  void UpdateState(float dt);
  // Snaps the virtual pose onto its targets at once.
  void Snap() { UpdateState(0); }
  long long activationStamp() const { return stamp_; }

  static std::vector<VirtualCamera*> All();

  static void Reflect(Reflector<VirtualCamera>& r) {
    r.Field("priority", &VirtualCamera::priority);
    r.Field("follow", &VirtualCamera::follow);
    r.Field("lookAt", &VirtualCamera::lookAt);
    r.Field("followOffset", &VirtualCamera::followOffset);
    r.Field("damping", &VirtualCamera::damping);
    r.Field("fieldOfView", &VirtualCamera::fieldOfView);
  }

 private:
  Vector3 pos_;
  Quaternion rot_;
  bool hasState_ = false;
  long long stamp_ = 0;
};

// On a camera: every LateUpdate (late in the order, after targets moved) puts the camera where the
// best virtual camera stands, blending from the previous pose when the best one changes.
class CameraBrain : public Component {
 public:
  float blendTime = 0.8f;
  int executionOrder() const override { return 1000; }

  VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blendLeft_ > 0; }
  void LateUpdate() override;

  static void Reflect(Reflector<CameraBrain>& r) { r.Field("blendTime", &CameraBrain::blendTime); }

 private:
  Ref<VirtualCamera> active_;
  Vector3 fromPos_;
  Quaternion fromRot_;
  float fromFov_ = 60;
  float blendLeft_ = 0;
};

}  // namespace engine
