#pragma once
// A headless engine on Riddle's real scenes, driven the way a player is: taps, drags, pinches,
// tilts and typed text go in through the scripted input feeder (virtual-screen pixels), results
// are read from the objects, the log and the store.
//
// Each level keeps its solution beside it (content/data/riddle/LevelN.solution.json, written by
// tools/levels/gen_riddle.py): the input that wins and the wrong plays the level must not reward.
#include "engine/ui/Text.h"
#include "games/riddle/GameControllers.h"
#include "games/riddle/KeySave.h"
#include "games/riddle/RiddleLevelCount.h"
#include "games/riddle/UiControllers.h"
#include "tests/games/support/LineGameFixture.h"

namespace riddletest {

using json = nlohmann::json;
using linegametest::kDt;
using linegametest::ReadJsonFile;
using linegametest::ScriptedHost;

inline json Solution(int level) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/riddle/Level" + std::to_string(level) + ".solution.json");
}

class RiddleFixture : public linegametest::LineGameFixture {
 protected:
  static constexpr const char* kPlay = "Canvas/PanelGamePlay";
  static constexpr const char* kComplete = "CanvasPanels/PanelCompleteLv";
  static constexpr const char* kTips = "CanvasPanels/PanelTips";

  static int GetInt(const std::string& key, int def = -1) { return engine::PlayerPrefs::GetInt(key, def); }
  static void SetInt(const std::string& key, int v) { engine::PlayerPrefs::SetInt(key, v); }

  // Opens the gameplay scene on level index `index` (the store says so, as a level button does).
  bool StartLevel(int index, int levelWin = -1) {
    SetInt(KeySave::levelPlay, index);
    if (levelWin >= 0) SetInt(KeySave::levelWin, levelWin);
    return Boot("RiddleGamePlay");
  }
  static GameControllers* GC() { return GameControllers::Instance.get(); }
  static UiControllers* UI() { return UiControllers::Instance.get(); }
  static std::string TextOf(const std::string& path) {
    auto* go = Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // The right verdict has been given and the completion panel shows.
  bool Completed() { return GC() && GC()->_checkComplete && Active(kComplete) && !Active(kPlay); }
  int Wrongs() const { return Count("回答错误"); }
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& e : log.entries())
      if (e.message == line) ++n;
    return n;
  }
  // Plays a list of runner events whose times count from now.
  void PlayEvents(const json& events, double after = 0.3) {
    std::vector<json> v(events.begin(), events.end());
    if (v.empty()) {
      Run(after);
      return;
    }
    Play(v, after);
  }
  static engine::Vector2 WorldPos(engine::GameObject* go) {
    if (!go) return {-99, -99};
    engine::Vector3 p = go->transform()->position();
    return {p.x, p.y};
  }
  // Where a world point shows on the virtual screen.
  static engine::Vector2 Screen(engine::Vector2 world) { return GameControllers::WorldToScreen(engine::Vector3(world.x, world.y, 0)); }
  static json Down(engine::Vector2 s, double t) { return {{"t", t}, {"pointer", "down"}, {"x", s.x}, {"y", s.y}}; }
  static json Move(engine::Vector2 s, double t) { return {{"t", t}, {"pointer", "move"}, {"x", s.x}, {"y", s.y}}; }
  static json Up(engine::Vector2 s, double t) { return {{"t", t}, {"pointer", "up"}, {"x", s.x}, {"y", s.y}}; }
  // A tap on a world point.
  void TapWorld(engine::Vector2 w) { Play({Down(Screen(w), 0), Up(Screen(w), 0.08)}); }
  // A press on world point a, a move to b one step a frame, a release at b.
  void DragWorld(engine::Vector2 a, engine::Vector2 b, int steps = 20) {
    std::vector<json> ev{Down(Screen(a), 0)};
    for (int i = 1; i <= steps; ++i) ev.push_back(Move(Screen(a + (b - a) * ((float)i / steps)), i * kDt));
    ev.push_back(Up(Screen(b), steps * kDt + 0.1));
    Play(ev);
  }
};

}  // namespace riddletest
