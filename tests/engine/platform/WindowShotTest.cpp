// A real window (under Xvfb in CI): a scene with a camera, sprites, a mesh, a line and a canvas
// is drawn and captured; the PNG has the virtual screen's size and the expected colours where
// each thing was drawn. Skipped when there is no display.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "tests/support/Pixels.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

using testpixels::At;
using testpixels::Pixel;

void ExpectNear(Pixel p, Pixel want, int tol = 12) {
  EXPECT_NEAR(p.r, want.r, tol);
  EXPECT_NEAR(p.g, want.g, tol);
  EXPECT_NEAR(p.b, want.b, tol);
}

TEST(WindowShot, DrawsCamerasSpritesMeshesAndCanvasesIntoThePng) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  EngineConfig cfg;
  cfg.screenWidth = 400;
  cfg.screenHeight = 600;
  cfg.headless = false;
  Engine e(cfg);
  e.settings.Set("audio", "null");
  // World: an orthographic camera of half-height 3 units (100 px per unit on a 600 px screen).
  json scene = json::parse(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "#203040", "cullingMask": -257}]},
    {"name": "Red", "transform": {"position": [-1, 1.5, 0]},
     "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [100, 100], "fill": "#FF0000"}}]},
    {"name": "Green", "transform": {"position": [1, 1.5, 0]},
     "components": [{"type": "SpriteRenderer", "sprite": {"shape": "circle", "size": [100, 100], "fill": "#00FF00"}}]},
    {"name": "Under", "transform": {"position": [0, -1.5, 0]},
     "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [60, 60], "fill": "#0000FF"}, "sortingOrder": 1}]},
    {"name": "Over", "transform": {"position": [0, -1.5, 0]},
     "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [30, 30], "fill": "#FFFFFF"}, "sortingOrder": 2}]},
    {"name": "Box", "transform": {"position": [-1.2, -0.2, 0], "rotation": [30, 45, 0]},
     "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": {"color": "#FF8040"}}]},
    {"name": "Light", "transform": {"rotation": [50, -30, 0]}, "components": [{"type": "Light"}]},
    {"name": "Inset Camera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "depth": 1, "clearFlags": 3, "rect": [0.75, 0, 0.25, 0.2], "cullingMask": 256}]},
    {"name": "OnlyInInset", "layer": 8,
     "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [1000, 1000], "fill": "#00FFFF"}}]},
    {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[-2, -2.5, 0], [2, -2.5, 0]], "startWidth": 0.2, "endWidth": 0.2,
                                      "startColor": "#FFFF00", "endColor": "#FFFF00"}]},
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [400, 600]}],
     "children": [
       {"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 50]},
        "components": [{"type": "Image", "color": "#FF8800"}]},
       {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [310, 360], "sizeDelta": [160, 40]},
        "components": [{"type": "Image", "color": "#FF00AA", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5}]},
       {"name": "Label", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 50]},
        "components": [{"type": "Text", "text": "开始游戏 🎮", "fontSize": 36, "alignment": "MiddleCenter", "color": "#000000"}]}
     ]}
  ]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSceneFromJson(e, e.activeScene(), scene, "shot.json", errors));
  ASSERT_TRUE(errors.empty()) << errors[0];
  for (auto* r : e.activeScene().rootObjects()) e.ActivateTree(r);
  int overlayRuns = 0;
  e.Service<Renderer>().AddOverlay([&](Renderer& r) {
    ++overlayRuns;
    r.DrawRect({10, 10, 40, 40}, Color{1, 0, 1, 1}, 8);
  });

  // Named by process, so runs of the suite side by side do not share the file.
  std::string path = (std::filesystem::temp_directory_path() / ("gamebox_window_shot-" + std::to_string(::getpid()) + ".png")).string();
  std::filesystem::remove(path);
  WindowOptions o;
  o.width = 200;
  o.height = 300;
  o.screenshotPath = path;
  o.screenshotAt = 0.1;
  LogCapture log;
  ASSERT_EQ(RunWindowed(e, o), 0) << log.Text();
  EXPECT_GT(overlayRuns, 0);  // overlays added to the null renderer moved to the window's
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 400);  // the virtual screen's size, whatever the window's
  EXPECT_EQ(s->h, 600);
  // World units to pixels: x = 200 + 100 * wx, y = 300 + 100 * wy.
  ExpectNear(At(s, 100, 450), {255, 0, 0});        // the red square
  ExpectNear(At(s, 300, 450), {0, 255, 0});        // the green circle's centre
  ExpectNear(At(s, 300 + 45, 450 + 45), {32, 48, 64});  // outside the circle, inside its box
  ExpectNear(At(s, 200 + 25, 150), {0, 0, 255});   // the blue square around the white one
  ExpectNear(At(s, 200, 150), {255, 255, 255});    // sorting order 2 on top
  ExpectNear(At(s, 200, 50), {255, 255, 0});       // the line
  ExpectNear(At(s, 350, 60), {0, 255, 255});       // the inset camera draws only layer 8, in its viewport
  EXPECT_GT(std::abs(At(s, 250, 60).b - 255) + std::abs(At(s, 250, 60).r), 100);  // the main camera culls it
  Pixel box = At(s, 80, 280);                      // the lit cube: orange, shaded
  EXPECT_GT(box.r, 120);
  EXPECT_GT(box.r, box.g);
  EXPECT_GT(box.g, box.b);
  ExpectNear(At(s, 5, 300), {32, 48, 64});         // the camera's clear colour
  ExpectNear(At(s, 2, 598), {255, 136, 0});        // the overlay canvas's bar, at the top edge
  ExpectNear(At(s, 30, 30), {255, 0, 255});        // the overlay rectangle
  ExpectNear(At(s, 260, 360), {255, 0, 170});      // the filled half of the bar
  ExpectNear(At(s, 360, 360), {32, 48, 64});       // the empty half
  // The label: dark text pixels inside the bar's middle.
  int dark = 0;
  for (int x = 120; x < 280; ++x)
    for (int y = 555; y < 595; ++y) {
      Pixel p = At(s, x, y);
      if (p.r < 100 && p.g < 100) ++dark;
    }
  EXPECT_GT(dark, 50) << "no text drawn in the bar";
  // The emoji after the text comes from the colour emoji font: greys unlike the bar and the text.
  int grey = 0;
  for (int x = 200; x < 330; ++x)
    for (int y = 555; y < 595; ++y) {
      Pixel p = At(s, x, y);
      if (std::abs(p.r - p.b) < 40 && p.r > 80 && p.r < 230) ++grey;
    }
  EXPECT_GT(grey, 20) << "no emoji drawn after the text";
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

}  // namespace
