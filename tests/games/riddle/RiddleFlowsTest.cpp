// Riddle as a new player goes through it: from the hub into the level list, a level won and one
// got wrong, next, home, back to the hub (the music ends there), and progress after a restart.
#include <filesystem>

#include "games/riddle/MenuControl.h"
#include "games/riddle/SoundManager.h"
#include "games/riddle/btLevel.h"
#include "tests/games/riddle/RiddleFixture.h"

namespace riddletest {
namespace {

class RiddleFlows : public RiddleFixture {};

TEST_F(RiddleFlows, FromTheHubALevelIsWonAndProgressSurvivesARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("riddle-flows-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  ASSERT_EQ(SceneName(), "GameBox");
  Tap("Agree");
  Tap("Riddle");
  ASSERT_EQ(SceneName(), "RiddleMainMenu");
  EXPECT_TRUE(engine::GameObject::Find("GameBoxManager/GameBoxCanvas/ExitToMain")) << "the hub's exit shows on Riddle's home screen";
  ASSERT_TRUE(Riddle::SoundManager::Instance());
  EXPECT_TRUE(Riddle::SoundManager::Instance()->audSM->isPlaying()) << "Riddle's music plays";
  Tap("Canvas/Bg/BtnStart");
  Tap("Canvas/ScrollView/Content/Level0");
  ASSERT_EQ(SceneName(), "RiddleGamePlay");
  // A wrong answer first, then the right one.
  const json sol = Solution(1);
  for (auto& w : sol["wrongs"]) {
    if (w["expect"] != "wrong") continue;
    PlayEvents(w["events"], 0.8);
    break;
  }
  EXPECT_GE(Wrongs(), 1) << log.Text();
  EXPECT_FALSE(Active(kComplete));
  PlayEvents(sol["win"], 1.0);
  ASSERT_TRUE(Completed());
  Tap(std::string(kComplete) + "/Card/BtnNext");
  EXPECT_EQ(GC()->_level, 1);
  EXPECT_EQ(GetInt(KeySave::levelWin), 1);
  Tap(std::string(kPlay) + "/TopBar/BtnHome");
  ASSERT_EQ(SceneName(), "RiddleMainMenu");
  EXPECT_TRUE(Find("Canvas/ScrollView/Content/Level1")->GetComponent<btLevel>()->isUnlock);
  EXPECT_FALSE(Find("Canvas/ScrollView/Content/Level2")->GetComponent<btLevel>()->isUnlock);
  Tap("GameBoxManager/GameBoxCanvas/ExitToMain");
  ASSERT_EQ(SceneName(), "GameBox");
  Run(0.2);
  EXPECT_FALSE(Riddle::SoundManager::Instance()) << "no Riddle music in the hub";
  EXPECT_EQ(E().unhandledErrors, 0);

  // The program starts again on the same store (as after being killed): the list remembers.
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  Tap("Riddle");
  ASSERT_EQ(SceneName(), "RiddleMainMenu");
  EXPECT_TRUE(Find("Canvas/ScrollView/Content/Level1")->GetComponent<btLevel>()->isUnlock);
  EXPECT_EQ(GetInt(KeySave::levelPlay), 1);
  EXPECT_EQ(TextOf("Canvas/KeyBar/TxtKey"), "3");
  ASSERT_TRUE(Riddle::SoundManager::Instance());
  EXPECT_TRUE(Riddle::SoundManager::Instance()->isMusic) << "a fresh manager starts with the music on";
  std::filesystem::remove_all(dir);
}

TEST_F(RiddleFlows, ReloadAndHomeLeaveTheProgressAlone) {
  Make("scripted");
  ASSERT_TRUE(StartLevel(3, 3));
  Tap(std::string(kPlay) + "/BottomBar/BtnReload");
  EXPECT_EQ(SceneName(), "RiddleGamePlay");
  EXPECT_EQ(GC()->_level, 3);
  EXPECT_EQ(scripted->Count("showWaterFallInterstitialAd(17)"), 1);
  PlayEvents(Solution(4)["win"], 1.0);
  ASSERT_TRUE(Completed());
  Tap(std::string(kComplete) + "/Card/BtnReload");
  EXPECT_EQ(scripted->Count("closeWaterFallPatchAd(10001)"), 1);
  EXPECT_EQ(GC()->_level, 3);
  EXPECT_FALSE(GC()->_checkComplete);
  EXPECT_EQ(GetInt(KeySave::levelWin), 3) << "winning without next records nothing";
  Tap(std::string(kPlay) + "/TopBar/BtnHome");
  EXPECT_EQ(SceneName(), "RiddleMainMenu");
  EXPECT_EQ(GetInt(KeySave::levelPlay), 3);
}

// Tips and skips paid through the desktop stand-in for the phone's ad SDK, as in the window: the
// video plays for its length and pays only once it has been watched to the end.
TEST_F(RiddleFlows, TheDesktopAdHostPaysTipsAndSkipsAfterTheVideo) {
  Make("desktop");
  SetInt(KeySave::KeyHelp, 0);
  ASSERT_TRUE(StartLevel(4, 4));
  const std::string bar = std::string(kPlay) + "/TopBar/";
  ASSERT_TRUE(Active(bar + "BtnTipsVideo"));
  Tap(bar + "BtnTipsVideo");
  Run(3);
  EXPECT_EQ(GetInt(KeySave::KeyHelp), 0) << "nothing is paid while the video plays";
  Run(3);
  EXPECT_EQ(GetInt(KeySave::KeyHelp), 3) << log.Text();
  EXPECT_TRUE(Active(bar + "BtnTips"));
  Run(5);  // past the manager's pause between two videos
  Tap(std::string(kPlay) + "/BottomBar/BtnSkip");
  Run(3);
  EXPECT_EQ(GC()->_level, 4) << "no skip while the video plays";
  Run(4);
  EXPECT_EQ(GetInt(KeySave::levelPlay), 5) << log.Text();
  EXPECT_EQ(GetInt(KeySave::levelWin), 5);
  EXPECT_EQ(GC()->_level, 5);
  EXPECT_EQ(E().unhandledErrors, 0);
}

// A random player (presses, short drags, two fingers, the back key, pause and resume, typed digits)
// for 30 s on the home screen and on each level: the game carries on without an unhandled or a
// content error, wherever the presses take it.
class RiddleRandomPlay : public RiddleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RiddleRandomPlay, ThirtySecondsOfRandomPlayEndCleanly) {
  const int k = GetParam();
  std::mt19937 rng(1000 + k);
  Make();
  if (k == 0) {
    ASSERT_TRUE(Boot("RiddleMainMenu"));
  } else {
    ASSERT_TRUE(StartLevel(k - 1, k - 1));
  }
  Play(linegametest::RandomPlayer(rng, 30), 0.1);
  EXPECT_EQ(E().unhandledErrors, 0) << log.Text();
  EXPECT_EQ(E().contentErrors, 0) << log.Text();
}

std::vector<int> HomeAndEveryLevel() {
  std::vector<int> v;
  for (int k = 0; k <= Riddle::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryScreen, RiddleRandomPlay, ::testing::ValuesIn(HomeAndEveryLevel()),
                         [](const auto& info) { return info.param == 0 ? std::string("Home") : "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace riddletest
