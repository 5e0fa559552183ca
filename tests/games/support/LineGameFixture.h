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
#include "ads/desktop_overlay/DesktopOverlay.h"
#include "engine/core/Application.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/Selectable.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptedInput.h"
#include "engine/host/HostActivity.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/games/support/RandomPlayer.h"
#include "tests/games/support/StrokeFamilies.h"

namespace linegametest {

using json = nlohmann::json;

// The phone shapes the screens are laid out for: 9:16, 9:19.5, 9:20 and a 3:4 tablet.
struct Shape {
  int w, h;
};
inline constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2340}, {1080, 2400}, {1536, 2048}};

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
  // `width` x `height`: the virtual screen (a phone's shape); 0 keeps 1080 x 1920.
  void Make(const std::string& host = "none", const std::string& dataDir = "", int width = 0, int height = 0) {
    engine_.reset();
    scripted = nullptr;
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    if (width > 0 && height > 0) {
      cfg.screenWidth = width;
      cfg.screenHeight = height;
    }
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
  // A stroke given in pixels of the 1080 x 1920 screen that the levels are authored on (where the
  // camera's orthographic size is `authoredSize`), moved to where the same world points are on
  // this screen through the main camera.
  static json OnThisScreen(const json& points, float authoredSize) {
    const float perUnit = 960 / authoredSize;
    json out = json::array();
    for (auto& p : points) {
      engine::Vector3 world{(p[0].get<float>() - 540) / perUnit, (p[1].get<float>() - 960) / perUnit, 0};
      engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
      out.push_back({s.x, s.y});
    }
    return out;
  }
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
  // A UI element's rect in virtual-screen pixels (a screen-space canvas places its elements there).
  static engine::Rect ScreenRect(const std::string& path) {
    auto* go = Find(path);
    if (!go || !go->transform()->isRectTransform()) return {};
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SyncLayout();
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  // Where on the screen the main camera draws what the active renderers under `path` show.
  static engine::Rect DrawnRect(const std::string& path) {
    auto* go = Find(path);
    auto* cam = engine::Camera::main();
    if (!go || !cam) return {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto* r : go->GetComponentsInChildren<engine::RendererBase>()) {
      if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
      engine::Bounds b = r->bounds();
      for (float dx : {-1.f, 1.f})
        for (float dy : {-1.f, 1.f}) {
          engine::Vector3 p = cam->WorldToScreenPoint(b.center + engine::Vector3{dx * b.extents.x, dy * b.extents.y, 0});
          x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    return x1 < x0 ? engine::Rect{} : engine::Rect{x0, y0, x1 - x0, y1 - y0};
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
  static bool Inside(const engine::Rect& in, const engine::Rect& out, float slack = 0.5f) {
    return in.x >= out.x - slack && in.y >= out.y - slack && in.xMax() <= out.xMax() + slack && in.yMax() <= out.yMax() + slack;
  }
  // A level on a phone of that shape whose ads are filled by the desktop host at once, as they
  // would be drawn in the window.
  void MakeWithDesktopAds(const Shape& s) {
    Make("desktop", "", s.w, s.h);
    E().settings.Set("desktopHost.fillRate", 1.0);
    E().settings.Set("desktopHost.answerDelay", 0.05);
  }
  // With a result panel up: the main camera draws only above the panel and below `topBar`, and
  // what the renderers under `pictures` draw is whole in its view; the patch ad `patchParam` is
  // shown in the panel's room for it (its PatchAdSlot) and covers none of the panel's buttons.
  void ExpectResultLayout(const std::vector<std::string>& pictures, const std::string& panel, const std::string& topBar,
                          int patchParam) {
    const engine::Rect screen{0, 0, (float)engine::Screen::width(), (float)engine::Screen::height()};
    engine::Rect panelRect = ScreenRect(panel), bar = ScreenRect(topBar);
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::Rect view = cam->pixelRect();
    EXPECT_TRUE(Inside(view, screen));
    EXPECT_FALSE(Overlap(view, panelRect)) << "the picture is under the panel";
    EXPECT_FALSE(Overlap(view, bar)) << "the picture is under the top bar";
    EXPECT_GT(view.height, screen.height * 0.3f) << "the picture is still a fair size";
    for (auto& p : pictures) {
      engine::Rect r = DrawnRect(p);
      ASSERT_GT(r.width, 0) << p;
      EXPECT_TRUE(Inside(r, view, 1)) << p << " is not whole in sight: " << r.x << ", " << r.y << " " << r.width << " x " << r.height
                                      << " in the view " << view.x << ", " << view.y << " " << view.width << " x " << view.height;
    }
    auto* desktop = dynamic_cast<engine::DesktopHost*>(&ads::CurrentHost());
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(desktop->IsShown(engine::DesktopHost::Placeholder::Patch, patchParam));
    std::optional<engine::Rect> slot = ads::PatchAdSlot();
    ASSERT_TRUE(slot.has_value());
    EXPECT_TRUE(Inside(*slot, panelRect));
    // The ad is drawn where the slot is: its box, and the close button in its corner.
    ads::OverlayLayout layout = ads::LayoutDesktopOverlay(*desktop, screen.width, screen.height, slot);
    int closes = 0;
    for (auto& hit : layout.hits)
      if (hit.kind == engine::DesktopHost::Placeholder::Patch) closes += Inside(hit.rect, *slot);
    EXPECT_EQ(closes, 1);
    bool boxDrawn = false;
    for (auto& c : layout.commands)
      boxDrawn |= c.kind == engine::DrawCommand::Kind::Rect && std::abs(c.rect.x - slot->x) < 0.5f && std::abs(c.rect.y - slot->y) < 0.5f &&
                  std::abs(c.rect.width - slot->width) < 0.5f;
    EXPECT_TRUE(boxDrawn);
    int buttons = 0;
    for (auto* b : Find(panel)->GetComponentsInChildren<engine::Button>()) {
      ++buttons;
      std::string path = panel + "/" + b->gameObject()->name;
      EXPECT_FALSE(Overlap(*slot, ScreenRect(path))) << "the patch ad covers " << path;
    }
    EXPECT_GE(buttons, 2);
  }
  // On every phone shape the top bar `bar` of `scene` spans the screen's width at its top edge.
  void ExpectTopBarSpansEveryShape(const std::string& scene, const std::string& bar) {
    for (auto shape : kShapes) {
      SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
      Make("none", "", shape.w, shape.h);
      ASSERT_TRUE(Boot(scene));
      engine::Rect r = ScreenRect(bar);
      EXPECT_NEAR(r.x, 0, 0.5f);
      EXPECT_NEAR(r.xMax(), shape.w, 0.5f);
      EXPECT_NEAR(r.yMax(), shape.h, 0.5f);
    }
  }
  // The home scene shows the hub button's picture of the game (looked up by its Chinese name)
  // floating up and down, and its title breathes; with reduceMotion both stand still.
  void ExpectHomePictureInMotion(const std::string& home, const std::string& gameName) {
    for (bool reduce : {false, true}) {
      SCOPED_TRACE(reduce ? "reduceMotion" : "motion");
      Make();
      E().settings.Set("reduceMotion", reduce);
      ASSERT_TRUE(Boot(home));
      auto* picture = Find("Canvas/Picture");
      ASSERT_NE(picture, nullptr);
      auto* image = picture->GetComponent<engine::Image>();
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->sprite.name(), "Images/ButtonBg/" + gameName);
      EXPECT_GT(image->sprite.worldSize().x, 0) << "the picture loaded";
      auto* rt = static_cast<engine::RectTransform*>(picture->transform());
      auto* title = Find("Canvas/Title")->transform();
      const float y0 = rt->anchoredPosition.y, s0 = title->localScale.x;
      float moved = 0, swelled = 0;
      for (int i = 0; i < 30; ++i) {
        Run(0.05);
        moved = std::max(moved, std::abs(rt->anchoredPosition.y - y0));
        swelled = std::max(swelled, std::abs(title->localScale.x - s0));
      }
      if (reduce) {
        EXPECT_EQ(moved, 0);
        EXPECT_EQ(swelled, 0);
      } else {
        EXPECT_GT(moved, 5);
        EXPECT_GT(swelled, 0.01f);
      }
    }
  }
  // How many times the audio service was asked to play a clip whose name holds `part`.
  int Plays(const std::string& part) {
    int n = 0;
    for (auto& p : E().Service<engine::AudioService>().history()) n += p.clip.find(part) != std::string::npos;
    return n;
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
