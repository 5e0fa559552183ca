#pragma once
// A rope: a chain of `segmentCount` capsule bodies between two anchors, linked by ball joints
// (ChainJoint), made as children of the rope's object when it wakes.
//
// Each end hangs on its anchor object at an offset in that object's space: on the anchor's
// Rigidbody when it has one (a kinematic plug carries the end with it and pushes what the rope
// meets), otherwise on a world point that follows the anchor's transform. Without an end anchor
// the end is fixed in the world at `endOffset`.
//
// Length: with `segmentLength` above 0 the rope is segmentCount x segmentLength long. With 0 it
// reels: its length follows the anchors' distance times 1 + `slack`, changing by at most
// `reelSpeed` per second, so the rope stays nearly taut however far its ends are moved, the way
// a cord on a spring reel does. A slack below 0 reels the rope shorter than the gap: the chain's
// joints give a little under the pull and the rope lies straight.
//
// Stiffness: `stiffness` is how hard each joint holds its two links together (the fraction of a
// gap closed per step, see ChainJoint); `solverIterations` above 0 makes the 3D world solve at
// least that many iterations while the rope lives. A long chain stretches less with both.
//
// The segments start along `path` (world points between the two ends; straight when empty).
// Each segment is an instance of `segmentPrefab` when one is given (for tags, layers and scripts
// of the game) or a plain object; either way it gets the rope's `segmentTag` when that is set,
// the rope object's layer when the template gives none, and its Rigidbody, CapsuleCollider and
// joints from the rope.
//
// In content:
//   {"type": "Engine.Rope", "startAnchor": {"ref": "Plug1"}, "startOffset": [0, -0.2, -0.4],
//    "endOffset": [1, -5, -4], "segmentCount": 16, "radius": 0.07, "segmentTag": "otherrope"}
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Joints.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

class Rope : public Component {
 public:
  Ref<Transform> startAnchor;
  Vector3 startOffset;
  Ref<Transform> endAnchor;
  Vector3 endOffset;
  int segmentCount = 16;
  float segmentLength = 0;
  float slack = 0.03f;
  float reelSpeed = 2;
  float radius = 0.07f;
  float segmentMass = 0.05f;
  float drag = 0.3f;
  float angularDrag = 0.8f;
  float stiffness = 0.5f;
  int solverIterations = 0;
  PhysicMaterial material{0.1f, 0.1f, 0};
  std::vector<Vector3> path;
  Prefab segmentPrefab;
  std::string segmentTag;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // The segments, from the start end to the other.
  const std::vector<Ref<Rigidbody>>& segments() const { return segments_; }
  // World points of the rope's centre line: the start, each joint between two segments, the end.
  std::vector<Vector3> Points() const;
  Vector3 StartPoint() const;
  Vector3 EndPoint() const;
  // The rest length now (what the reel has paid out).
  float length() const { return length_; }
  float linkLength() const { return segments_.empty() ? 0 : length_ / (float)segments_.size(); }

  static void Reflect(Reflector<Rope>& r) {
    r.Field("startAnchor", &Rope::startAnchor);
    r.Field("startOffset", &Rope::startOffset);
    r.Field("endAnchor", &Rope::endAnchor);
    r.Field("endOffset", &Rope::endOffset);
    r.Field("segmentCount", &Rope::segmentCount);
    r.Field("segmentLength", &Rope::segmentLength);
    r.Field("slack", &Rope::slack);
    r.Field("reelSpeed", &Rope::reelSpeed);
    r.Field("radius", &Rope::radius);
    r.Field("segmentMass", &Rope::segmentMass);
    r.Field("drag", &Rope::drag);
    r.Field("angularDrag", &Rope::angularDrag);
    r.Field("stiffness", &Rope::stiffness);
    r.Field("solverIterations", &Rope::solverIterations);
    r.Field("material", &Rope::material);
    r.Field("path", &Rope::path);
    r.Field("segmentPrefab", &Rope::segmentPrefab);
    r.Field("segmentTag", &Rope::segmentTag);
  }

 private:
  void Build();
  void SetLinkLength(float link);
  float TargetLength() const;
  std::vector<Ref<Rigidbody>> segments_;
  std::vector<Ref<ChainJoint>> joints_;  // segmentCount + 1: the start's, the links', the end's
  float length_ = 0;
  Vector3 lastStart_, lastEnd_;
  int iterationRequest_ = 0;
};

}  // namespace engine
