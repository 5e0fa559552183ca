#pragma once
// A headless engine on Sketch's real scenes, driven the way a player is: strokes and taps go in
// through the scripted input feeder (virtual-screen pixels), results are read from the objects,
// the log and the store.
//
// Each level keeps its solution stroke beside it (content/data/sketch/SketchLevelN.solution.json,
// written by tools/levels/gen_sketch.py): the stroke that wins, one through a penalty zone, one
// that stops too early.
#include "tests/games/support/LineGameFixture.h"
#include "games/sketch/SketchLevelCount.h"
#include "engine/ui/Text.h"
#include "games/sketch/checker.h"

namespace sketchtest {

using json = nlohmann::json;
using linegametest::kDt;
using linegametest::ReadJsonFile;
using linegametest::ScriptedHost;

inline json Solution(int level) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/sketch/SketchLevel" + std::to_string(level) + ".solution.json");
}

class SketchFixture : public linegametest::LineGameFixture {
 protected:
  static int Stored() { return engine::PlayerPrefs::GetInt("SketchLevel", -1); }
  static GameSketch::checker* Checker() {
    auto* go = Find("checker");
    return go ? go->GetComponent<GameSketch::checker>() : nullptr;
  }
  bool Won() { return Active("Second") && !Active("First") && Active("Stars") && Active("Canvas/WinPanel"); }
};

}  // namespace sketchtest
