// Cameras: screen to world and back for both projections, rays, viewports, switching the
// projection at run time, Camera::main, culling masks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

Camera* MakeCamera(Vector3 pos, Vector3 euler = {}, const std::string& tag = "MainCamera") {
  GameObject* go = GameObject::Create("Camera");
  go->tag = tag;
  go->transform()->localPosition = pos;
  go->transform()->localRotation = Quaternion::Euler(euler);
  return go->AddComponent<Camera>();
}

void ExpectVec(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Camera, OrthographicScreenToWorldAndBack) {
  Engine e;  // 1080 x 1920
  Camera* c = MakeCamera({2, 1, -10});
  c->orthographicSize = 5;
  // The screen's centre is the camera's position; the top edge is orthographicSize above.
  ExpectVec(c->ScreenToWorldPoint({540, 960, 10}), {2, 1, 0});
  ExpectVec(c->ScreenToWorldPoint({540, 1920, 10}), {2, 6, 0});
  float halfW = 5.f * 1080 / 1920;
  ExpectVec(c->ScreenToWorldPoint({0, 0, 10}), {2 - halfW, -4, 0});
  struct Case { Vector3 world; };
  const Case cases[] = {{{0, 0, 0}}, {{3.5f, -2, 0}}, {{-1, 4, 5}}};
  for (auto& k : cases) {
    Vector3 s = c->WorldToScreenPoint(k.world);
    ExpectVec(c->ScreenToWorldPoint(s), k.world);
  }
  Ray r = c->ScreenPointToRay({540, 1920, 0});
  ExpectVec(r.direction, {0, 0, 1});
  EXPECT_NEAR(r.origin.y, 6, 1e-3f);
}

TEST(Camera, PerspectiveScreenToWorldAndBack) {
  Engine e;
  Camera* c = MakeCamera({0, 2, -10}, {20, 30, 0});
  c->orthographic = false;
  c->fieldOfView = 60;
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 8}};
  for (Vector3 p : points) {
    Vector3 s = c->WorldToScreenPoint(p);
    EXPECT_GT(s.z, 0);  // in front of the camera
    ExpectVec(c->ScreenToWorldPoint(s), p, 2e-3f);
    // The ray through the point's screen position passes through the point.
    Ray r = c->ScreenPointToRay(s);
    Vector3 toP = p - r.origin;
    float along = Vector3::Dot(toP, r.direction);
    ExpectVec(r.GetPoint(along), p, 2e-3f);
  }
  // Straight ahead at distance d, the top edge of the screen is d * tan(fov / 2) above.
  Camera* flat = MakeCamera({0, 0, 0}, {}, "Untagged");
  flat->orthographic = false;
  flat->fieldOfView = 90;
  ExpectVec(flat->ScreenToWorldPoint({540, 1920, 4}), {0, 4, 4});
}

TEST(Camera, SwitchingProjectionAtRunTime) {
  Engine e;
  Camera* c = MakeCamera({0, 0, -10});
  Vector3 p{1, 1, 0};
  Vector3 ortho = c->WorldToScreenPoint(p);
  c->orthographic = false;
  c->fieldOfView = 60;
  Vector3 persp = c->WorldToScreenPoint(p);
  // Orthographic size 5: one unit is 192 px; perspective at distance 10 with 60 degrees: the half
  // height is 10 tan 30.
  EXPECT_NEAR(ortho.y - 960, 192, 1e-2f);
  EXPECT_NEAR(persp.y - 960, 960 / (10 * std::tan(30 * Mathf::Deg2Rad)), 1e-2f);
  c->orthographic = true;
  ExpectVec(c->WorldToScreenPoint(p), ortho);
}

TEST(Camera, ViewportRectMapsIntoItsPartOfTheScreen) {
  Engine e;
  Camera* c = MakeCamera({0, 0, -10});
  c->rect = {0.5f, 0, 0.5f, 0.5f};  // bottom-right quarter
  Rect pr = c->pixelRect();
  EXPECT_FLOAT_EQ(pr.x, 540);
  EXPECT_FLOAT_EQ(pr.width, 540);
  EXPECT_FLOAT_EQ(pr.height, 960);
  ExpectVec(c->WorldToScreenPoint({0, 0, 0}), {810, 480, 10});
  ExpectVec(c->ScreenToWorldPoint({810, 480, 10}), {0, 0, 0});
}

TEST(Camera, ScriptedTapsLocateWorldObjectsThroughTheMainCamera) {
  Engine e;
  GameObject* go = GameObject::Create("Apple");
  go->transform()->localPosition = {1, 2, 0};
  EXPECT_FALSE(e.LocateOnScreen(go).has_value());  // no camera yet
  Camera* c = MakeCamera({0, 0, -10});
  auto pos = e.LocateOnScreen(go);
  ASSERT_TRUE(pos.has_value());
  EXPECT_NEAR(pos->x, 540 + 192, 1e-2f);  // 1920 / (2 * 5) pixels per unit
  EXPECT_NEAR(pos->y, 960 + 384, 1e-2f);
  // A sprite whose pivot is not its centre is tapped in the middle of what is drawn.
  auto* r = go->AddComponent<SpriteRenderer>();
  Sprite s;
  std::string err;
  ASSERT_TRUE(Sprite::FromJson(json{{"shape", "rect"}, {"size", {100, 100}}, {"pivot", {0, 0}}}, s, err)) << err;
  r->sprite = s;
  pos = e.LocateOnScreen(go);
  EXPECT_NEAR(pos->x, 540 + 192 * 1.5f, 1e-2f);
  // Behind the camera: nowhere.
  go->transform()->localPosition = {0, 0, -20};
  EXPECT_FALSE(e.LocateOnScreen(go).has_value());
  (void)c;
}

TEST(Camera, MainIsTheTaggedEnabledCamera) {
  Engine e;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera({}, {}, "Untagged");
  EXPECT_EQ(Camera::main(), other);  // no tagged camera: the first enabled one
  Camera* main = MakeCamera({}, {}, "MainCamera");
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  main->SetEnabled(true);
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), other);
  main->gameObject()->SetActive(true);
  Object::DestroyImmediate(main->gameObject());
  EXPECT_EQ(Camera::main(), other);
  other->depth = 3;
  Camera* c2 = MakeCamera({}, {}, "Untagged");
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], c2);  // drawn first: lower depth
  other->cullingMask = 1 << 5;
  EXPECT_TRUE(other->Culls(0));
  EXPECT_FALSE(other->Culls(5));
}

}  // namespace
