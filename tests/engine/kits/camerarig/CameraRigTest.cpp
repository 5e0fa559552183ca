// The camera rig kit: bezier lanes read at a distance (points, directions, looping, the closest
// distance to a point), a follower, and virtual cameras whose priorities and target group place the
// real camera, with blends between them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/kits/camerarig/BezierPath.h"
#include "engine/kits/camerarig/CameraRig.h"
#include "engine/render/Camera.h"

namespace {

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::Vector3;

// Lays a lane along z from 0 to length, with its middle anchor half way. The closed flag is set
// before the anchors, so the path is already of the right kind when SetAnchors runs.
BezierPath* Straight(float length, bool closed = false) {
  auto* p = engine::GameObject::Create("Lane")->AddComponent<BezierPath>();
  p->isClosed = closed;
  p->SetAnchors({{0, 0, 0}, {0, 0, length / 2}, {0, 0, length}});
  return p;
}

TEST(BezierPath, AStraightLaneIsReadByDistance) {
  engine::Engine e;
  BezierPath* p = Straight(10);
  EXPECT_NEAR(p->length(), 10, 0.01);
  struct Case {
    float d;
    EndOfPathInstruction end;
    float z;
  };
  // The lane is 10 long. At 12, Stop holds at the end and Loop wraps to 12 - 10 = 2; at 13,
  // Reverse walks back 3 from the end to 7. Exactly 10 under Loop already counts as the start.
  const Case cases[] = {{0, EndOfPathInstruction::Stop, 0},   {4, EndOfPathInstruction::Stop, 4},   {12, EndOfPathInstruction::Stop, 10},
                        {-3, EndOfPathInstruction::Stop, 0},  {12, EndOfPathInstruction::Loop, 2},  {13, EndOfPathInstruction::Reverse, 7},
                        {10, EndOfPathInstruction::Loop, 0}};
  for (const auto& c : cases) EXPECT_NEAR(p->GetPointAtDistance(c.d, c.end).z, c.z, 0.02) << c.d;
  EXPECT_NEAR(p->GetDirectionAtDistance(5).z, 1, 1e-3);
  Vector3 fwd = p->GetRotationAtDistance(5) * Vector3::forward();
  EXPECT_NEAR(fwd.z, 1, 1e-3);
}

TEST(BezierPath, TheCurvePassesThroughEveryAnchorAndFollowsItsObject) {
  engine::Engine e;
  auto* p = engine::GameObject::Create("Lane")->AddComponent<BezierPath>();
  p->SetAnchors({{0, 0, 0}, {5, 0, 5}, {0, 0, 10}, {-5, 2, 15}});
  // Segment i runs from anchor i at parameter 0 to anchor i + 1 at parameter 1, so neighbouring
  // segments share an anchor.
  for (int i = 0; i < p->segmentCount(); ++i) {
    EXPECT_NEAR((p->SegmentPoint(i, 0) - p->anchors[i]).magnitude(), 0, 1e-4);
    EXPECT_NEAR((p->SegmentPoint(i, 1) - p->anchors[i + 1]).magnitude(), 0, 1e-4);
  }
  EXPECT_NEAR((p->GetPointAtDistance(p->length(), EndOfPathInstruction::Stop) - Vector3{-5, 2, 15}).magnitude(), 0, 0.05);
  // Anchors are relative to the lane's object: moving it to x = 3 moves the first point there with
  // no new SetAnchors call.
  p->transform()->SetPosition({3, 0, 0});
  EXPECT_NEAR(p->GetPointAtDistance(0).x, 3, 1e-4);
}

TEST(BezierPath, TheClosestDistanceFindsWhereAPointLiesAlongTheLane) {
  engine::Engine e;
  BezierPath* p = Straight(20);
  // The sideways and upward offsets do not count, so the answer is the point's z. Points before
  // the start or past the end give 0 and the full length.
  EXPECT_NEAR(p->GetClosestDistanceAlongPath({1.5f, 0.5f, 7}), 7, 0.02);
  EXPECT_NEAR(p->GetClosestDistanceAlongPath({0, 0, -4}), 0, 0.02);
  EXPECT_NEAR(p->GetClosestDistanceAlongPath({0, 0, 40}), 20, 0.02);
}

TEST(BezierPath, AClosedPathJoinsItsLastAnchorToTheFirst) {
  engine::Engine e;
  auto* p = engine::GameObject::Create("Loop")->AddComponent<BezierPath>();
  p->isClosed = true;
  p->SetAnchors({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  EXPECT_EQ(p->segmentCount(), 4);
  // The straight lines between the four anchors, closing side included, add up to 40. The bound
  // sits a little lower to leave room for how the length is measured.
  EXPECT_GT(p->length(), 38);
  EXPECT_NEAR((p->GetPointAtDistance(p->length(), EndOfPathInstruction::Stop) - Vector3{0, 0, 0}).magnitude(), 0, 0.05);
}

TEST(BezierPath, EditsRaiseTheUpdateAndAFollowerKeepsItsPlace) {
  engine::Engine e;
  BezierPath* p = Straight(10);
  auto* f = engine::GameObject::Create("Runner")->AddComponent<engine::PathFollower>();
  f->pathCreator = p;
  f->speed = 2;
  f->endOfPathInstruction = EndOfPathInstruction::Stop;
  e.RunSeconds(1.0);
  EXPECT_NEAR(f->transform()->position().z, 2, 0.1);
  int raised = 0;
  p->pathUpdated.AddListener([&] { ++raised; });
  p->SetAnchors({{0, 0, -5}, {0, 0, 0}, {0, 0, 10}});  // the lane now starts 5 further back
  EXPECT_EQ(raised, 1);
  // After one second at speed 2 the runner is near z = 2. The edited lane begins at z = -5, so the
  // same spot is now 5 + 2 = 7 along it.
  EXPECT_NEAR(f->distanceTravelled, 7, 0.15) << "the follower keeps its spot on the edited lane";
}

// One real camera with its brain on the same object, and two virtual cameras that follow and look
// at the same target.
struct Rig {
  engine::Camera* cam;
  engine::CameraBrain* brain;
  engine::VirtualCamera* a;
  engine::VirtualCamera* b;
  engine::GameObject* target;
};

Rig MakeRig() {
  Rig r;
  auto* camGo = engine::GameObject::Create("Main Camera");
  r.cam = camGo->AddComponent<engine::Camera>();
  r.brain = camGo->AddComponent<engine::CameraBrain>();
  // The blend test below counts on this one second when it looks half way through and again after
  // the end.
  r.brain->blendTime = 1;
  r.target = engine::GameObject::Create("Target");
  r.a = engine::GameObject::Create("Back")->AddComponent<engine::VirtualCamera>();
  r.a->follow = r.target->transform();
  r.a->lookAt = r.target->transform();
  r.a->followOffset = {0, 2, -5};
  r.b = engine::GameObject::Create("Top")->AddComponent<engine::VirtualCamera>();
  r.b->follow = r.target->transform();
  r.b->lookAt = r.target->transform();
  r.b->followOffset = {0, 10, -1};
  return r;
}

TEST(CameraRig, TheHighestPriorityCameraPlacesTheCameraAndBlendsWhenItChanges) {
  engine::Engine e;
  Rig r = MakeRig();
  // Camera b keeps its default priority, which 1 has to beat.
  r.a->priority = 1;
  e.RunFrames(2);
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.a);
  EXPECT_NEAR((r.cam->transform()->position() - Vector3{0, 2, -5}).magnitude(), 0, 1e-3);
  // From (0, 2, -5) the target at the origin lies along (0, -2, 5), so this checks the aim as well
  // as the place.
  EXPECT_NEAR((r.cam->transform()->forward() - Vector3{0, -2, 5}.normalized()).magnitude(), 0, 1e-3);
  r.target->transform()->SetPosition({0, 0, 10});
  e.RunFrames(1);
  // The target's z of 10 plus the offset of -5 gives 5, reached within a single frame.
  EXPECT_NEAR(r.cam->transform()->position().z, 5, 1e-3) << "it follows its target";

  r.a->priority = 0;
  r.b->priority = 1;
  e.RunSeconds(0.5);
  EXPECT_TRUE(r.brain->IsBlending());
  // The height goes from 2 to 10. Half way through the blend it must have clearly left one end
  // without reaching the other; the exact value is left open.
  float y = r.cam->transform()->position().y;
  EXPECT_GT(y, 2.5f);
  EXPECT_LT(y, 9.5f);
  // This makes 1.2 seconds since the switch, past the one-second blend.
  e.RunSeconds(0.7);
  EXPECT_FALSE(r.brain->IsBlending());
  EXPECT_NEAR(r.cam->transform()->position().y, 10, 1e-3);
}

TEST(CameraRig, ASwitchedOffVirtualCameraLeavesTheCameraWhereItIs) {
  engine::Engine e;
  Rig r = MakeRig();
  // With b off, a is the one camera left, so switching a off as well leaves the brain with none.
  // The target then moves to show that nothing still follows it.
  r.b->gameObject()->SetActive(false);
  e.RunFrames(2);
  Vector3 before = r.cam->transform()->position();
  r.a->gameObject()->SetActive(false);
  r.target->transform()->SetPosition({4, 0, 4});
  e.RunFrames(3);
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), nullptr);
  EXPECT_NEAR((r.cam->transform()->position() - before).magnitude(), 0, 1e-4);
}

TEST(CameraRig, ATargetGroupIsFramedAtItsWeightedCentre) {
  engine::Engine e;
  Rig r = MakeRig();
  auto* group = engine::GameObject::Create("Group")->AddComponent<engine::CameraTargetGroup>();
  auto* m1 = engine::GameObject::Create("M1");
  auto* m2 = engine::GameObject::Create("M2");
  m1->transform()->SetPosition({-2, 0, 0});
  m2->transform()->SetPosition({2, 0, 4});
  group->AddMember(m1->transform(), 1, 1);
  group->AddMember(m2->transform(), 1, 1);
  group->AddMember(m2->transform(), 1, 1);  // once only
  EXPECT_EQ(group->m_Targets.size(), 2u);
  // The weights are equal, so the centre is the plain mean: x = (-2 + 2) / 2 = 0 and z = (0 + 4) /
  // 2 = 2. Both members lie about 2.83 from it, hence the bound on the radius.
  EXPECT_NEAR((group->Center() - Vector3{0, 0, 2}).magnitude(), 0, 1e-5);
  EXPECT_GT(group->Radius(), 2.8f);
  r.a->follow = group->transform();
  r.a->lookAt = group->transform();
  r.a->priority = 1;
  e.RunFrames(2);
  EXPECT_NEAR(r.cam->transform()->position().x, 0, 1e-3);
  group->RemoveMember(m1->transform());
  EXPECT_EQ(group->FindMember(m1->transform()), -1);
  // With one member left, the centre is that member's own position.
  EXPECT_NEAR((group->Center() - Vector3{2, 0, 4}).magnitude(), 0, 1e-5);
  engine::Object::DestroyImmediate(m2);
  EXPECT_TRUE(group->IsEmpty()) << "a destroyed member no longer counts";
}

}  // namespace
