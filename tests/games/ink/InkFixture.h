#pragma once
// A headless engine on Ink's real scenes, driven the way a player is: strokes and taps go in
// through the scripted input feeder (virtual-screen pixels), results are read from the objects,
// the log and the store.
//
// Each level keeps its solution stroke beside it (content/data/ink/InkLevelN.solution.json,
// written by tools/levels/gen_ink.py): the stroke that wins, one through a forbidden zone and one
// that stops too early.
#include "tests/games/support/LineGameFixture.h"
#include "games/ink/InkLevelCount.h"
#include "engine/ui/Text.h"
#include "games/ink/GameManager.h"

namespace inktest {

using json = nlohmann::json;
using linegametest::kDt;
using linegametest::ReadJsonFile;
using linegametest::ScriptedHost;

inline json Solution(int level) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/ink/InkLevel" + std::to_string(level) + ".solution.json");
}

class InkFixture : public linegametest::LineGameFixture {
 protected:
  static int Stored() { return engine::PlayerPrefs::GetInt("InkLevel No. ", -1); }
  static GameInk::GameManager* Manager() { return GameInk::GameManager::instance.get(); }
  // The real object replaced the faulty drawing.
  bool Revealed() { return Active("RealObject") && !Active("FaultyObject"); }
  bool Completed() { return Revealed() && Active("Canvas/LevelComplete"); }
};

}  // namespace inktest
