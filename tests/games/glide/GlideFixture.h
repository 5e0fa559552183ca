#pragma once
// A headless engine on Glide's real scenes, driven the way a player is: swipes and taps go in
// through the scripted input feeder (virtual-screen pixels), results are read from the runner, the
// screens, the log and the store.
//
// Each board keeps its solution beside it (content/data/glide/LevelN.solution.json, written by
// tools/levels/gen_glide.py from the solver in tools/glide): the swipes, the cubes they bring onto
// the runway and the score zone the glide ends over.
#include <string>
#include <vector>

#include "engine/content/Loader.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "games/glide/GameManager.h"
#include "games/glide/GlideLevelCount.h"
#include "games/glide/PlayerControl.h"
#include "tests/games/support/LineGameFixture.h"

namespace glidetest {

using json = nlohmann::json;
using linegametest::kDt;
using linegametest::ReadJsonFile;
using linegametest::ScriptedHost;

inline json Solution(int level) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/glide/Level" + std::to_string(level) + ".solution.json");
}

// Seconds a swipe's slides take, with room to spare: cells of 6 units at 36 units a second, and
// 1.5 s for each dive.
inline double LegTime(const json& leg) { return leg["cells"].get<int>() * 6.0 / 36.0 + leg["dives"].get<int>() * 1.5 + 0.35; }

// A swipe from the middle of the screen: down, four moves of `step` pixels a frame, up.
inline std::vector<json> SwipeEvents(const std::string& dir, double t = 0, double step = 60, double x0 = 540, double y0 = 900) {
  double dx = dir == "left" ? -1 : dir == "right" ? 1 : 0, dy = dir == "up" ? 1 : dir == "down" ? -1 : 0;
  std::vector<json> ev{{{"t", t}, {"pointer", "down"}, {"x", x0}, {"y", y0}}};
  for (int i = 1; i <= 4; ++i) ev.push_back({{"t", t + i * kDt}, {"pointer", "move"}, {"x", x0 + dx * step * i}, {"y", y0 + dy * step * i}});
  ev.push_back({{"t", t + 5 * kDt}, {"pointer", "up"}, {"x", x0 + dx * step * 4}, {"y", y0 + dy * step * 4}});
  return ev;
}

class GlideFixture : public linegametest::LineGameFixture {
 protected:
  static GameGlide::PlayerControl* Runner() { return engine::FindObjectOfType<GameGlide::PlayerControl>(); }
  static std::string Label(const std::string& path) {
    auto* go = Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  static int Pref(const std::string& key, int def = -1) { return engine::PlayerPrefs::GetInt(key, def); }

  void Swipe(const std::string& dir, double after = 0.6) { Play(SwipeEvents(dir), after); }
  // Plays a board's solution swipes, each once the runner has come to rest.
  void PlaySolution(const json& sol) {
    for (size_t i = 0; i < sol["swipes"].size(); ++i) Swipe(sol["swipes"][i], LegTime(sol["legs"][i]));
  }
  // Opens the level scene on stored level `level` (0-based).
  bool OpenLevel(int level, const std::string& host = "none") {
    Make(host);
    engine::PlayerPrefs::SetInt("level", level);
    return Boot("GlideLevel");
  }
  // Adds objects to the active scene (a test board), as a scene file would.
  void AddObjects(const json& objects) {
    std::vector<std::string> errors;
    auto& scene = E().activeScene();
    size_t before = scene.rootObjects().size();
    ASSERT_TRUE(engine::BuildSceneFromJson(E(), scene, json{{"objects", objects}}, "test board", errors));
    for (auto& e : errors) ADD_FAILURE() << e;
    std::vector<engine::Ref<engine::GameObject>> roots(scene.rootObjects().begin() + before, scene.rootObjects().end());
    for (auto& r : roots)
      if (r) E().ActivateTree(r.get());
    E().Frame(kDt);
  }
};

}  // namespace glidetest
