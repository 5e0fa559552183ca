#pragma once
// A headless engine on Knot's real scenes, played the way a person plays: a press on a plug lifts
// it, the pointer slides sideways, lets go over a socket; results are read from the plugs, the
// judge, the panels and the store.
//
// Each level keeps its proof beside it (content/data/knot/KnotLevelN.solution.json, written by
// tools/levels/gen_knot.py): the start, a shortest list of moves (rope, socket), other orders of
// moves that also untangle it, a wrong move (a rope held down by another) and the input script of
// the moves for the runner.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "games/knot/KnotLevelCount.h"
#include "games/knot/KnotLevels.h"
#include "games/knot/decider.h"
#include "games/knot/moveup.h"
#include "games/knot/selecter.h"
#include "games/knot/ui.h"
#include "tests/games/support/LineGameFixture.h"

namespace knottest {

using json = nlohmann::json;
using linegametest::kDt;
using linegametest::ReadJsonFile;
using linegametest::ScriptedHost;

inline json Solution(int level) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/knot/KnotLevel" + std::to_string(level) + ".solution.json");
}

inline std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameKnot::kShippedLevels; ++k) v.push_back(k);
  return v;
}

// How a finger carries a plug: pixels per frame while sliding, where it presses on the plug
// (pixels from the middle of its face), how far past the socket it stops (in socket spacings), how
// long it waits while the plug rises and after letting go.
struct Hand {
  float stepPixels = 16;
  float pressDx = 0, pressDy = 0;
  float overshoot = 0;
  double rise = 0.35;
  double hold = 0.15;
  double after = 1.4;
};

class KnotFixture : public linegametest::LineGameFixture {
 protected:
  static constexpr double kUnitsPerPixel = 0.1 * 5 * 0.017453292;

  static int Stored() { return engine::PlayerPrefs::GetInt(GameKnot::kLevelKey, -1); }
  static GameKnot::moveup* Plug(int rope) {
    auto* go = Find("Level/Plug" + std::to_string(rope));
    return go ? go->GetComponent<GameKnot::moveup>() : nullptr;
  }
  static GameKnot::decider* Decider() {
    auto* go = Find("ropedecider");
    return go ? go->GetComponent<GameKnot::decider>() : nullptr;
  }
  static engine::GameObject* Socket(int i) { return Find("Level/Sockets/Socket" + std::to_string(i)); }
  bool Won() { return Decider() && Decider()->won() && Active("Canvas/WinPanel"); }
  // Every plug down in a socket, none moving.
  static bool AllSeated(int ropes) {
    for (int i = 0; i < ropes; ++i) {
      auto* p = Plug(i);
      if (!p || !p->up || p->upp || p->downn || p->keepmoveing || p->dragon) return false;
    }
    return true;
  }
  // The socket a plug stands over (by its x), or -1.
  static int SocketOf(int rope, const json& sol) {
    float x = Plug(rope)->transform()->position().x;
    const auto& xs = sol["socketX"];
    for (size_t i = 0; i < xs.size(); ++i)
      if (std::fabs(xs[i].get<float>() - x) < 0.05f) return (int)i;
    return -1;
  }
  // Where a point of the world is on the virtual screen through the level's camera.
  static engine::Vector2 Screen(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The middle of a plug's face as the player sees it.
  static engine::Vector2 PlugOnScreen(int rope) {
    engine::Vector3 p = Plug(rope)->transform()->position();
    return Screen(p + engine::Vector3(0, 0, -0.2f));
  }

  // The pointer events that carry `rope`'s plug to socket `to`, stamped from 0.
  std::vector<json> MoveEvents(int rope, int to, const json& sol, const Hand& h = {}) {
    std::vector<json> ev;
    engine::Vector2 at = PlugOnScreen(rope) + engine::Vector2(h.pressDx, h.pressDy);
    float fromX = Plug(rope)->transform()->position().x;
    float spacing = sol["socketX"].size() > 1 ? sol["socketX"][1].get<float>() - sol["socketX"][0].get<float>() : 1;
    float toX = sol["socketX"][to].get<float>() + h.overshoot * spacing;
    double pixels = (toX - fromX) / kUnitsPerPixel;
    double t = 0;
    ev.push_back({{"t", t}, {"pointer", "down"}, {"x", at.x}, {"y", at.y}});
    t += h.rise;
    int steps = std::max(1, (int)std::ceil(std::fabs(pixels) / h.stepPixels));
    for (int i = 1; i <= steps; ++i) {
      ev.push_back({{"t", t}, {"pointer", "move"}, {"x", at.x + pixels * i / steps}, {"y", at.y}});
      t += kDt;
    }
    t += h.hold;
    ev.push_back({{"t", t}, {"pointer", "up"}, {"x", at.x + pixels}, {"y", at.y}});
    return ev;
  }
  void MovePlug(int rope, int to, const json& sol, const Hand& h = {}) { Play(MoveEvents(rope, to, sol, h), h.after); }
  // Plays moves [[rope, socket], ...] and waits for the ropes to settle and the judge to decide.
  bool PlayMoves(const json& moves, const json& sol, const Hand& h = {}, double settle = 5) {
    for (auto& m : moves) MovePlug(m[0].get<int>(), m[1].get<int>(), sol, h);
    for (double waited = 0; waited < settle && !Won(); waited += 0.25) Run(0.25);
    return Won();
  }
  static json Moves(const json& sol) {
    json out = json::array();
    for (auto& m : sol["moves"]) out.push_back({m["rope"], m["to"]});
    return out;
  }
};

}  // namespace knottest
