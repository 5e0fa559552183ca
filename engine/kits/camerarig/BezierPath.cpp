/*
 * Builds a smooth path through anchor points and moves objects along it at a given distance.
 * Rebuild samples the curve into two parallel tables, local points and the world length up to
 * each. Distance queries first bring the distance into range with Wrap, then find the piece with
 * Locate and interpolate. PathFollower adds to its distance each frame and finds its place again
 * when the path announces a change. The queries read the tables, not the anchors, so a change of
 * anchors takes effect only after Rebuild.
 */
#include "engine/kits/camerarig/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void BezierPath::SetAnchors(std::vector<Vector3> points) {
  anchors = std::move(points);
  Rebuild();
  // Fired after Rebuild, so listeners that query the path already see the new tables.
  pathUpdated.Invoke();
}

int BezierPath::segmentCount() const {
  int n = (int)anchors.size();
  if (n < 2) return 0;
  return isClosed ? n : n - 1;
}

// Handle `which` (0: leaving anchor i, 1: arriving at anchor i + 1) of segment i. Each anchor's
// handles lie along the line between its neighbours, so the curve is smooth through it; an open
// path's end anchors aim their handle at the next handle instead.
Vector3 BezierPath::Control(int i, int which) const {
  int n = (int)anchors.size();
  auto at = [&](int k) -> Vector3 {
    // The double modulo handles negative indices: with 4 anchors, k = -1 gives 3.
    if (isClosed) return anchors[((k % n) + n) % n];
    return anchors[std::clamp(k, 0, n - 1)];
  };
  int a = which == 0 ? i : i + 1;
  Vector3 p = at(a), prev = at(a - 1), next = at(a + 1);
  bool end = !isClosed && (a == 0 || a == n - 1);
  Vector3 tangent;
  if (end) tangent = a == 0 ? (next - p) : (p - prev);
  else {
    Vector3 toPrev = prev - p, toNext = next - p;
    float lp = toPrev.magnitude(), ln = toNext.magnitude();
    if (lp > 0) toPrev = toPrev / lp;
    if (ln > 0) toNext = toNext / ln;
    // Both directions have unit length, so a near neighbour counts as much as a far one. With
    // neighbours towards -x and +z the tangent points along (1, 0, 1). On a closed path of two
    // anchors both neighbours coincide, the tangent is zero and the handles sit on the anchors.
    tangent = toNext - toPrev;
  }
  float m = tangent.magnitude();
  if (m > 0) tangent = tangent / m;
  float reach = which == 0 ? (at(a + 1) - p).magnitude() : (p - at(a - 1)).magnitude();
  if (end) reach = which == 0 ? (next - p).magnitude() : (p - prev).magnitude();
  return which == 0 ? p + tangent * (reach * autoControlLength) : p - tangent * (reach * autoControlLength);
}

namespace {
Vector3 Cubic(Vector3 p0, Vector3 c0, Vector3 c1, Vector3 p3, float t) {
  float u = 1 - t;
  return p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + p3 * (t * t * t);
}
}  // namespace

Vector3 BezierPath::SegmentPoint(int i, float t) const {
  int n = (int)anchors.size();
  return Cubic(anchors[i % n], Control(i, 0), Control(i, 1), anchors[(i + 1) % n], t);
}

void BezierPath::Rebuild() {
  pts_.clear();
  dist_.clear();
  total_ = 0;
  if (anchors.empty()) return;
  // Scale is baked into the lengths here, so a later change of scale needs another Rebuild. Moving
  // or turning the object does not, because queries transform the points when asked.
  Vector3 scale = transform() ? transform()->lossyScale() : Vector3::one();
  auto worldLen = [&](Vector3 d) { return Vector3::Scale(d, scale).magnitude(); };
  // A lower bound keeps the step positive when spacing is zero or negative.
  float step = std::max(spacing, 0.001f);
  pts_.push_back(anchors[0]);
  dist_.push_back(0);
  const int n = (int)anchors.size();
  for (int s = 0; s < segmentCount(); ++s) {
    // Dense evaluation first, then points every `step` of arc length. The segment's handles are
    // worked out once for all its samples.
    const int dense = 64;
    const Vector3 p0 = anchors[s % n], c0 = Control(s, 0), c1 = Control(s, 1), p3 = anchors[(s + 1) % n];
    Vector3 prev = Cubic(p0, c0, c1, p3, 0);
    float carried = 0;
    for (int k = 1; k <= dense; ++k) {
      Vector3 p = Cubic(p0, c0, c1, p3, (float)k / dense);
      carried += worldLen(p - prev);
      prev = p;
      // A point is kept at the first sample that reaches the step, so gaps can run slightly over
      // it. If a length of 10 were sampled evenly with step 3, points would fall at 3.125, 6.25,
      // 9.375 and 10. The last sample is kept regardless, so each segment ends exactly on its
      // anchor.
      if (carried >= step || k == dense) {
        // Adds the straight distance between kept points, not the carried arc length, because
        // queries interpolate along these straight pieces.
        total_ += worldLen(p - pts_.back());
        pts_.push_back(p);
        dist_.push_back(total_);
        carried = 0;
      }
    }
  }
}

float BezierPath::Wrap(float d, EndOfPathInstruction end) const {
  if (total_ <= 0) return 0;
  switch (end) {
    case EndOfPathInstruction::Loop: return Mathf::Repeat(d, total_);
    case EndOfPathInstruction::Reverse: {
      float t = Mathf::Repeat(d, 2 * total_);
      // Folds the way back onto the path: with a total of 10, a distance of 13 becomes 7.
      return t <= total_ ? t : 2 * total_ - t;
    }
    case EndOfPathInstruction::Stop: return Mathf::Clamp(d, 0.f, total_);
  }
  return 0;
}

// Finds the last entry not beyond d. With lengths 0, 3, 6, 10 and d = 7.5, i is 2 and f is 1.5 / 4
// = 0.375.
void BezierPath::Locate(float d, int& i, float& f) const {
  auto it = std::upper_bound(dist_.begin(), dist_.end(), d);
  i = (int)(it - dist_.begin()) - 1;
  // At d = 10 the search lands on the last point; stepping back to i = 2 with f = 1 keeps i + 1
  // valid.
  i = std::clamp(i, 0, std::max(0, (int)pts_.size() - 2));
  float span = pts_.size() > 1 ? dist_[i + 1] - dist_[i] : 0;
  f = span > 0 ? Mathf::Clamp01((d - dist_[i]) / span) : 0;
}

Vector3 BezierPath::GetPointAtDistance(float d, EndOfPathInstruction end) const {
  if (pts_.empty()) return transform()->position();
  if (pts_.size() == 1) return transform()->TransformPoint(pts_[0]);
  int i;
  float f;
  Locate(Wrap(d, end), i, f);
  return transform()->TransformPoint(Vector3::LerpUnclamped(pts_[i], pts_[i + 1], f));
}

Vector3 BezierPath::GetDirectionAtDistance(float d, EndOfPathInstruction end) const {
  if (pts_.size() < 2) return transform()->forward();
  int i;
  float f;
  Locate(Wrap(d, end), i, f);
  // Both ends are transformed before subtracting, so the direction is right under uneven scale as
  // well. It stays constant within one piece.
  Vector3 dir = transform()->TransformPoint(pts_[i + 1]) - transform()->TransformPoint(pts_[i]);
  float m = dir.magnitude();
  return m > 0 ? dir / m : transform()->forward();
}

Quaternion BezierPath::GetRotationAtDistance(float d, EndOfPathInstruction end) const {
  return Quaternion::LookRotation(GetDirectionAtDistance(d, end), Vector3::up());
}

float BezierPath::GetClosestDistanceAlongPath(Vector3 worldPoint) const {
  if (pts_.size() < 2) return 0;
  Vector3 p = transform()->InverseTransformPoint(worldPoint);
  float best = 1e30f, bestD = 0;
  for (size_t i = 0; i + 1 < pts_.size(); ++i) {
    Vector3 a = pts_[i], ab = pts_[i + 1] - a;
    float l2 = Vector3::Dot(ab, ab);
    // Clamping keeps the projection on the piece. For a piece from (0,0,0) to (4,0,0) and the
    // point (1,2,0), t is 4 / 16 = 0.25. A piece of zero length uses its start.
    float t = l2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / l2) : 0;
    float e = (a + ab * t - p).sqrMagnitude();
    // The strict comparison keeps the earliest of equally near pieces.
    if (e < best) {
      best = e;
      bestD = dist_[i] + (dist_[i + 1] - dist_[i]) * t;
    }
  }
  return bestD;
}

void PathFollower::Start() {
  // pathCreator must be set before Start runs, since only then is the listener added.
  if (pathCreator) {
    Ref<PathFollower> self(this);
    pathCreator->pathUpdated.AddListener([self] {
      if (self) self->OnPathChanged();
    });
  }
}

void PathFollower::OnPathChanged() {
  // The old distance may mean another place on the new curve, so it is replaced by the one nearest
  // to where the object stands.
  if (pathCreator) distanceTravelled = pathCreator->GetClosestDistanceAlongPath(transform()->position());
}

void PathFollower::Update() {
  if (!pathCreator) return;
  // The distance is stored unwrapped and may run past the path's length; the queries below wrap it
  // according to endOfPathInstruction.
  distanceTravelled += speed * Time::deltaTime();
  transform()->SetPosition(pathCreator->GetPointAtDistance(distanceTravelled, endOfPathInstruction));
  transform()->SetRotation(pathCreator->GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

}  // namespace engine
