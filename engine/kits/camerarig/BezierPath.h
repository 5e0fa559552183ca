#pragma once
// A path through anchor points (local to its object), joined by cubic bezier segments whose
// handles are placed automatically (a smooth curve through every anchor). The curve is sampled
// once into points about `spacing` apart; points, directions and rotations are then read at a
// distance along it, and the distance closest to any world point can be found. A closed path
// joins the last anchor back to the first. Editing the anchors (SetAnchors) rebuilds the samples
// and raises `pathUpdated`.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {

// What a reading past either end does: wrap around, run back and forth, or hold at the end.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

class BezierPath : public Component {
 public:
  std::vector<Vector3> anchors;
  bool isClosed = false;
  float spacing = 0.1f;
  // How far (0..1 of the distance to the neighbouring anchors) the automatic handles reach.
  float autoControlLength = 0.3f;
  Signal<> pathUpdated;

  void Awake() override { Rebuild(); }
  void SetAnchors(std::vector<Vector3> points);
  void Rebuild();

  float length() const { return total_; }
  int sampleCount() const { return (int)pts_.size(); }
  Vector3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  Vector3 GetDirectionAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Forward along the path, up as close to world up as the direction allows.
  Quaternion GetRotationAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  float GetClosestDistanceAlongPath(Vector3 worldPoint) const;
  // The cubic segment i (local space) at t in [0, 1], for tools and tests.
  Vector3 SegmentPoint(int i, float t) const;
  int segmentCount() const;

  static void Reflect(Reflector<BezierPath>& r) {
    r.Field("anchors", &BezierPath::anchors);
    r.Field("isClosed", &BezierPath::isClosed);
    r.Field("spacing", &BezierPath::spacing);
    r.Field("autoControlLength", &BezierPath::autoControlLength);
  }

 private:
  float Wrap(float d, EndOfPathInstruction end) const;
  // Index of the sample segment holding distance d (already wrapped) and the fraction in it.
  void Locate(float d, int& i, float& f) const;
  Vector3 Control(int i, int which) const;
  std::vector<Vector3> pts_;   // local samples
  std::vector<float> dist_;    // cumulative distance (world units, measured in local space x scale)
  float total_ = 0;
};

// Moves its object along a path at `speed` units a second, facing along it.
class PathFollower : public Component {
 public:
  Ref<BezierPath> pathCreator;
  EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
  float speed = 5;
  float distanceTravelled = 0;

  void Start() override;
  void Update() override;
  static void Reflect(Reflector<PathFollower>& r) {
    r.Field("pathCreator", &PathFollower::pathCreator);
    r.Field("endOfPathInstruction", &PathFollower::endOfPathInstruction);
    r.Field("speed", &PathFollower::speed);
    r.Field("distanceTravelled", &PathFollower::distanceTravelled);
  }

 private:
  void OnPathChanged();
};

}  // namespace engine

GB_ENUM(engine::EndOfPathInstruction, {"Loop", engine::EndOfPathInstruction::Loop},
        {"Reverse", engine::EndOfPathInstruction::Reverse}, {"Stop", engine::EndOfPathInstruction::Stop})
