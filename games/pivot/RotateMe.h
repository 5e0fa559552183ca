#pragma once
// On every Pivot piece (or spot): its identifier and target pose, and the win check. Each piece's
// component keeps its own list of the identifiers still pending and, after the frame's logic,
// removes those of pieces at their target (moving) or of spots where the last object was created
// (instobj, findDifference); the list emptied, the level is won.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "games/pivot/Small.h"

namespace GamePivot {

class Rotateit;

// The four raw components of a target rotation, as authored.
struct TargetRotation {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const TargetRotation&) const = default;
};

class RotateMe : public engine::Component {
 public:
  int instObjArrayValue = 0;
  engine::Vector3 _targetLocation;
  // Read two ways: as Euler degrees (x, y, z) by the turn into place, and as the quaternion
  // (x, y, z, w) by the win check; a target the two readings disagree on can never be reached.
  TargetRotation _targetRotation;
  std::vector<engine::Ref<RotateMe>> _rotateme;
  int totalobjects = 0;
  std::vector<int> rotatelist;
  int counterList = 0;
  int helpPosID = 0;
  bool done = false;
  engine::Quaternion objectsrotation;
  engine::Vector3 objectsposition;
  engine::Ref<Rotateit> _rotateit;
  engine::Ref<PlayConnectSound> _playconnectsnd;

  void Start() override;
  void LateUpdate() override;
  void ListRemove();
  void MathProblems();

  // Whether both readings of a target rotation give the same rotation (the content check).
  static bool ReadingsAgree(const TargetRotation& t);
  static bool SameRotation(const engine::Quaternion& a, const TargetRotation& t);
  static bool SamePosition(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

  static void Reflect(engine::Reflector<RotateMe>& r) {
    r.Field("instObjArrayValue", &RotateMe::instObjArrayValue);
    r.Field("_targetLocation", &RotateMe::_targetLocation);
    r.Field("_targetRotation", &RotateMe::_targetRotation);
    r.Method("MathProblems", &RotateMe::MathProblems);
  }

 private:
  void Remove(int id);
  engine::Coroutine openWinPanel();
};

}  // namespace GamePivot

namespace engine {
template <>
struct FieldCodec<GamePivot::TargetRotation> {
  // [x, y, z, w]
  static bool Read(const json& j, GamePivot::TargetRotation& t, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 4 || !std::all_of(j.begin(), j.end(), [](const json& v) { return v.is_number(); })) {
      ctx.Error("expected [x, y, z, w]");
      return false;
    }
    t = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
  }
  static json Write(const GamePivot::TargetRotation& t) { return json::array({t.x, t.y, t.z, t.w}); }
};
}  // namespace engine
