#pragma once
// A headless engine on Pivot's real scenes, driven the way a player is: taps and typing go in
// through the scripted input feeder, results are read from the objects, the log and the store.
//
// Each level keeps its solution beside it (content/data/pivot/PivotLevelN.solution.json, written
// by tools/levels/gen_pivot.py from its solver): the pieces or spots to tap in order, or the
// answer to type, and objects whose tap is a wrong one.
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "games/pivot/PivotLevelCount.h"
#include "games/pivot/PivotLevels.h"
#include "games/pivot/RestartLevel.h"
#include "games/pivot/RotateMe.h"
#include "games/pivot/TweenController.h"
#include "games/pivot/Rotateit.h"
#include "tests/games/support/LineGameFixture.h"

namespace pivottest {

using json = nlohmann::json;
using linegametest::kDt;
using linegametest::ReadJsonFile;

inline json Solution(int level) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/pivot/PivotLevel" + std::to_string(level) + ".solution.json");
}
inline std::string LevelScene(int level) { return "PivotLevel" + std::to_string(level); }

// Seconds between taps: a piece turns home in 1 s; a spot takes a tap at once.
inline double TapGap(const json& sol) { return sol["mode"] == "moving" ? 1.15 : 0.45; }

class PivotFixture : public linegametest::LineGameFixture {
 protected:
  static GamePivot::Rotateit* Controller() {
    auto* go = Find("Level");
    return go ? go->GetComponent<GamePivot::Rotateit>() : nullptr;
  }
  static GamePivot::RestartLevel* Buttons() { return Find("LevelButtons")->GetComponent<GamePivot::RestartLevel>(); }
  static int Stored() { return engine::PlayerPrefs::GetInt("SaveLevel", -1); }
  bool Won() { return Controller()->rotate && Active("Canvas/WinPanel") && !Active("Canvas/CanvasStuff"); }
  bool Lost() { return Controller()->failed && Active("Canvas/LosePanel") && !Active("Canvas/CanvasStuff"); }
  int StarsShown() {
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += Active("Canvas/CanvasStuff/Star" + std::to_string(i));
    return n;
  }

  // The level's solution as a player plays it: the taps `gap` seconds apart, or the answer typed
  // into the field and confirmed; then `after` seconds (once the last piece is home).
  void PlaySolution(const json& sol, double after = 0.3) {
    if (sol.contains("answer")) {
      Answer(std::to_string(sol["answer"].get<int>()), after);
      return;
    }
    std::vector<json> ev;
    double t = 0;
    for (auto& path : sol["taps"]) {
      ev.push_back({{"t", t}, {"tap", path}});
      t += TapGap(sol);
    }
    Play(ev, after + (sol["mode"] == "moving" ? 1.05 : 0.0));
  }
  void Answer(const std::string& typed, double after = 0.3) {
    Play({json{{"t", 0}, {"tap", "Canvas/CanvasStuff/AnswerInput"}}, json{{"t", 0.2}, {"text", typed}},
          json{{"t", 0.4}, {"tap", "Canvas/CanvasStuff/AnswerButton"}}},
         after);
  }
  // After the last piece: 1 s to the end animation, 1.2 s to the panel, 1.5 s to its inside.
  void WaitForWinPanel() { Run(3.9); }
  void PressAt(engine::Vector2 p) {
    Play({json{{"t", 0}, {"pointer", "down"}, {"x", p.x}, {"y", p.y}}, json{{"t", 0.05}, {"pointer", "up"}, {"x", p.x}, {"y", p.y}}}, 0.05);
  }
  engine::Vector2 ScreenOf(const std::string& path) { return *E().LocateOnScreen(Find(path)); }

  // Opens a copy of a shipped level in which the component `type` on the object at `path` has
  // `field` set to `value` (a broken level).
  bool OpenChangedLevel(int level, const std::string& path, const std::string& type, const std::string& field, const json& value) {
    return OpenChangedScene(LevelScene(level), "scenes/" + LevelScene(level) + ".json", [&](json& scene) {
      json* c = linegametest::SceneComponent(scene, path, type);
      if (c) (*c)[field] = value;
      return c != nullptr;
    });
  }
};

}  // namespace pivottest
