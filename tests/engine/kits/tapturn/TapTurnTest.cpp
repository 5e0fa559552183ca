// The tap-turn kit in small scenes built in code: which screens are tall, the camera fitted to
// them, the collider under the pointer through the main camera, and the hint hidden by a press.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/kits/tapturn/TapTurn.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The match is on exact pixel sizes, not on the aspect ratio: 1080x2341 is one pixel off a tall
// size and is refused, and 2340x1080 shows that width and height are not interchangeable.
TEST(TapTurn, TallScreensAreTheFourListed) {
  struct Case {
    int w, h;
    bool tall;
  } cases[] = {{1080, 2340, true}, {1440, 2960, true}, {1080, 2160, true}, {720, 1520, true},
               {1080, 1920, false}, {2340, 1080, false}, {1536, 2048, false}, {1080, 2341, false}};
  for (auto c : cases) EXPECT_EQ(kits::IsTallScreen(c.w, c.h), c.tall) << c.w << "x" << c.h;
}

TEST(TapTurn, TheCameraGetsTheFieldOfViewOrTheOrthographicSize) {
  struct Case {
    int w, h;
    bool ortho, orthoToo;
    // The size is fitted only when the camera is orthographic and orthoToo is set. Otherwise a
    // tall screen changes the field of view, even on an orthographic camera, as the last row shows
    // with 70 and 5.
    float fov, size;
  } cases[] = {{1080, 1920, false, true, 60, 5},  {1080, 2340, false, true, 70, 5},   {1080, 1920, true, true, 60, 11.5f},
               {720, 1520, true, true, 60, 12.7f}, {720, 1520, true, false, 70, 5}};
  for (auto c : cases) {
    EngineConfig cfg;
    cfg.screenWidth = c.w;
    cfg.screenHeight = c.h;
    // FitCameraToScreen takes no size, so the case's width and height can reach it only through
    // this engine's config.
    Engine e(cfg);
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographic = c.ortho;
    kits::FitCameraToScreen(cam, c.orthoToo);
    EXPECT_EQ(cam->fieldOfView, c.fov) << c.w << "x" << c.h;
    EXPECT_EQ(cam->orthographicSize, c.size) << c.w << "x" << c.h;
  }
  kits::FitCameraToScreen(nullptr, true);  // no camera: nothing to fit
}

TEST(TapTurn, ThePointerRayHitsTheNearestColliderOrNothing) {
  Engine e;
  auto* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->localPosition = {0, 0, -10};
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = false;
  auto* nearBox = GameObject::Create("Near");
  nearBox->AddComponent<BoxCollider>();
  auto* farBox = GameObject::Create("Far");
  farBox->transform()->localPosition = {0, 0, 5};
  farBox->AddComponent<BoxCollider>()->size = {10, 10, 1};
  e.Frame(1.f / 60);
  RaycastHit hit;
  e.input.PointerMove({540, 960});
  ASSERT_TRUE(kits::PointerRaycast(hit));
  EXPECT_EQ(hit.collider->gameObject(), nearBox);
  // With a 60 degree vertical field of view over 1920 pixels, 200 pixels sideways is about 1.2
  // units at the near box, past its side, and 1.8 at the far one, inside its half width of 5.
  e.input.PointerMove({540 + 200, 960});
  ASSERT_TRUE(kits::PointerRaycast(hit));
  EXPECT_EQ(hit.collider->gameObject(), farBox);
  e.input.PointerMove({-3000, -3000});
  EXPECT_FALSE(kits::PointerRaycast(hit));
}

TEST(TapTurn, TheHintHidesAtTheFirstPress) {
  Engine e;
  auto* hand = GameObject::Create("Hand");
  auto* demo = GameObject::Create("Demo")->AddComponent<kits::DemoHint>();
  demo->DemoObject = hand;
  e.Frame(1.f / 60);
  e.Frame(1.f / 60);
  EXPECT_TRUE(hand->activeSelf());
  e.input.PointerDown(0, {100, 100});
  // Update() is called by hand, with no frame between, so the press is still new when the hint
  // looks for it.
  demo->Update();
  EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
