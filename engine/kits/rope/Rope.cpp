/*
 * Build lays a chain of capsule bodies along the course from the start through the path points to
 * the end and links them with joints. Each segment has a joint at its top and the last has one
 * more at its bottom, so joints_ holds one entry more than segments_, and SetLinkLength and
 * FixedUpdate rely on that order. After that, FixedUpdate moves ends that hang on world points,
 * reels the length in or out and wakes the bodies, while Points reads the shape back from the
 * segments.
 */
#include "engine/kits/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld.h"

namespace engine {
namespace {

// The point at arc length s along a polyline.
Vector3 PointAlong(const std::vector<Vector3>& pts, float s) {
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    float d = Vector3::Distance(pts[i], pts[i + 1]);
    // With pieces 3 and 4 long and s = 5, the first piece uses up 3 and the result is halfway
    // along the second. The last piece takes whatever remains, clamped, so rounding cannot run
    // past the end.
    if (s <= d || i + 2 == pts.size()) return d > 0 ? Vector3::Lerp(pts[i], pts[i + 1], std::clamp(s / d, 0.f, 1.f)) : pts[i];
    s -= d;
  }
  return pts.back();
}

float PolylineLength(const std::vector<Vector3>& pts) {
  float total = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) total += Vector3::Distance(pts[i], pts[i + 1]);
  return total;
}

// The body an end hangs on: the anchor's own, or one above it.
Rigidbody* BodyOf(Transform* anchor) {
  if (!anchor) return nullptr;
  // The search starts at the anchor itself, so the nearest body wins.
  for (Transform* t = anchor; t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

}  // namespace

Vector3 Rope::StartPoint() const { return startAnchor ? startAnchor->TransformPoint(startOffset) : startOffset; }
Vector3 Rope::EndPoint() const { return endAnchor ? endAnchor->TransformPoint(endOffset) : endOffset; }

// Ends 10 apart with slack 0.1 give 11. The floor keeps a strongly negative slack from shrinking
// the rope below a tenth of the distance.
float Rope::TargetLength() const { return Vector3::Distance(StartPoint(), EndPoint()) * std::max(1 + slack, 0.1f); }

void Rope::Awake() { Build(); }

void Rope::OnEnable() {
  // A nonzero handle means a request is already held, so enabling again does not add a second one.
  if (solverIterations > 0 && !iterationRequest_)
    iterationRequest_ = Engine::Current().Service<PhysicsWorld>().RequestSolverIterations(solverIterations);
}

void Rope::OnDisable() {
  if (iterationRequest_)
    if (auto* w = PhysicsWorld::Find()) w->ReleaseSolverIterations(iterationRequest_);
  // Zeroing the handle lets the next OnEnable make a new request.
  iterationRequest_ = 0;
}

void Rope::Build() {
  if (segmentCount < 1) {
    Debug::LogError("Rope \"" + gameObject()->name + "\": segmentCount must be at least 1, got " + std::to_string(segmentCount));
    segmentCount = 1;
  }
  const int n = segmentCount;
  std::vector<Vector3> course{StartPoint()};
  course.insert(course.end(), path.begin(), path.end());
  course.push_back(EndPoint());
  // The minimum keeps lengths above zero when both ends coincide.
  float total = std::max(PolylineLength(course), 1e-3f);
  // Bodies are placed by `step` but jointed by `link`, and a fixed segmentLength can make these
  // differ: ten segments over a course of 5 are placed every 0.5, yet a segmentLength of 0.6 makes
  // the rope 6 long.
  length_ = segmentLength > 0 ? segmentLength * n : total;
  float link = length_ / n;
  float step = total / n;
  float height = std::max(2 * radius + 1e-3f, step * 1.25f);  // links overlap a little: no gaps to slip through
  Rigidbody* startBody = BodyOf(startAnchor.get());
  Rigidbody* endBody = BodyOf(endAnchor.get());
  Scene* scene = gameObject()->scene();
  Rigidbody* prev = nullptr;
  for (int k = 0; k < n; ++k) {
    Vector3 a = PointAlong(course, step * k), b = PointAlong(course, step * (k + 1));
    // Local up points back towards the start of the rope, which is why the joint to the previous
    // segment sits at +link / 2 and the one to the next at -link / 2.
    Vector3 up = a - b;
    Quaternion rot = up.sqrMagnitude() > 1e-12f ? Quaternion::FromToRotation(Vector3::up(), up.normalized()) : Quaternion::identity();
    GameObject* go = nullptr;
    if (segmentPrefab) go = Instantiate(segmentPrefab, (a + b) * 0.5f, rot, transform());
    if (!go) {
      go = GameObject::Create("Segment" + std::to_string(k), scene);
      // Stays inactive until the body, collider and joints are complete; the prefab branch does
      // the same.
      go->SetActive(false);
      go->transform()->SetParent(transform(), false);
      go->layer = gameObject()->layer;
    } else {
      go->SetActive(false);
      go->name = "Segment" + std::to_string(k);
      // A layer chosen in the prefab wins; layer 0 is treated as not chosen.
      if (go->layer == 0) go->layer = gameObject()->layer;
    }
    go->transform()->SetPosition((a + b) * 0.5f);
    go->transform()->SetRotation(rot);
    if (!segmentTag.empty()) go->tag = segmentTag;
    auto* rb = go->GetComponent<Rigidbody>();
    // A body or collider that came with the prefab is reused, but the rope's settings overwrite
    // its values.
    if (!rb) rb = go->AddComponent<Rigidbody>();
    rb->mass = segmentMass;
    rb->drag = drag;
    rb->angularDrag = angularDrag;
    auto* cap = go->GetComponent<CapsuleCollider>();
    if (!cap) cap = go->AddComponent<CapsuleCollider>();
    cap->radius = radius;
    cap->height = height;
    cap->direction = 1;
    cap->sharedMaterial = material;
    auto link0 = [&](ChainJoint* j) {
      j->axis = Vector3::up();
      j->stiffness = stiffness;
      j->enableCollision = false;
    };
    auto* top = go->AddComponent<ChainJoint>();
    link0(top);
    top->anchor = {0, link * 0.5f, 0};
    if (prev) {
      top->connectedBody = prev;
      top->connectedAnchor = {0, -link * 0.5f, 0};
    } else if (startBody) {
      top->connectedBody = startBody;
      // The start point is converted into the body's own space, so the joint moves and turns with
      // that body.
      top->connectedAnchor = startBody->transform()->InverseTransformPoint(StartPoint());
    } else {
      top->connectedAnchor = StartPoint();
    }
    // Index k must stay the top joint of segment k, with the extra bottom joint last.
    joints_.push_back(top);
    if (k == n - 1) {
      auto* bottom = go->AddComponent<ChainJoint>();
      link0(bottom);
      bottom->anchor = {0, -link * 0.5f, 0};
      if (endBody) {
        bottom->connectedBody = endBody;
        bottom->connectedAnchor = endBody->transform()->InverseTransformPoint(EndPoint());
      } else {
        bottom->connectedAnchor = EndPoint();
      }
      joints_.push_back(bottom);
    }
    go->SetActive(true);
    segments_.push_back(rb);
    prev = rb;
  }
  // Recording the ends here keeps the first FixedUpdate from taking their initial position for a
  // movement.
  lastStart_ = StartPoint();
  lastEnd_ = EndPoint();
}

void Rope::SetLinkLength(float link) {
  const size_t n = segments_.size();
  for (size_t k = 0; k < joints_.size(); ++k) {
    ChainJoint* j = joints_[k].get();
    if (!j) continue;
    if (k < n) {
      j->anchor = {0, link * 0.5f, 0};
      // Joint 0 is left out because its connected anchor belongs to whatever the rope hangs from,
      // not to a neighbouring segment; the last joint is spared in the same way.
      if (k > 0) j->connectedAnchor = {0, -link * 0.5f, 0};
    } else {
      j->anchor = {0, -link * 0.5f, 0};
    }
  }
}

void Rope::FixedUpdate() {
  if (segments_.empty()) return;
  Vector3 s = StartPoint(), e = EndPoint();
  // Ends hung on world points follow their anchors' transforms.
  if (ChainJoint* j = joints_.front().get(); j && !j->connectedBody) j->connectedAnchor = s;
  if (ChainJoint* j = joints_.back().get(); j && !j->connectedBody) j->connectedAnchor = e;
  // The limit is on the squared distance, so a shift of more than about 0.00001 units since the
  // previous step counts.
  bool moved = (s - lastStart_).sqrMagnitude() > 1e-10f || (e - lastEnd_).sqrMagnitude() > 1e-10f;
  lastStart_ = s;
  lastEnd_ = e;
  // Only a rope without a fixed segmentLength reels. Its target is the straight distance with
  // slack, whereas Build started it at the full length of its course.
  if (segmentLength <= 0) {
    float want = TargetLength();
    if (std::fabs(want - length_) > 1e-4f) {
      float stepMax = std::max(reelSpeed, 0.f) * Time::fixedDeltaTime();
      // At reelSpeed 2 and a step of 0.02 s the length changes by at most 0.04, so going from 10
      // to 11 takes about 25 steps.
      length_ += std::clamp(want - length_, -stepMax, stepMax);
      SetLinkLength(length_ / (float)segments_.size());
      moved = true;
    }
  }
  // Bodies asleep on a moving anchor would not follow it: the whole rope wakes.
  if (moved)
    for (auto& rb : segments_)
      if (rb) rb->WakeUp();
}

std::vector<Vector3> Rope::Points() const {
  std::vector<Vector3> out;
  out.reserve(segments_.size() + 1);
  out.push_back(StartPoint());
  float h = linkLength() * 0.5f;
  for (size_t k = 1; k < segments_.size(); ++k) {
    Rigidbody* a = segments_[k - 1].get();
    Rigidbody* b = segments_[k].get();
    // A lost segment leaves out the points on both its sides, so the result can be shorter than
    // segments plus one.
    if (!a || !b) continue;
    Vector3 pa = a->transform()->TransformPoint({0, -h, 0});
    Vector3 pb = b->transform()->TransformPoint({0, h, 0});
    // Joined link ends can drift slightly apart under load, so the midpoint stands for the joint.
    out.push_back((pa + pb) * 0.5f);
  }
  out.push_back(EndPoint());
  return out;
}

}  // namespace engine
