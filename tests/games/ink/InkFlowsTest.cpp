// Ink as a player goes through it: the home screen, next, skip, retry and home, the hint panel,
// the stories (moving objects, the camera swinging into perspective with the background attached
// once), the sounds that follow the player across levels and end on the way back to the hub.
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "games/ink/ParticleBurst.h"
#include "games/ink/soundmanager.h"
#include "shell/hub/EventCenter.h"
#include "tests/games/ink/InkFixture.h"

namespace inktest {
namespace {

constexpr int kLast = 178 + GameInk::kShippedLevels - 1;

class InkFlows : public InkFixture {
 protected:
  void Solve(int level) {
    Draw(Solution(level)["stroke"]);
    ASSERT_TRUE(Revealed()) << "level " << level;
  }
  void Complete(int level) {
    Solve(level);
    Run(5);
    ASSERT_TRUE(Completed());
  }
  std::string Label() { return Find("Canvas/LevelText")->GetComponent<engine::Text>()->text; }
  // The first level with a story, or with none.
  static int Level(bool story) {
    for (int k = 1; k <= GameInk::kShippedLevels; ++k)
      if (Solution(k)["story"].get<bool>() == story) return k;
    return 0;
  }
};

TEST_F(InkFlows, FreshInstallOpensTheFirstLevelLabelledOne) {
  Make();
  ASSERT_TRUE(Boot("InkMainMenu"));
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 178);
  EXPECT_EQ(Label(), "关卡 1");
}

TEST_F(InkFlows, EveryLevelIsLabelledWithItsNumber) {
  Make();
  for (int k = 1; k <= GameInk::kShippedLevels; ++k) {
    ASSERT_TRUE(Boot("InkLevel" + std::to_string(k)));
    EXPECT_EQ(Label(), "关卡 " + std::to_string(k));
  }
}

TEST_F(InkFlows, NextStoresTheNextLevelAndTheStartButtonResumesThere) {
  Make();
  ASSERT_TRUE(Boot("InkLevel1"));
  Complete(1);
  Tap("Canvas/LevelComplete/NextButton");
  EXPECT_EQ(SceneNumber(), 179);
  EXPECT_EQ(Stored(), 179);
  Tap("Canvas/HomeButton");
  EXPECT_EQ(SceneName(), "InkMainMenu");
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 179);
}

TEST_F(InkFlows, NextOnTheLastShippedLevelGoesHomeAndTheStartButtonOpensTheFirstAgain) {
  Make();
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(GameInk::kShippedLevels)));
  ASSERT_EQ(SceneNumber(), kLast);
  Complete(GameInk::kShippedLevels);
  Tap("Canvas/LevelComplete/NextButton");
  EXPECT_EQ(SceneName(), "InkMainMenu");
  EXPECT_EQ(Stored(), 178);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 178);
}

TEST_F(InkFlows, SkipAdvancesOnlyWhenTheRewardedVideoCompletes) {
  Make("scripted");
  ASSERT_TRUE(Boot("InkLevel3"));
  Tap("Canvas/SkipButton");
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  Run(3);
  HostAnswer("onAdFailed", 101);
  EXPECT_EQ(SceneNumber(), 180) << "no completion, no skip";
  EXPECT_EQ(Stored(), -1);
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(SceneNumber(), 181);
  EXPECT_EQ(Stored(), 181);
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(SceneNumber(), 181) << "a repeated completion for the old level skips nothing more";
}

TEST_F(InkFlows, SkipOnTheLastLevelGoesHome) {
  Make("none");
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(GameInk::kShippedLevels)));
  Tap("Canvas/SkipButton");
  EXPECT_EQ(SceneName(), "InkMainMenu");
  EXPECT_EQ(Stored(), 178);
}

TEST_F(InkFlows, TheHintPanelOpensWithAnInterstitialAndCloses) {
  Make("scripted");
  ASSERT_TRUE(Boot("InkLevel2"));
  EXPECT_FALSE(Active("Canvas/HintPanel"));
  Tap("Canvas/HintButton");
  EXPECT_TRUE(Active("Canvas/HintPanel"));
  EXPECT_FALSE(Active("Canvas/HintButton"));
  EXPECT_EQ(scripted->Count("showWaterFallInterstitialAd(16)"), 1);
  Tap("Canvas/HintPanel/CloseButton");
  EXPECT_FALSE(Active("Canvas/HintPanel"));
  EXPECT_TRUE(Active("Canvas/HintButton"));
  EXPECT_EQ(scripted->Count("showWaterFallInterstitialAd(16)"), 1) << "closing asks for no ad";
}

TEST_F(InkFlows, RetryAndReloadStartTheLevelAgain) {
  Make();
  ASSERT_TRUE(Boot("InkLevel4"));
  Complete(4);
  Tap("Canvas/LevelComplete/ReplayButton");
  EXPECT_EQ(SceneNumber(), 181);
  EXPECT_TRUE(Active("FaultyObject"));
  EXPECT_FALSE(Active("RealObject"));
  Tap("Canvas/RetryButton");
  EXPECT_EQ(SceneNumber(), 181);
  EXPECT_EQ(Stored(), -1);
}

TEST_F(InkFlows, ASolvedLevelIsNotSolvedAgainByALaterStroke) {
  Make("scripted");
  ASSERT_TRUE(Boot("InkLevel1"));
  Complete(1);
  int patches = scripted->Count("showWaterFallPatchAd(10007)");
  EXPECT_EQ(patches, 1);
  Draw(Solution(1)["stroke"]);
  Run(4);
  EXPECT_EQ(scripted->Count("showWaterFallPatchAd(10007)"), 1);
  EXPECT_EQ(log.Count("Ink: level solved"), 1);
}

TEST_F(InkFlows, TheBurstsThrowSparksThatFadeAway) {
  Make();
  int plain = Level(false);
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(plain)));
  Solve(plain);
  Run(1.0);
  auto* burst = Find("ParticleM")->GetComponent<GameInk::ParticleBurst>();
  ASSERT_TRUE(Active("ParticleM"));
  EXPECT_GT(burst->alive(), 0);
  Run(3);
  EXPECT_EQ(burst->alive(), 0);
}

// A story level: the real object drives off, the camera swings into perspective and the
// background is attached to it once.
TEST_F(InkFlows, AStoryMovesTheObjectAndSwingsTheCameraWithTheBackgroundAttachedOnce) {
  Make();
  int story = Level(true);
  ASSERT_GT(story, 0);
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(story)));
  auto* cam = Find("Main Camera")->GetComponent<engine::Camera>();
  auto* mover = Manager()->realObject.get();
  Solve(story);
  engine::Vector3 start = mover->transform()->position();
  EXPECT_TRUE(cam->orthographic);
  Run(2.5);
  EXPECT_TRUE(Manager()->objectMove);
  EXPECT_FALSE(cam->orthographic);
  auto* target = Find("CamTarget")->transform();
  EXPECT_LT(engine::Vector3::Distance(cam->transform()->position(), target->position()), 0.01f);
  auto* bg = Find("Main Camera/Background");
  ASSERT_NE(bg, nullptr) << "the background follows the perspective camera";
  EXPECT_NEAR(bg->transform()->localPosition.z, 39.3f, 1e-4);
  EXPECT_NEAR(bg->transform()->localScale.x, 3, 1e-5);
  EXPECT_TRUE(Manager()->once);
  // Moved away by something else, it is not attached a second time.
  bg->transform()->SetParent(nullptr);
  Run(1);
  EXPECT_EQ(bg->transform()->parent(), nullptr);
  Run(2);
  EXPECT_TRUE(Completed());
  EXPECT_GT(engine::Vector3::Distance(mover->transform()->position(), start), 1.f) << "the object moved";
}

TEST_F(InkFlows, TheSoundObjectsFollowThePlayerAcrossLevelsAndEndOnTheWayToTheHub) {
  Make();
  ASSERT_TRUE(Boot("InkMainMenu"));
  auto* sm = GameInk::soundmanager::instance.get();
  auto* music = GameInk::BackgroundSound::instance.get();
  ASSERT_NE(sm, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->GetComponent<engine::AudioSource>()->isPlaying());
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 178);
  EXPECT_EQ(GameInk::soundmanager::instance.get(), sm) << "the first copy stays; the level's copy went";
  EXPECT_EQ(GameInk::BackgroundSound::instance.get(), music);
  EXPECT_EQ(engine::FindObjectsOfType<GameInk::soundmanager>().size(), 1u);
  Tap("Canvas/HomeButton");
  ASSERT_EQ(SceneName(), "InkMainMenu");
  Tap("Canvas/ExitToMain");
  EXPECT_FALSE(GameInk::soundmanager::instance);
  EXPECT_FALSE(GameInk::BackgroundSound::instance);
  EXPECT_TRUE(engine::FindObjectsOfType<GameInk::BackgroundSound>().empty()) << "no Ink music in the hub";
  EXPECT_EQ(SceneName(), "GameBox");
}

TEST_F(InkFlows, TheDrawSoundLoopsWhileTheStrokeGrows) {
  Make();
  ASSERT_TRUE(Boot("InkLevel1"));
  auto* as = GameInk::soundmanager::instance->As.get();
  auto ev = Stroke(Solution(1)["stroke"]);
  json up = ev.back();
  ev.pop_back();
  Play(ev, 0);
  EXPECT_TRUE(as->isPlaying());
  EXPECT_TRUE(as->loop);
  EXPECT_EQ(as->clip.name(), GameInk::soundmanager::instance->draw.name());
  up["t"] = 0;
  Play({up}, 0);
  EXPECT_FALSE(as->loop);
}

TEST_F(InkFlows, AStoredLevelOutsideTheLevelsOpensTheFirst) {
  for (int stored : {kLast + 1, 500, 177, -3}) {
    Make();
    ASSERT_TRUE(Boot("InkMainMenu"));
    engine::PlayerPrefs::SetInt("InkLevel No. ", stored);
    Tap("Canvas/StartButton");
    EXPECT_EQ(SceneNumber(), 178) << "stored " << stored;
  }
}

TEST_F(InkFlows, ProgressSurvivesARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("ink-progress-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(Boot("InkLevel5"));
  Complete(5);
  Tap("Canvas/LevelComplete/NextButton");
  Make("none", dir.string());
  ASSERT_TRUE(Boot("InkMainMenu"));
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 183);
  std::filesystem::remove_all(dir);
}

TEST_F(InkFlows, TheCameraFitsKnownPhoneScreens) {
  struct Case { int w, h; float size; };
  for (Case c : {Case{720, 1280, 5}, Case{1080, 2400, 6}, Case{1080, 2340, 6}, Case{1080, 1920, 5}, Case{800, 1280, 5}}) {
    engine::EngineConfig cfg;
    cfg.screenWidth = c.w;
    cfg.screenHeight = c.h;
    engine::Engine e(cfg);
    e.settings.Set("host", "none");
    ASSERT_TRUE(e.Boot("InkLevel1"));
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, c.size) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace inktest
