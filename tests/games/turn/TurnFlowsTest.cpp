// Turn as a player goes through it: the home screen, the stored level across wins, skips, the last
// level and restarts of the program, a damaged stored level, the camera fitted to the screen, and a
// random player on every scene.
#include <filesystem>
#include <random>

#include "ads/AdArea.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "games/turn/RestartLevel.h"
#include "tests/games/turn/TurnFixture.h"

namespace turntest {
namespace {

constexpr int kLast = GameTurn::kFirstLevelScene + GameTurn::kShippedLevels - 1;

class TurnFlows : public TurnFixture {
 protected:
  std::string Label() { return Find("Canvas/CanvasStuff/LevelText")->GetComponent<engine::Text>()->text; }
  void SolveAndWait(int level) {
    Solve(level);
    ASSERT_TRUE(Solved()) << "level " << level;
    Run(0.08 * Solution(level)["pieces"].get<int>() + 4.0);
    ASSERT_TRUE(WinShown());
  }
};

TEST_F(TurnFlows, FreshInstallOpensTheFirstLevel) {
  Make();
  ASSERT_TRUE(Boot("TurnMainMenu"));
  EXPECT_EQ(SceneNumber(), 7);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneName(), "TurnLevel1");
  EXPECT_EQ(SceneNumber(), 229);
  EXPECT_EQ(Label(), "关卡 1");
}

// Every shipped scene carries the last-level setting that matches the shipped levels, the label of
// its number, a praise text, and a wave that reaches the last pipe.
TEST_F(TurnFlows, EveryLevelIsLabelledAndBoundedByTheLastShippedLevel) {
  Make();
  ASSERT_TRUE(Boot("TurnMainMenu"));
  EXPECT_EQ(Find("Menu")->GetComponent<GameTurn::Main_Menu>()->lastLevel, kLast);
  const std::vector<std::string> praise(std::begin(GameTurn::RestartLevel::kPraise), std::end(GameTurn::RestartLevel::kPraise));
  for (int k = 1; k <= GameTurn::kShippedLevels; ++k) {
    ASSERT_TRUE(Boot(LevelScene(k)));
    EXPECT_EQ(SceneNumber(), 228 + k);
    EXPECT_EQ(Label(), "关卡 " + std::to_string(k));
    auto* rl = Find("LevelButtons")->GetComponent<GameTurn::RestartLevel>();
    EXPECT_EQ(rl->lastLevel, kLast);
    EXPECT_EQ(rl->SaveLvlno, 228 + k);
    auto* mc = Find("Water")->GetComponent<GameTurn::MaterialColor>();
    EXPECT_EQ(mc->lastLevel, kLast);
    EXPECT_EQ(mc->pipesCount, Find("Pipes")->transform()->childCount());
    EXPECT_EQ(mc->pipesCount, Solution(k)["pieces"].get<int>());
    std::string shown = Find("Canvas/WinPanel/Title")->GetComponent<engine::Text>()->text;
    EXPECT_NE(std::find(praise.begin(), praise.end(), shown), praise.end()) << shown;
    EXPECT_FALSE(Solved()) << "level " << k << " starts scrambled";
  }
  EXPECT_EQ(E().contentErrors, 0);
}

// Level 230 shows "关卡 2"; solving it stores 231 at once, so going home does not replay it.
TEST_F(TurnFlows, SolvingSavesTheNextLevelAndHomeKeepsIt) {
  Make();
  ASSERT_TRUE(Boot("TurnLevel2"));
  EXPECT_EQ(Label(), "关卡 2");
  SolveAndWait(2);
  EXPECT_EQ(Stored(), 231);
  Tap("Canvas/WinPanel/HomeButton");
  EXPECT_EQ(SceneName(), "TurnMainMenu");
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 231);
}

TEST_F(TurnFlows, NextOpensTheFollowingLevelAndRestartReloads) {
  Make();
  ASSERT_TRUE(Boot("TurnLevel4"));
  Tap("Pipes/P1");
  Tap("Canvas/CanvasStuff/RestartButton");
  EXPECT_EQ(SceneNumber(), 232);
  SolveAndWait(4);
  Tap("Canvas/WinPanel/NextButton");
  EXPECT_EQ(SceneNumber(), 233);
  EXPECT_FALSE(WinShown());
}

// The last level saves the first level and its next button wraps there, never into other games.
TEST_F(TurnFlows, TheLastLevelWrapsToTheFirst) {
  Make();
  ASSERT_TRUE(Boot(LevelScene(GameTurn::kShippedLevels)));
  ASSERT_EQ(SceneNumber(), kLast);
  SolveAndWait(GameTurn::kShippedLevels);
  EXPECT_EQ(Stored(), 229);
  Tap("Canvas/WinPanel/NextButton");
  EXPECT_EQ(SceneNumber(), 229);
}

// Skipping from scene 240 waits for the completed video; then it stores 241 and opens it. A failed
// video skips nothing.
TEST_F(TurnFlows, SkipOnlyAfterACompletedRewardedVideo) {
  Make("scripted");
  ASSERT_TRUE(Boot("TurnLevel12"));
  ASSERT_EQ(SceneNumber(), 240);
  Tap("Canvas/CanvasStuff/SkipButton");
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  HostAnswer("onAdFailed", 101);
  EXPECT_EQ(SceneNumber(), 240);
  EXPECT_EQ(Stored(), -1);
  Run(10.5);  // the ad manager's gate between videos
  Tap("Canvas/CanvasStuff/SkipButton");
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(Stored(), 241);
  EXPECT_EQ(SceneNumber(), 241);
}

TEST_F(TurnFlows, ADamagedStoredLevelIsClampedWithALogLine) {
  struct Case {
    int stored, opened;
  } cases[] = {{999, kLast}, {5, 229}, {-3, 229}, {kLast, kLast}, {250, 250}};
  for (auto c : cases) {
    Make();
    ASSERT_TRUE(Boot("TurnMainMenu"));
    engine::PlayerPrefs::SetInt("Turnlv", c.stored);
    log.Clear();
    Tap("Canvas/StartButton");
    EXPECT_EQ(SceneNumber(), c.opened) << c.stored;
    EXPECT_EQ(log.Contains("is not a Turn level"), c.stored != c.opened) << c.stored;
  }
}

// A colour wave that ends past the level's pipes would leave a solved level without its win: such a
// level is refused as content when it starts, and solving it goes on without an error.
TEST_F(TurnFlows, AWaveLongerThanThePipesIsAContentError) {
  Make();
  ASSERT_TRUE(OpenChangedScene("TurnMainMenu", "scenes/TurnLevel1.json", [](json& scene) {
    json* c = linegametest::SceneComponent(scene, "Water", "GameTurn.MaterialColor");
    if (c) (*c)["pipesCount"] = 9;
    return c != nullptr;
  }));
  EXPECT_EQ(E().contentErrors, 1);
  EXPECT_TRUE(log.Contains("pipesCount 9 but 4 pipes under objParent"));
  Solve(1);
  EXPECT_TRUE(Solved());
  Run(3);
  EXPECT_EQ(E().unhandledErrors, 0);
}

TEST_F(TurnFlows, TheCameraIsFittedToTheScreen) {
  // The tall screens are the kit's to list (tests/engine/kits/tapturn); here the scene uses the fit.
  EXPECT_EQ(linegametest::FieldOfViewOn("TurnLevel1", 1080, 1920), 60.f);
  EXPECT_EQ(linegametest::FieldOfViewOn("TurnLevel1", 1080, 2340), 70.f);
}

// From the hub into Turn, a level solved, back to the hub; the program started again on the same
// store resumes at the next level, and so does one killed before the panel opened.
TEST_F(TurnFlows, FromTheHubAndBackAndAfterARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("turn-hub-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  ASSERT_EQ(SceneName(), "GameBox");
  Tap("Agree");
  Tap("Turn");
  ASSERT_EQ(SceneName(), "TurnMainMenu");
  Tap("Canvas/StartButton");
  ASSERT_EQ(SceneName(), "TurnLevel1");
  SolveAndWait(1);
  Tap("Canvas/WinPanel/NextButton");
  ASSERT_EQ(SceneName(), "TurnLevel2");
  Solve(2);
  Run(0.08 * Solution(2)["pieces"].get<int>() + 2.2);  // saved, the panel not yet open
  Make("none", dir.string());  // the program is killed here and started again
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  Tap("Turn");
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 231);
  Tap("Canvas/CanvasStuff/HomeButton");
  Tap("Canvas/ExitToMain");
  EXPECT_EQ(SceneName(), "GameBox");
  EXPECT_EQ(E().unhandledErrors, 0);
  std::filesystem::remove_all(dir);
}

// Presses, drags, two fingers, the back key, pause and resume for 30 s of game time on every
// scene of the game: the game carries on without an error.
TEST_F(TurnFlows, ARandomPlayerOnEveryScene) {
  std::vector<std::string> scenes{"TurnMainMenu"};
  for (int k = 1; k <= GameTurn::kShippedLevels; ++k) scenes.push_back(LevelScene(k));
  PlayRandomlyOn(scenes, 11);
}

// Where the camera draws the renderers under `go`: the screen box of their bounds' eight corners.
engine::Rect DrawnBox(engine::GameObject* go) {
  auto* cam = engine::Camera::main();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto* r : go->GetComponentsInChildren<engine::RendererBase>()) {
    if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
    engine::Bounds b = r->bounds();
    for (float dx : {-1.f, 1.f})
      for (float dy : {-1.f, 1.f})
        for (float dz : {-1.f, 1.f}) {
          engine::Vector3 p = cam->WorldToScreenPoint(b.center + engine::Vector3{dx * b.extents.x, dy * b.extents.y, dz * b.extents.z});
          x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
  }
  return x1 < x0 ? engine::Rect{} : engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// After the win on every phone shape, the camera has swung to the flower: the pot and the flower
// in bloom stand whole on the screen above the win panel, and the patch ad shown in the panel's
// room for it covers neither them nor the panel's buttons nor the banner's strip.
TEST_F(TurnFlows, TheWinPanelAndItsPatchAdLeaveTheFlowerInSight) {
  for (auto shape : linegametest::kShapes) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    MakeWithDesktopAds(shape);
    ASSERT_TRUE(Boot("TurnLevel1"));
    SolveAndWait(1);
    Run(1.0);  // the swing has reached its viewpoint
    const engine::Rect screen{0, 0, (float)shape.w, (float)shape.h};
    engine::Rect panel = ScreenRect("Canvas/WinPanel");
    for (const char* part : {"Board/Sink/Pot", "Board/Sink/Flower"}) {
      ASSERT_NE(Find(part), nullptr) << part;
      engine::Rect r = DrawnBox(Find(part));
      ASSERT_GT(r.width, 0) << part;
      EXPECT_TRUE(Inside(r, screen)) << part;
      EXPECT_GT(r.y, panel.yMax()) << part << " is under the win panel";
    }
    auto* desktop = dynamic_cast<engine::DesktopHost*>(&ads::CurrentHost());
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(AdsMgr::ins);
    EXPECT_TRUE(desktop->IsShown(engine::DesktopHost::Placeholder::Patch, AdsMgr::ins->m_PatchAdParam8));
    std::optional<engine::Rect> slot = ads::PatchAdSlot();
    ASSERT_TRUE(slot.has_value());
    EXPECT_TRUE(Inside(*slot, panel));
    EXPECT_GT(slot->y, AdArea::kBannerBottom + AdArea::kBannerHeight);
    for (const char* b : {"Canvas/WinPanel/NextButton", "Canvas/WinPanel/HomeButton", "Canvas/WinPanel/Title"})
      EXPECT_FALSE(Overlap(*slot, ScreenRect(b))) << b;
  }
}

}  // namespace
}  // namespace turntest
