// Figures of limbs: held by their animation while animated, falling in a heap once collapsed,
// and standing again when animated anew.
#include <gtest/gtest.h>

#include "engine/anim/Figure2D.h"
#include "engine/anim/Figure3D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider.h"

using namespace engine;

namespace {

// Gives the limb a collider only; the bodies and joints the test reads are there once Figure2D has
// been added. Limbs must therefore be built and parented before the figure component, whose lists
// are read with no frame in between.
GameObject* Limb2D(const std::string& name, Transform* parent, Vector2 local, Vector2 size) {
  auto* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->localPosition = Vector3(local);
  go->AddComponent<BoxCollider2D>()->size = size;
  return go;
}

// The 3D twin of Limb2D, with the same rule: build the whole tree first, then add Figure3D.
GameObject* Limb3D(const std::string& name, Transform* parent, Vector3 local, Vector3 size) {
  auto* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->localPosition = local;
  go->AddComponent<BoxCollider>()->size = size;
  return go;
}

}  // namespace

TEST(Figure2D, HeldWhileAnimatedCollapsesIntoAHeapAndStandsAgain) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* floor = GameObject::Create("Floor");
  // A box 1 high centred at -0.5 puts the floor's surface at y 0, which the heights below are
  // measured from.
  floor->transform()->localPosition = {0, -0.5f, 0};
  floor->AddComponent<BoxCollider2D>()->size = {20, 1};
  // A torso standing on a leg, with an arm to the side; limbs are children of the torso.
  auto* figure = GameObject::Create("Figure");
  figure->transform()->localPosition = {0, 3, 0};
  auto* torso = Limb2D("Torso", figure->transform(), {0, 0}, {0.5f, 1});
  auto* arm = Limb2D("Arm", torso->transform(), {0.5f, 0.4f}, {0.8f, 0.2f});
  auto* leg = Limb2D("Leg", torso->transform(), {0, -1}, {0.3f, 1});
  auto* fig = figure->AddComponent<Figure2D>();
  ASSERT_EQ(fig->limbs().size(), 3u);
  // One joint fewer than limbs: the torso is the topmost limb and hangs from nothing.
  ASSERT_EQ(fig->joints().size(), 2u) << "arm and leg each hang from the torso";
  EXPECT_EQ(leg->GetComponent<HingeJoint2D>()->connectedBody.get(), torso->GetComponent<Rigidbody2D>());
  e.RunSeconds(1);
  EXPECT_NEAR(torso->transform()->position().y, 3, 1e-4f) << "animated limbs do not fall";
  // Animated limbs follow their transforms: move the figure and they come along.
  figure->transform()->localPosition = {1, 3, 0};
  e.RunFrames(3);
  // The figure's x of 1 plus the arm's offset of 0.5 from the torso.
  EXPECT_NEAR(arm->transform()->position().x, 1.5f, 1e-4f);

  fig->Collapse({0.5f, 0});
  e.RunSeconds(3);
  EXPECT_TRUE(fig->isCollapsed());
  // The leg reaches 1.5 below the torso's centre, so a figure that landed upright would have its
  // torso at 1.5. Below 1.2 it must have folded.
  EXPECT_LT(torso->transform()->position().y, 1.2f) << "collapsed on the floor";
  for (auto* j : fig->joints()) {
    EXPECT_FALSE(j->useLimits);
    // Each limb still hangs from the torso at its pivot.
    Vector3 pivot = j->transform()->position();
    // The pivot as the torso sees it. Both limbs join the torso here, so it can stand for the
    // connected body; the small tolerance allows for give in the joints.
    Vector3 onTorso = torso->transform()->TransformPoint(Vector3(j->connectedAnchor));
    EXPECT_LT(Vector3::Distance(pivot, onTorso), 0.05f) << j->gameObject()->name;
  }

  fig->Animate();
  // Read after Animate and before the next frame: the limbs must be held where they lie, and the
  // pose is not expected to spring back by itself.
  float y = torso->transform()->position().y;
  e.RunSeconds(1);
  EXPECT_NEAR(torso->transform()->position().y, y, 1e-4f) << "held again";
  for (auto* rb : fig->limbs()) EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
}

TEST(Figure3D, RagdollFallsWhenCollapsedAndHoldsWhenAnimated) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* floor = GameObject::Create("Floor");
  floor->transform()->localPosition = {0, -0.5f, 0};
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  auto* figure = GameObject::Create("Runner");
  figure->transform()->localPosition = {0, 2, 0};
  auto* hips = Limb3D("Hips", figure->transform(), {0, 0, 0}, {0.4f, 0.3f, 0.3f});
  auto* chest = Limb3D("Chest", hips->transform(), {0, 0.5f, 0}, {0.4f, 0.5f, 0.3f});
  auto* head = Limb3D("Head", chest->transform(), {0, 0.5f, 0}, {0.3f, 0.3f, 0.3f});
  auto* fig = figure->AddComponent<Figure3D>();
  ASSERT_EQ(fig->limbs().size(), 3u);
  ASSERT_EQ(fig->joints().size(), 2u);
  e.RunSeconds(1);
  // Offsets add up along the chain: 2 for the figure, then 0.5 for the chest and 0.5 for the head.
  EXPECT_NEAR(head->transform()->position().y, 3, 1e-4f);

  fig->Collapse();
  e.RunSeconds(3);
  EXPECT_LT(head->transform()->position().y, 1.f) << "the ragdoll lies on the floor";
  // Together with the line above this rules out both a ragdoll that stays up and one that sinks
  // through the floor.
  EXPECT_GT(head->transform()->position().y, 0.f);
  for (auto* j : fig->joints()) {
    Vector3 pivot = j->transform()->position();
    // In a chain each joint has its own parent, the head the chest and the chest the hips, so the
    // anchor must be taken from the connected body. It is asserted because it is dereferenced
    // next.
    auto* up = j->connectedBody.get();
    ASSERT_NE(up, nullptr);
    Vector3 onParent = up->transform()->TransformPoint(j->connectedAnchor);
    EXPECT_LT(Vector3::Distance(pivot, onParent), 0.05f) << j->gameObject()->name;
  }
  fig->Animate();
  Vector3 p = head->transform()->position();
  e.RunSeconds(1);
  EXPECT_LT(Vector3::Distance(head->transform()->position(), p), 1e-4f);
}
