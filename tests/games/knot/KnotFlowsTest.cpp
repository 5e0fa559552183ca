// Knot as a player goes through it: from the hub into the home screen and a level, win and next,
// restart, skip paid by a rewarded video, the wrap after the last level, the help panel, back to
// the hub (the music stops), the stored level after a restart and a damaged store value.
#include <cmath>
#include <filesystem>

#include "games/knot/Audiomanager.h"
#include "engine/ui/Text.h"
#include "games/knot/levelloder.h"
#include "tests/games/knot/KnotFixture.h"

namespace knottest {
namespace {

constexpr int kLast = GameKnot::kFirstLevelScene + GameKnot::kShippedLevels - 1;

class KnotFlows : public KnotFixture {
 protected:
  void WinLevel(int level) {
    json sol = Solution(level);
    ASSERT_EQ(SceneNumber(), sol["number"].get<int>());
    ASSERT_TRUE(PlayMoves(Moves(sol), sol)) << "level " << level;
  }
  std::string Label() {
    auto* go = Find("Canvas/Level");
    return go ? go->GetComponent<engine::Text>()->text : "";
  }
  bool MusicPlays() { return GameKnot::Audiomanager::Instance && GameKnot::Audiomanager::Instance->BgAudio->isPlaying(); }
};

TEST_F(KnotFlows, FromTheHubAFreshInstallOpensTheFirstLevelAndGoesBack) {
  auto dir = std::filesystem::temp_directory_path() / ("knot-hub-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  ASSERT_EQ(SceneName(), "GameBox");
  Tap("Agree");
  Tap("Knot");
  ASSERT_EQ(SceneName(), "KnotMainMenu");
  EXPECT_EQ(SceneNumber(), 8);
  auto* exit = engine::GameObject::Find("GameBoxCanvas/ExitToMain");
  EXPECT_TRUE(exit && exit->activeInHierarchy()) << "the hub's exit overlay shows on Knot's home";
  EXPECT_TRUE(MusicPlays());
  Tap("Canvas/PlayButton");
  ASSERT_EQ(SceneNumber(), 127);
  EXPECT_EQ(Label(), "关卡 1");
  EXPECT_TRUE(MusicPlays()) << "the same music goes on in the levels";
  WinLevel(1);
  EXPECT_EQ(Stored(), 128);
  Tap("Canvas/WinPanel/Card/NextButton");
  EXPECT_EQ(SceneNumber(), 128);
  EXPECT_EQ(Label(), "关卡 2");
  // Back to the hub: the hub's own button from Knot's home.
  E().LoadScene(GameKnot::kHomeScene);
  Run(0.2);
  Tap("GameBoxCanvas/ExitToMain");
  ASSERT_EQ(SceneName(), "GameBox");
  EXPECT_FALSE(GameKnot::Audiomanager::Instance) << "no Knot music in the hub";
  EXPECT_EQ(E().unhandledErrors, 0);

  // The program starts again on the same store: Knot resumes at level 2.
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  Tap("Knot");
  Tap("Canvas/PlayButton");
  EXPECT_EQ(SceneNumber(), 128);
  std::filesystem::remove_all(dir);
}

TEST_F(KnotFlows, RestartReloadsTheLevelAsItWas) {
  int level = 1;
  while (Solution(level)["moves"].size() < 2) ++level;  // one move there does not win
  json sol = Solution(level);
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  MovePlug(sol["moves"][0]["rope"], sol["moves"][0]["to"], sol);
  Tap("Canvas/RestartButton");
  EXPECT_EQ(SceneName(), sol["scene"].get<std::string>());
  Run(0.1);
  for (int i = 0; i < sol["ropes"].get<int>(); ++i) EXPECT_EQ(SocketOf(i, sol), sol["start"]["sockets"][i].get<int>());
  EXPECT_EQ(Stored(), -1);
}

TEST_F(KnotFlows, NextAfterTheLastLevelStoresAndOpensTheFirst) {
  Make();
  ASSERT_TRUE(Boot("KnotLevel" + std::to_string(GameKnot::kShippedLevels)));
  WinLevel(GameKnot::kShippedLevels);
  EXPECT_EQ(Stored(), 127) << "not " << kLast + 1 << ", another game's scene";
  Tap("Canvas/WinPanel/Card/NextButton");
  EXPECT_EQ(SceneNumber(), 127);
  EXPECT_EQ(Stored(), 127);
}

TEST_F(KnotFlows, SkipWaitsForACompletedRewardedVideo) {
  Make("scripted");
  ASSERT_TRUE(Boot("KnotLevel5"));
  engine::PlayerPrefs::SetInt(GameKnot::kLevelKey, 131);
  Tap("Canvas/SkipButton");
  EXPECT_EQ(SceneNumber(), 131) << "nothing before the video";
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  HostAnswer("onAdFailed", 101);
  EXPECT_EQ(SceneNumber(), 131) << "a failed video skips nothing";
  Run(11);  // past the video gate
  Tap("Canvas/SkipButton");
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(SceneNumber(), 132);
  EXPECT_EQ(Stored(), 132);
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(SceneNumber(), 132) << "a repeated answer skips nothing more";
}

TEST_F(KnotFlows, SkipOnTheLastLevelLoopsWithoutAVideo) {
  Make("scripted");
  ASSERT_TRUE(Boot("KnotLevel" + std::to_string(GameKnot::kShippedLevels)));
  engine::PlayerPrefs::SetInt(GameKnot::kLevelKey, kLast);
  Tap("Canvas/SkipButton");
  EXPECT_EQ(SceneNumber(), 127);
  EXPECT_EQ(Stored(), 127);
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 0);
}

TEST_F(KnotFlows, ADamagedStoredLevelOpensTheNearestLevel) {
  struct Case {
    int stored, opens;
  };
  for (Case c : {Case{999, kLast}, Case{177, kLast}, Case{5, 127}, Case{-3, 127}, Case{140, 140}}) {
    SCOPED_TRACE(c.stored);
    Make();
    ASSERT_TRUE(Boot(GameKnot::kHomeScene));
    engine::PlayerPrefs::SetInt(GameKnot::kLevelKey, c.stored);
    log.Clear();
    Tap("Canvas/PlayButton");
    EXPECT_EQ(SceneNumber(), c.opens);
    EXPECT_EQ(log.Contains("is not a level"), c.stored != c.opens);
  }
}

TEST_F(KnotFlows, TheHelpPanelShowsItsPatchAndClosesOnAnyPress) {
  Make("scripted");
  ASSERT_TRUE(Boot("KnotLevel2"));
  Tap("Canvas/HelpButton");
  EXPECT_TRUE(Active("Canvas/HelpPanel"));
  EXPECT_EQ(scripted->Count("showWaterFallPatchAd(10004)"), 1);
  Tap("Canvas/HelpPanel");
  EXPECT_FALSE(Active("Canvas/HelpPanel"));
  EXPECT_TRUE(log.Contains("关闭贴片10004"));
}

// A random player on each of Knot's scenes for 30 s of game time: presses, drags, two fingers, the
// back key, pause and resume. Nothing breaks.
class KnotRandomPlay : public KnotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(KnotRandomPlay, ThirtySecondsOfRandomPlayEndCleanly) {
  const int k = GetParam();
  PlayRandomlyOn({k == 0 ? std::string(GameKnot::kHomeScene) : "KnotLevel" + std::to_string(k)}, 19 + k);
}

std::vector<int> HomeAndEveryLevel() {
  std::vector<int> v;
  for (int k = 0; k <= GameKnot::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryScene, KnotRandomPlay, ::testing::ValuesIn(HomeAndEveryLevel()),
                         [](const auto& info) { return info.param == 0 ? std::string("Home") : "Level" + std::to_string(info.param); });

// On a tall screen the camera widens its view so that the whole board stays in sight; a 9:16 or
// wider screen keeps the level's own field of view.
TEST(KnotView, TheBoardFitsEveryScreen) {
  struct Case {
    int w, h;
    bool wider;
  };
  for (Case c : {Case{1080, 1920, false}, Case{1536, 2048, false}, Case{1080, 2340, true}}) {
    float fov = linegametest::FieldOfViewOn("KnotLevel1", c.w, c.h);
    if (c.wider) EXPECT_GT(fov, 71) << c.w << "x" << c.h;
    else EXPECT_FLOAT_EQ(fov, 70) << c.w << "x" << c.h;
    // Half the board's width in sight at the board's distance.
    float half = 10.5f * std::tan(fov / 2 * engine::Mathf::PI / 180) * c.w / c.h;
    EXPECT_GE(half, 3.7f - 1e-3f) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace knottest
