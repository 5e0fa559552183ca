// Ropes drawn in a real window (under Xvfb in CI): two tubes cross and the one nearer the camera
// hides the other where they cross. Skipped when there is no display.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "tests/support/Pixels.h"

using namespace engine;
using json = nlohmann::json;

namespace {

using testpixels::At;
using testpixels::Pixel;

TEST(RopeShot, TheNearerRopeHidesTheFartherWhereTheyCross) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  EngineConfig cfg;
  cfg.screenWidth = 400;
  cfg.screenHeight = 600;
  cfg.headless = false;
  Engine e(cfg);
  e.settings.Set("audio", "null");
  e.settings.Set("physics.gravity", json::array({0, 0, 0}));  // the ropes stay where they are laid
  // An orthographic camera of half-height 3 units: x = 200 + 100 wx, y = 300 + 100 wy. The red
  // rope runs one way 0.5 nearer the camera than the blue one running the other way.
  json scene = json::parse(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "#000000"}]},
    {"name": "Light", "transform": {"rotation": [0, 0, 0]}, "components": [{"type": "Light", "ambient": "#FFFFFF"}]},
    {"name": "Blue", "components": [
      {"type": "Engine.Rope", "startOffset": [-1.5, -1.5, 0], "endOffset": [1.5, 1.5, 0], "segmentCount": 6, "radius": 0.15, "segmentLength": 0.7071},
      {"type": "MeshRenderer", "material": {"color": "#0000FF", "shader": "Unlit"}}, {"type": "Engine.RopeRenderer"}]},
    {"name": "Red", "components": [
      {"type": "Engine.Rope", "startOffset": [-1.5, 1.5, -0.5], "endOffset": [1.5, -1.5, -0.5], "segmentCount": 6, "radius": 0.15, "segmentLength": 0.7071},
      {"type": "MeshRenderer", "material": {"color": "#FF0000", "shader": "Unlit"}}, {"type": "Engine.RopeRenderer"}]}
  ]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSceneFromJson(e, e.activeScene(), scene, "ropes.json", errors));
  ASSERT_TRUE(errors.empty()) << errors[0];
  auto roots = e.activeScene().rootObjects();  // a copy: ropes make their segments as they wake
  for (auto* r : roots) e.ActivateTree(r);

  std::string path = (std::filesystem::temp_directory_path() / "gamebox_rope_shot.png").string();
  std::filesystem::remove(path);
  WindowOptions o;
  o.width = 200;
  o.height = 300;
  o.screenshotPath = path;
  o.screenshotAt = 0.1;
  LogCapture log;
  ASSERT_EQ(RunWindowed(e, o), 0) << log.Text();
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  Pixel cross = At(s, 200, 300);
  EXPECT_GT(cross.r, 200) << "the nearer rope is in front";
  EXPECT_LT(cross.b, 60);
  Pixel blue = At(s, 200 + 100, 300 + 100);  // on the blue rope only
  EXPECT_GT(blue.b, 200);
  EXPECT_LT(blue.r, 60);
  Pixel red = At(s, 200 - 100, 300 + 100);  // on the red rope only
  EXPECT_GT(red.r, 200);
  Pixel off = At(s, 200, 300 + 150);  // between the ropes
  EXPECT_LT(off.r + off.g + off.b, 30);
  Pixel thick = At(s, 200 + 100 + 9, 300 + 100 - 9);  // 0.13 units across the blue rope's axis: inside its 0.15 radius
  EXPECT_GT(thick.b, 200) << "drawn as thick as the rope";
  SDL_FreeSurface(s);
}

}  // namespace
