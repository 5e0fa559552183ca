// The window renders the text runs of its first frame on worker threads while its shaders
// compile and while that frame makes its meshes and textures: the first frame draws those runs
// and renders none itself, with the pixels it would have rendered; runs made for texts that
// changed before it are let go. Skipped when there is no display.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Texts on a canvas drawn by a camera that shows in the top half of the screen and on a scaled
// overlay canvas: plain, bold, outlined (a second run for the outline), Chinese with an emoji,
// and one too long for its box (wrapped).
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "#203040", "rect": [0, 0.5, 1, 0.5]}]},
  {"name": "Hud", "rect": {}, "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"}, {"type": "CanvasScaler"}],
   "children": [{"name": "HudText", "rect": {"sizeDelta": [300, 60]},
                 "components": [{"type": "Text", "text": "第 3 关", "fontSize": 40, "alignment": "MiddleCenter"}]}]},
  {"name": "Overlay", "rect": {},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [800, 1200]}],
   "children": [
     {"name": "Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120]},
      "components": [{"type": "Text", "text": "游戏盒子", "fontSize": 60, "fontStyle": "Bold", "alignment": "MiddleCenter"}]},
     {"name": "Outlined", "rect": {"anchoredPosition": [0, 200], "sizeDelta": [600, 100]},
      "components": [{"type": "Text", "text": "开始游戏", "fontSize": 50, "outlineColor": "#000000", "outlineWidth": 3,
                      "alignment": "MiddleCenter"}]},
     {"name": "Emoji", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [600, 100]},
      "components": [{"type": "Text", "text": "加油 🎉 Go", "fontSize": 44, "alignment": "MiddleCenter", "color": "#FFE080"}]},
     {"name": "Long", "rect": {"anchoredPosition": [0, -250], "sizeDelta": [300, 200]},
      "components": [{"type": "Text", "text": "欢迎来到游戏盒子！在开始游戏前请阅读", "fontSize": 36}]}
   ]}
]})";

struct Fixture {
  Engine e;
  GameWindow w;
  Fixture() : e(Config()) { e.settings.Set("audio", "null"); }
  static EngineConfig Config() {
    EngineConfig cfg;
    cfg.screenWidth = 400;  // the window's size: the capture draws at the window's scale
    cfg.screenHeight = 600;
    cfg.headless = false;
    return cfg;
  }
  bool Build(std::string& error) {
    std::vector<std::string> errors;
    if (!BuildSceneFromJson(e, e.activeScene(), json::parse(kScene), "runs.json", errors) || !errors.empty()) {
      error = errors.empty() ? "the scene was not built" : errors[0];
      return false;
    }
    for (auto* r : e.activeScene().rootObjects()) e.ActivateTree(r);
    GameObject::Find("Hud")->GetComponent<Canvas>()->worldCamera = GameObject::Find("Main Camera")->GetComponent<Camera>();
    return true;
  }
  // The scene built and laid out by a frame before the window opens, as the app's first scene is.
  bool BuildLaidOutAndOpen(std::string& error) {
    if (!Build(error)) return false;
    e.RunFrames(1);
    error = "the window did not open";
    return Open();
  }
  bool Open() {
    WindowOptions o;
    o.width = 400;
    o.height = 600;
    o.vsync = false;
    return w.Open(e, o);
  }
  // Draws one frame, captured to `png` when given.
  void Frame(const std::string& png = {}) {
    if (!png.empty()) w.renderer()->RequestCapture(png);
    w.Frame(1.f / 60);
  }
};

// Named by process, so runs of the suite side by side do not share the files.
std::string TempPng(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()) + ".png")).string();
}

// Every case needs a display and the CJK text font.
class TextRunsAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    if (Fonts::Get().textFontPath().empty()) GTEST_SKIP() << "no CJK system font installed";
  }
};

// With the scene laid out before the window opens, the runs rendered ahead are exactly the ones
// the first frame draws.
TEST_F(TextRunsAhead, TheFirstFrameDrawsTheRunsRenderedAheadAndNoOther) {
  Fixture f;
  std::string error;
  ASSERT_TRUE(f.BuildLaidOutAndOpen(error)) << error;
  const auto& stats = f.w.renderer()->textRunStats();
  // Five texts, the outlined one twice, the emoji apart, the long one over several lines.
  EXPECT_GE(stats.ahead, 9u);
  const size_t ahead = stats.ahead;
  f.Frame();
  EXPECT_EQ(stats.ahead, ahead) << "the first frame needed nothing more";
  EXPECT_EQ(stats.aheadUsed, ahead) << "every run rendered ahead was drawn";
  EXPECT_EQ(stats.renderedInFrame, 0u) << "the frame rendered no run itself";
  f.Frame();
  EXPECT_EQ(stats.renderedInFrame, 0u) << "later frames draw them from the cache";
  EXPECT_EQ(f.w.renderer()->cachedTextRuns(), ahead);
}

// Texts shown from the first frame (runs rendered ahead) and shown from the second (runs rendered
// by that frame) give the same picture.
TEST_F(TextRunsAhead, RunsRenderedAheadDrawTheSamePixelsAsRunsRenderedByTheFrame) {
  const std::string ahead = TempPng("gamebox_runs_ahead"), inFrame = TempPng("gamebox_runs_in_frame");
  const char* texts[] = {"HudText", "Title", "Outlined", "Emoji", "Long"};
  {
    Fixture f;
    std::string error;
    ASSERT_TRUE(f.BuildLaidOutAndOpen(error)) << error;
    f.Frame(ahead);
    ASSERT_TRUE(f.w.renderer()->captureOk()) << f.w.renderer()->captureError();
    EXPECT_GE(f.w.renderer()->textRunStats().aheadUsed, 9u);
    EXPECT_EQ(f.w.renderer()->textRunStats().renderedInFrame, 0u);
  }
  {
    Fixture f;
    std::string error;
    ASSERT_TRUE(f.Build(error)) << error;
    for (const char* name : texts) GameObject::Find(name)->GetComponent<Text>()->SetEnabled(false);
    f.e.RunFrames(1);
    ASSERT_TRUE(f.Open());
    f.Frame();
    EXPECT_EQ(f.w.renderer()->textRunStats().ahead, 0u);
    for (const char* name : texts) GameObject::Find(name)->GetComponent<Text>()->SetEnabled(true);
    f.Frame(inFrame);
    ASSERT_TRUE(f.w.renderer()->captureOk()) << f.w.renderer()->captureError();
    EXPECT_EQ(f.w.renderer()->textRunStats().ahead, 0u);
    EXPECT_GE(f.w.renderer()->textRunStats().renderedInFrame, 9u);
  }
  SDL_Surface* a = IMG_Load(ahead.c_str());
  SDL_Surface* b = IMG_Load(inFrame.c_str());
  ASSERT_TRUE(a && b) << IMG_GetError();
  ASSERT_EQ(a->w, b->w);
  ASSERT_EQ(a->h, b->h);
  ASSERT_EQ(a->format->format, b->format->format);
  int differing = 0;
  for (int y = 0; y < a->h; ++y)
    differing += std::memcmp((uint8_t*)a->pixels + y * a->pitch, (uint8_t*)b->pixels + y * b->pitch, (size_t)a->w * a->format->BytesPerPixel) != 0;
  EXPECT_EQ(differing, 0) << "rows that differ between runs rendered ahead and runs rendered by the frame";
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  std::filesystem::remove(ahead);
  std::filesystem::remove(inFrame);
}

// A text changed before the first frame (by a starting script, say) is rendered ahead for that
// frame, the run made for its old text is let go, and texts changed later render in their frame.
TEST_F(TextRunsAhead, ATextChangedBeforeTheFirstFrameIsRenderedAheadAndTheOldRunLetGo) {
  Fixture f;
  std::string error;
  ASSERT_TRUE(f.BuildLaidOutAndOpen(error)) << error;
  const auto& stats = f.w.renderer()->textRunStats();
  const size_t ahead = stats.ahead;
  ASSERT_GT(ahead, 0u);
  GameObject::Find("HudText")->GetComponent<Text>()->text = "第 4 关";  // one run of its own
  f.Frame();
  EXPECT_EQ(stats.ahead, ahead + 1) << "the new text's run rendered ahead by the first frame";
  EXPECT_EQ(stats.aheadUsed, ahead) << "all but the old text's run drawn";
  EXPECT_EQ(stats.renderedInFrame, 0u);
  f.Frame();
  EXPECT_EQ(f.w.renderer()->cachedTextRuns(), ahead) << "the unused run is not cached";
  GameObject::Find("Title")->GetComponent<Text>()->text = "游戏";
  f.Frame();
  EXPECT_EQ(stats.renderedInFrame, 1u) << "a later change renders in its frame";
  EXPECT_EQ(stats.ahead, ahead + 1);
}

// A scene made after the window opened: the first frame renders its runs ahead all the same.
TEST_F(TextRunsAhead, AScenePlacedAfterTheWindowOpenedHasItsRunsRenderedByTheFirstFrame) {
  Fixture f;
  ASSERT_TRUE(f.Open());
  std::string error;
  ASSERT_TRUE(f.Build(error)) << error;
  const auto& stats = f.w.renderer()->textRunStats();
  EXPECT_EQ(stats.ahead, 0u);
  f.Frame();
  EXPECT_GE(stats.ahead, 9u);
  EXPECT_EQ(stats.aheadUsed, stats.ahead);
  EXPECT_EQ(stats.renderedInFrame, 0u);
}

}  // namespace
