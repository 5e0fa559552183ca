#pragma once
// The headless engine both line-drawing games' tests drive the way a player does: strokes and taps
// go in through the scripted input feeder (virtual-screen pixels), results are read from the
// objects, the log and the store. Each game's fixture adds what its levels show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsMgr.h"
#include "ads/HostService.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptedInput.h"
#include "engine/host/HostActivity.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/games/support/RandomPlayer.h"
#include "tests/games/support/StrokeFamilies.h"

namespace linegametest {

using json = nlohmann::json;

// A host that is present, never answers by itself and writes down each call as "method(arg)";
// the test plays the host's answers.
class ScriptedHost final : public engine::HostActivity {
 public:
  std::string name() const override { return "scripted"; }
  bool available() const override { return true; }
  void Call(const std::string& m) override { calls.push_back(m + "()"); }
  void CallInt(const std::string& m, int v) override { calls.push_back(m + "(" + std::to_string(v) + ")"); }
  void CallString(const std::string& m, const std::string& t) override { calls.push_back(m + "(" + t + ")"); }
  void CallInit(const std::string& m, const std::string&, const std::string&, int, int) override { calls.push_back(m); }
  void CallInitArray(const std::string& m, const std::vector<std::string>&, const std::string&, int, int) override {
    calls.push_back(m);
  }
  void CallEvent(const std::string& m, const std::string&, const std::string&) override { calls.push_back(m); }
  std::string CallStringResult(const std::string& m) override { return m == "getChannel" ? "desktop" : ""; }
  std::string CallIntIntString(const std::string&, int, int) override { return ""; }
  void CallActivityInit(const std::string&, const std::string&, const std::string&, int, int) override {}
  void CallActivityInitArray(const std::string&, const std::vector<std::string>&, const std::string&, int, int) override {}
  bool CallActivityBool(const std::string&) override { return false; }
  void CallActivity(const std::string&) override {}
  int Count(const std::string& call) const {
    int n = 0;
    for (auto& c : calls) n += c == call;
    return n;
  }
  std::vector<std::string> calls;
};

inline json ReadJsonFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str(), nullptr, false);
}

constexpr float kDt = 1.f / 60;

// The object at `path` ("Figure/Door") of a scene file's JSON, or null.
inline json* SceneObject(json& scene, const std::string& path) {
  json* list = &scene["objects"];
  json* obj = nullptr;
  for (size_t from = 0; from <= path.size();) {
    size_t slash = std::min(path.find('/', from), path.size());
    std::string part = path.substr(from, slash - from);
    obj = nullptr;
    if (list->is_array())
      for (auto& o : *list)
        if (o.value("name", "") == part) obj = &o;
    if (!obj) return nullptr;
    from = slash + 1;
    if (from <= path.size()) list = &(*obj)["children"];
  }
  return obj;
}
// The component of `type` on that object, or null.
inline json* SceneComponent(json& scene, const std::string& path, const std::string& type) {
  json* obj = SceneObject(scene, path);
  if (!obj || !obj->contains("components")) return nullptr;
  for (auto& c : (*obj)["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

class LineGameFixture : public ::testing::Test {
 protected:
  // host: "none" (requests complete at once) or "scripted" (a ScriptedHost that the test answers).
  void Make(const std::string& host = "none", const std::string& dataDir = "") {
    engine_.reset();
    scripted = nullptr;
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    engine_ = std::make_unique<engine::Engine>(cfg);
    if (host == "scripted") {
      auto h = std::make_unique<ScriptedHost>();
      scripted = h.get();
      ads::InstallHost(*engine_, std::move(h));
    } else {
      engine_->settings.Set("host", host);
    }
    script_ = &engine_->Service<engine::ScriptedInput>();
  }
  void TearDown() override { engine_.reset(); }

  engine::Engine& E() { return *engine_; }

  bool Boot(const std::string& scene) {
    bool ok = E().Boot(scene);
    E().Frame(kDt);  // Start runs: the level sets itself up
    return ok;
  }
  void Run(double seconds) { E().RunSeconds(seconds, kDt); }
  // Boots `boot`, then opens a copy of the scene file `file` (relative to content/) that `change`
  // has edited (false when it found nothing to change), loaded as any scene of the build list is:
  // how a test shows what a broken level does.
  bool OpenChangedScene(const std::string& boot, const std::string& file, const std::function<bool(json&)>& change) {
    const std::string content = GAMEBOX_CONTENT_DIR;
    json scene = ReadJsonFile(content + "/" + file);
    if (scene.is_discarded() || !change(scene)) return false;
    auto copy = std::filesystem::temp_directory_path() / ("changed-scene-" + std::to_string(::getpid()) + ".json");
    std::ofstream(copy) << scene.dump();
    if (!Boot(boot)) return false;
    std::string err;
    if (!E().buildList.Add({999, "ChangedScene", std::filesystem::relative(copy, content).string(), "test", "a test's changed copy"}, err)) return false;
    engine::SceneManager::LoadScene("ChangedScene");
    Run(0.1);
    std::filesystem::remove(copy);
    return SceneName() == "ChangedScene";
  }
  double Now() const { return engine_->time.realtimeSinceStartup; }

  // Adds script lines stamped from the next frame on and runs until they are played, plus `after`
  // seconds.
  void Play(const std::vector<json>& events, double after = 0.3) {
    double t0 = Now() + kDt;
    std::string text;
    double last = t0;
    for (auto ev : events) {
      double t = t0 + ev["t"].get<double>();
      ev["t"] = t;
      last = std::max(last, t);
      text += ev.dump() + "\n";
    }
    std::string error;
    ASSERT_TRUE(script_->Parse(text, error)) << error;
    Run(last - Now() + after);
  }

  // One stroke of pointer 0 through the given pixels: down, one move per frame, a short hold, up.
  static std::vector<json> Stroke(const json& points) {
    std::vector<json> ev;
    double t = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      json e = {{"t", t}, {"pointer", i == 0 ? "down" : "move"}, {"x", points[i][0]}, {"y", points[i][1]}};
      ev.push_back(e);
      t += kDt;
    }
    t += 0.15;  // the finger rests a moment before it lifts
    ev.push_back({{"t", t}, {"pointer", "up"}, {"x", points.back()[0]}, {"y", points.back()[1]}});
    return ev;
  }
  void Draw(const json& points) { Play(Stroke(points)); }
  static Polyline ToPolyline(const json& points) {
    Polyline p;
    for (auto& q : points) p.push_back({q[0].get<float>(), q[1].get<float>()});
    return p;
  }
  // Draws one piece of a stroke: pressed at its first position, moved to the next one each frame,
  // released `holdFrames` frames after the last move; then runs two frames for the judge.
  void DrawPiece(const Polyline& piece, int holdFrames) {
    std::vector<json> ev;
    for (size_t i = 0; i < piece.size(); ++i)
      ev.push_back({{"t", i * kDt}, {"pointer", i == 0 ? "down" : "move"}, {"x", piece[i].x}, {"y", piece[i].y}});
    ev.push_back({{"t", (piece.size() - 1 + holdFrames) * kDt}, {"pointer", "up"}, {"x", piece.back().x}, {"y", piece.back().y}});
    Play(ev, 2 * kDt);
  }
  // Whether each of a level's natural strokes wins and each scribble loses, every stroke on the
  // level as it starts: `won` reads the level's own sign of a win. A fast finger lifts in the
  // frame after its last move, when no physics step may run before the judge reads the count.
  struct Fairness {
    int naturalWins = 0, natural = 0;
    std::string naturalLost, scribblesWon;
  };
  template <class Won>
  Fairness JudgeFamilies(int scene, const json& sol, unsigned seed, Won won) {
    Fairness f;
    Polyline solution = ToPolyline(sol["stroke"]);
    auto fresh = [&] {
      engine::SceneManager::LoadScene(scene);
      E().Frame(kDt);
      E().Frame(kDt);
    };
    for (auto& s : NaturalFamily(solution, seed)) {
      fresh();
      DrawPiece(s.pieces[0], s.kind == "fast" ? 1 : 6);
      ++f.natural;
      if (won()) ++f.naturalWins;
      else f.naturalLost += s.kind + " ";
    }
    std::vector<float> picture;
    for (auto& v : sol["picture"]) picture.push_back(v.get<float>());
    for (auto& s : Scribbles(solution, picture, sol.value("pieces", true))) {
      fresh();
      for (auto& piece : s.pieces) DrawPiece(piece, 3);
      if (won()) f.scribblesWon += s.kind + " ";
    }
    return f;
  }
  // A random player (RandomPlayer.h) for `seconds` of game time on each scene in turn: the game
  // carries on without an unhandled or a content error.
  void PlayRandomlyOn(const std::vector<std::string>& scenes, unsigned seed, double seconds = 30) {
    std::mt19937 rng(seed);
    for (auto& scene : scenes) {
      Make();
      ASSERT_TRUE(Boot(scene)) << scene;
      Play(RandomPlayer(rng, seconds), 0.1);
      EXPECT_EQ(E().unhandledErrors, 0) << scene;
      EXPECT_EQ(E().contentErrors, 0) << scene;
    }
  }
  void Tap(const std::string& path) { Play({json{{"t", 0}, {"tap", path}}}, 0.2); }
  void HostAnswer(const std::string& method, int param) {
    std::string payload = "{\"type\":\"1\",\"param\":\"" + std::to_string(param) + "\",\"msg\":\"test\"}";
    Play({json{{"t", 0}, {"host", {{"object", "SDKManager"}, {"method", method}, {"payload", payload}}}}}, 0.2);
  }

  // What the player sees.
  static engine::GameObject* Find(const std::string& path) {
    auto& s = engine::SceneManager::GetActiveScene();
    for (auto* root : s.rootObjects()) {
      if (root->name == path) return root;
      auto slash = path.find('/');
      if (slash != std::string::npos && root->name == path.substr(0, slash))
        if (auto* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
  }
  static bool Active(const std::string& path) {
    auto* go = Find(path);
    return go && go->activeInHierarchy();
  }
  int SceneNumber() { return E().activeScene().buildIndex; }
  std::string SceneName() { return E().activeScene().name; }
  ScriptedHost* scripted = nullptr;
  engine::LogCapture log;

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput* script_ = nullptr;
};

}  // namespace linegametest
