#pragma once
// Helpers of the games' tests: a random player's input script (presses with a short drag, two
// fingers at once, the back key, pause and resume, and typed digits, every quarter second), and the
// camera a level scene starts with on a given screen.
#include <nlohmann/json.hpp>
#include <memory>
#include <random>
#include <vector>

namespace linegametest {

inline std::vector<nlohmann::json> RandomPlayer(std::mt19937& rng, double seconds, float width = 1080, float height = 1920) {
  using json = nlohmann::json;
  std::uniform_real_distribution<float> x(0, width), y(0, height);
  std::vector<json> ev;
  for (double t = 0; t < seconds; t += 0.25) {
    switch (rng() % 6) {
      case 0:
      case 1: {
        float px = x(rng), py = y(rng);
        ev.push_back({{"t", t}, {"pointer", "down"}, {"x", px}, {"y", py}});
        ev.push_back({{"t", t + 0.1}, {"pointer", "move"}, {"x", px + 40}, {"y", py - 30}});
        ev.push_back({{"t", t + 0.2}, {"pointer", "up"}, {"x", px + 40}, {"y", py - 30}});
        break;
      }
      case 2:
        ev.push_back({{"t", t}, {"touch", "begin"}, {"id", 0}, {"x", x(rng)}, {"y", y(rng)}});
        ev.push_back({{"t", t + 0.05}, {"touch", "begin"}, {"id", 1}, {"x", x(rng)}, {"y", y(rng)}});
        ev.push_back({{"t", t + 0.15}, {"touch", "end"}, {"id", 1}, {"x", x(rng)}, {"y", y(rng)}});
        ev.push_back({{"t", t + 0.2}, {"touch", "end"}, {"id", 0}, {"x", x(rng)}, {"y", y(rng)}});
        break;
      case 3:
        ev.push_back({{"t", t}, {"key", "back"}});
        break;
      case 4:
        ev.push_back({{"t", t}, {"app", "pause"}});
        ev.push_back({{"t", t + 0.1}, {"app", "resume"}});
        break;
      default:
        ev.push_back({{"t", t}, {"text", std::to_string(rng() % 20)}});
        break;
    }
  }
  return ev;
}

}  // namespace linegametest

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace linegametest {

// An engine without a host that has started `scene` (one frame run) on a screen of w x h pixels,
// or null when the scene does not boot.
inline std::unique_ptr<engine::Engine> StartedOnScreen(const std::string& scene, int w, int h) {
  engine::EngineConfig cfg;
  cfg.screenWidth = w;
  cfg.screenHeight = h;
  auto e = std::make_unique<engine::Engine>(cfg);
  e->settings.Set("host", "none");
  if (!e->Boot(scene)) return nullptr;
  e->Frame(1.f / 60);
  return e;
}

// The main camera's field of view once `scene` has started on a screen of w x h pixels.
inline float FieldOfViewOn(const std::string& scene, int w, int h) {
  auto e = StartedOnScreen(scene, w, h);
  engine::Camera* cam = e ? engine::Camera::main() : nullptr;
  return cam ? cam->fieldOfView : -1;
}

}  // namespace linegametest
