#pragma once
// A headless engine on Riddle's real scenes, driven the way a player is: taps, drags, pinches,
// tilts and typed text go in through the scripted input feeder (virtual-screen pixels), results
// are read from the objects, the log and the store.
//
// Each level keeps its solution beside it (content/data/riddle/LevelN.solution.json, written by
// tools/levels/gen_riddle.py): the input that wins and the wrong plays the level must not reward.
#include "engine/content/Resources.h"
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
  // The first shipped level whose template uses component type `type` (0 when none does).
  static int LevelWith(const std::string& type) {
    for (int k = 1; k <= Riddle::kShippedLevels; ++k) {
      json t = ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/prefabs/Riddle/Level" + std::to_string(k) + ".json");
      if (t.dump().find("\"type\":\"" + type + "\"") != std::string::npos) return k;
    }
    return 0;
  }
  // A level of the test's own: the shipped level's objects are removed and these take their place.
  void ReplaceLevel(const std::vector<json>& children, const std::vector<json>& components = {}) {
    if (GC()->_objectLevel) engine::Object::DestroyImmediate(GC()->_objectLevel.get());
    engine::Prefab p;
    p.path = "test";
    json root = {{"name", "TestLevel"}, {"children", json(children)}};
    if (!components.empty()) root["components"] = json(components);
    p.data = std::make_shared<const json>(root);
    GC()->_objectLevel = engine::Instantiate(p);
    Run(0.1);
  }
  // A red square with a collider, and an answer behaviour when given.
  static json Sprite(const std::string& name, engine::Vector2 at, int order, json answer = nullptr) {
    json comps = json::array({{{"type", "SpriteRenderer"}, {"sortingOrder", order},
                               {"sprite", {{"shape", "rect"}, {"size", {100, 100}}, {"fill", "#FF0000"}}}},
                              {{"type", "BoxCollider2D"}, {"size", {1, 1}}}});
    if (!answer.is_null()) comps.push_back(answer);
    return {{"name", name}, {"transform", {{"position", {at.x, at.y, 0}}}}, {"components", comps}};
  }
  static engine::GameObject* Obj(const std::string& name) { return Find("TestLevel/" + name); }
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
  // Plays a solution's events and runs until `seconds` after their start (at least `settle` past
  // the last event), the time its glides, melts and timers need.
  void PlayFor(const json& events, double seconds, double settle = 1.0) {
    double last = 0;
    for (auto& e : events) last = std::max(last, e["t"].get<double>());
    PlayEvents(events, std::max(settle, seconds - last));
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
