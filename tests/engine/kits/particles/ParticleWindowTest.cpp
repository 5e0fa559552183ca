// Bursts drawn by the GL renderer in a real window (under Xvfb in CI): still particles of a 2D and
// a 3D burst show in their colours where they are, above the sprite behind them, in the
// perspective camera's view as in the orthographic one. Skipped without a display.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b;
};

Pixel At(SDL_Surface* s, int x, int yFromBottom) {
  int y = s->h - 1 - yFromBottom;
  Uint32 v = 0;
  std::memcpy(&v, (uint8_t*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

void ExpectNear(Pixel p, Pixel want, int tol = 16) {
  EXPECT_NEAR(p.r, want.r, tol);
  EXPECT_NEAR(p.g, want.g, tol);
  EXPECT_NEAR(p.b, want.b, tol);
}

// Each test writes its own file: CTest runs them at the same time.
SDL_Surface* Shoot(const char* cameraJson, const std::string& file) {
  EngineConfig cfg;
  cfg.screenWidth = 400;
  cfg.screenHeight = 600;
  cfg.headless = false;
  Engine e(cfg);
  e.settings.Set("audio", "null");
  // Particles that neither move nor fade for the picture: speed 0, no gravity, a long life.
  std::string text = std::string(R"({"objects": [)") + cameraJson + R"(,
    {"name": "Back", "transform": {"position": [-1, 0, 1]},
     "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [200, 200], "fill": "#0000FF"}}]},
    {"name": "Flat", "transform": {"position": [-1, 0, 0]},
     "components": [{"type": "Engine.ParticleBurst", "preset": "Confetti", "count": 3, "speed": 0, "gravity": 0, "lifetime": 30,
                     "size": 0.6, "colors": ["#FF0000"], "colorOverLife": ["#FFFFFF"],
                     "sprite": {"shape": "rect", "size": [60, 60], "fill": "#FFFFFF"}}]},
    {"name": "Round", "transform": {"position": [1, 0, 0]},
     "components": [{"type": "Engine.ParticleBurst", "preset": "Splashes", "threeD": true, "count": 3, "speed": 0, "gravity": 0,
                     "lifetime": 30, "size": 0.8, "colors": ["#00FF00"], "colorOverLife": ["#FFFFFF"]}]}
  ]})";
  std::vector<std::string> errors;
  EXPECT_TRUE(BuildSceneFromJson(e, e.activeScene(), nlohmann::json::parse(text), "shot.json", errors));
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  for (auto* r : e.activeScene().rootObjects()) e.ActivateTree(r);
  std::string path = (std::filesystem::temp_directory_path() / file).string();
  std::filesystem::remove(path);
  WindowOptions o;
  o.width = 200;
  o.height = 300;
  o.screenshotPath = path;
  o.screenshotAt = 0.1;
  LogCapture log;
  EXPECT_EQ(RunWindowed(e, o), 0) << log.Text();
  SDL_Surface* s = IMG_Load(path.c_str());
  EXPECT_NE(s, nullptr) << IMG_GetError();
  return s;
}

TEST(ParticleWindow, BurstsAreDrawnWhereTheirParticlesAre) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  // Orthographic, half-height 3 units: x = 200 + 100 * wx, y = 300 + 100 * wy.
  SDL_Surface* s = Shoot(R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "#202020"}]})",
                         "gamebox_particles_ortho.png");
  ASSERT_TRUE(s);
  Pixel flat = At(s, 100, 300);
  EXPECT_GT(flat.r, 200) << "the red scraps, over the blue sprite";
  EXPECT_LT(flat.b, 60);
  ExpectNear(At(s, 100 + 85, 300), {0, 0, 255});  // the sprite beside the scraps
  ExpectNear(At(s, 300, 300), {0, 255, 0});       // the green drops' centre
  ExpectNear(At(s, 300 + 60, 300 + 60), {32, 32, 32});  // round: not a square
  ExpectNear(At(s, 200, 500), {32, 32, 32});
  SDL_FreeSurface(s);
}

TEST(ParticleWindow, APerspectiveCameraSeesThemFacingIt) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  // Looking down at the scene from above and in front: the quads still face the camera.
  SDL_Surface* s = Shoot(R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 4, -6], "rotation": [33.7, 0, 0]},
     "components": [{"type": "Camera", "orthographic": false, "fieldOfView": 60, "backgroundColor": "#202020"}]})",
                         "gamebox_particles_perspective.png");
  ASSERT_TRUE(s);
  int green = 0, red = 0;
  for (int x = 0; x < 400; x += 2)
    for (int y = 0; y < 600; y += 2) {
      Pixel p = At(s, x, y);
      green += p.g > 200 && p.r < 60 && p.b < 60;
      red += p.r > 200 && p.g < 60 && p.b < 60;
    }
  EXPECT_GT(green, 100) << "the drops face the camera (a quad seen edge-on would vanish)";
  EXPECT_GT(red, 30) << "the scraps flutter: narrower than they are tall";
  SDL_FreeSurface(s);
}

}  // namespace
