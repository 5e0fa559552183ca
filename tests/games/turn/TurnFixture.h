#pragma once
// A headless engine on Turn's real scenes, driven the way a player is: taps go in through the
// scripted input feeder, results are read from the objects, the log and the store.
//
// Each level keeps its solution beside it (content/data/turn/TurnLevelN.solution.json, written by
// tools/levels/gen_turn.py from the solver): the pieces to tap, in order, one entry per tap.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "games/turn/MaterialColor.h"
#include "games/turn/RotateMe.h"
#include "games/turn/Rotateit.h"
#include "games/turn/TurnLevelCount.h"
#include "games/turn/TurnLevels.h"
#include "tests/games/support/LineGameFixture.h"

namespace turntest {

using json = nlohmann::json;
using linegametest::kDt;
using linegametest::ReadJsonFile;

inline json Solution(int level) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/turn/TurnLevel" + std::to_string(level) + ".solution.json");
}
inline std::string LevelScene(int level) { return "TurnLevel" + std::to_string(level); }

constexpr double kTapGap = 0.4;  // a turn takes 0.3 s

class TurnFixture : public linegametest::LineGameFixture {
 protected:
  static int Stored() { return engine::PlayerPrefs::GetInt("Turnlv", -1); }
  static GameTurn::Rotateit* Controller() {
    auto* go = Find("Level");
    return go ? go->GetComponent<GameTurn::Rotateit>() : nullptr;
  }
  static bool Solved() { return Controller() && Controller()->rotate; }
  bool WinShown() { return Active("Canvas/WinPanel") && !Active("Canvas/CanvasStuff"); }
  static int Yaw(int piece) { return GameTurn::RotateMe::ReadYaw(Find("Pipes/P" + std::to_string(piece))->transform()); }

  // Taps on named objects, `gap` seconds apart, then `after` seconds.
  void TapAll(const std::vector<std::string>& paths, double gap = kTapGap, double after = 0.5) {
    std::vector<json> ev;
    for (size_t i = 0; i < paths.size(); ++i) ev.push_back({{"t", i * gap}, {"tap", paths[i]}});
    Play(ev, after);
  }
  // A press and release at a screen pixel (a finger that is not exact).
  void PressAt(engine::Vector2 p, double hold = 0.05) {
    Play({json{{"t", 0}, {"pointer", "down"}, {"x", p.x}, {"y", p.y}}, json{{"t", hold}, {"pointer", "up"}, {"x", p.x}, {"y", p.y}}},
         0.0);
  }
  engine::Vector2 ScreenOf(const std::string& path) { return *E().LocateOnScreen(Find(path)); }
  // Plays the level's solution and waits for the colour wave, the camera and the panel.
  void Solve(int level) {
    json sol = Solution(level);
    TapAll(sol["taps"].get<std::vector<std::string>>());
  }
  bool PipesColoured() {
    auto* pipes = Find("Pipes");
    for (auto* p : pipes->transform()->children())
      for (auto* r : p->GetChild(0)->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (!(r->GetColor("_Color") == Find("Water")->GetComponent<GameTurn::MaterialColor>()->_material.color)) return false;
    return true;
  }
};

}  // namespace turntest
