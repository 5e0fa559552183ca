// Volley's flows as a player meets them: a fresh install's home screen, a level won by its
// solution and lost by wasted shots, the chapter buttons, Continue, the stamina gates, the way
// home and back to the hub.
#include <filesystem>

#include "engine/render/Camera.h"
#include "games/volley/Audio.h"
#include "games/volley/Chapters.h"
#include "games/volley/LevelLoader.h"
#include "games/volley/StrengthManager.h"
#include "games/volley/UIMenuManager.h"
#include "games/volley/VolleyLevelCount.h"
#include "tests/games/volley/VolleyFixture.h"

namespace volleytest {
namespace {

using GameVolley::kNormalBase;

TEST_F(VolleyFixture, FreshInstallHomeShowsLocksAndContinueOpensTheFirstLevel) {
  Make();
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  for (const char* m : {"GoodPeople", "Grenade", "AvoidPlayer", "Task"})
    EXPECT_TRUE(Active(std::string("Canvas/MenuPanel/") + m + "Button/Block")) << m << " is locked on a fresh install";
  EXPECT_EQ(Find("Canvas/Strength/StrengthNum")->GetComponent<engine::Text>()->text, "20/10");
  EXPECT_FALSE(Active("Canvas/Strength/StrengthTime")) << "no countdown above the capacity";
  Tap("Canvas/MenuPanel/NormalButton");
  EXPECT_TRUE(Active("Canvas/NormalChapters"));
  EXPECT_FALSE(Active("Canvas/MenuPanel"));
  // Normal buttons show locked until their level is won.
  EXPECT_TRUE(Active("Canvas/NormalChapters/Viewport/ChapterList/Page1/LevelButton1/Locked"));
  EXPECT_EQ(Find("Canvas/NormalChapters/Viewport/ChapterList/Page1/LevelButton1")->GetComponent<GameVolley::LevelButton>()->levelID,
            kNormalBase);
  Tap("Canvas/NormalChapters/BackButton");
  EXPECT_TRUE(Active("Canvas/MenuPanel"));
  Tap("Canvas/MenuPanel/ContinueButton");
  Run(0.1);
  EXPECT_EQ(SceneNumber(), kNormalBase);
  EXPECT_EQ(SceneName(), "VolleyLevel1");
}

TEST_F(VolleyFixture, WinningLevelOneStoresStarsLastLevelAndCostsStamina) {
  json sol = LevelData("VolleyLevel1", "solution");
  ASSERT_TRUE(sol.is_object());
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  EXPECT_EQ(Int("Level 1"), kNormalBase) << "the visited marker is written when the level starts";
  EXPECT_EQ(GM()->enemieCount, 1);
  EXPECT_EQ(Aim()->bullets, 4);
  PlaySolution(sol);
  EXPECT_TRUE(Won());
  EXPECT_FALSE(Active("HUD/HUDPanel"));
  EXPECT_EQ(Int("Level " + std::to_string(kNormalBase)), sol["stars"].get<int>());
  EXPECT_EQ(Int("Last Level"), kNormalBase + 1);
  EXPECT_EQ(Int("StrengthCurrent"), 19);
  EXPECT_TRUE(log.Contains("不不不不不不需要提示"));
  // Next opens level 2.
  Tap("HUD/WinPanel/Card/NextButton");
  Run(0.1);
  EXPECT_EQ(SceneName(), "VolleyLevel2");
  EXPECT_EQ(E().unhandledErrors, 0);
  EXPECT_EQ(E().contentErrors, 0);
}

TEST_F(VolleyFixture, WastedShotsLoseOnTheAttemptAfterTheLastAndRetryReloads) {
  json info = LevelData("VolleyLevel1", "level");
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  for (int i = 0; i < 4; ++i) {
    Shoot(info, 100);  // straight up, away from the enemy; the bullet is taken away before it comes back
    for (auto* b : engine::GameObject::FindGameObjectsWithTag("Bullet")) engine::Object::Destroy(b);
    Run(0.1);
    EXPECT_EQ(Aim()->bullets, 3 - i) << log.Text();
  }
  EXPECT_EQ(Aim()->bullets, 0);
  EXPECT_FALSE(Won());
  EXPECT_EQ(GM()->stars, 0) << "three plain shots after the golden one cost three stars";
  EXPECT_FALSE(Lost()) << "the loss comes with the attempt after the last bullet";
  Shoot(info, 10);
  EXPECT_TRUE(Lost());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Level " + std::to_string(kNormalBase))) << "a loss stores no stars";
  Tap("HUD/LostPanel/Card/RetryButton");
  Run(0.2);
  EXPECT_EQ(SceneName(), "VolleyLevel1");
  EXPECT_FALSE(Lost());
  EXPECT_EQ(Aim()->bullets, 4);
}

TEST_F(VolleyFixture, WithNoStaminaTheGatesShowThePanelButRetryWorks) {
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  SC_Global::SetStrengthCurrent(0);
  auto* loader = Find("HUD")->GetComponent<GameVolley::LevelLoader>();
  ASSERT_NE(loader, nullptr);
  for (auto op : {&GameVolley::LevelLoader::LoadeNext, &GameVolley::LevelLoader::FinishReload}) {
    Find("HUD/AddStrengthPanel")->SetActive(false);
    (loader->*op)();
    Run(0.1);
    EXPECT_TRUE(Active("HUD/AddStrengthPanel"));
    EXPECT_EQ(SceneName(), "VolleyLevel1");
  }
  Find("HUD/AddStrengthPanel")->SetActive(false);
  loader->LoadScene(kNormalBase + 1);
  Run(0.1);
  EXPECT_TRUE(Active("HUD/AddStrengthPanel"));
  // The video pays five points (no host: it completes at once) and hides the panel.
  Tap("HUD/AddStrengthPanel/Card/VideoButton");
  EXPECT_EQ(SC_Global::strengthCurrent(), 5);
  EXPECT_FALSE(Active("HUD/AddStrengthPanel"));
  SC_Global::SetStrengthCurrent(0);
  // Going home is never refused; retry is not gated.
  loader->Reload();
  Run(0.1);
  EXPECT_EQ(SceneName(), "VolleyLevel1");
  Find("HUD")->GetComponent<GameVolley::LevelLoader>()->LoadScene(GameVolley::kHomeSceneNumber);
  Run(0.1);
  EXPECT_EQ(SceneName(), "VolleyMainMenu");
  Tap("Canvas/MenuPanel/ContinueButton");
  Run(0.1);
  EXPECT_EQ(SceneName(), "VolleyMainMenu");
  EXPECT_TRUE(Active("Canvas/AddStrengthPanel"));
}

// "Last Level" rises with every win and has no bound: Continue opens the last Normal level then,
// and a damaged value below the first level opens the first.
TEST_F(VolleyFixture, ContinueClampsLastLevelToTheShippedNormalLevels) {
  struct Case {
    int stored;
    int opened;
    bool warned;
  };
  const int last = kNormalBase + GameVolley::kShippedNormal - 1;
  for (Case c : {Case{kNormalBase + 2, kNormalBase + 2, false}, Case{last + 40, last, true}, Case{12, kNormalBase, true}}) {
    SCOPED_TRACE(c.stored);
    Make();
    ASSERT_TRUE(Boot("VolleyMainMenu"));
    engine::PlayerPrefs::SetInt("Last Level", c.stored);
    Tap("Canvas/MenuPanel/ContinueButton");
    Run(0.1);
    EXPECT_EQ(SceneNumber(), c.opened);
    EXPECT_EQ(log.Contains("is not a Normal level"), c.warned);
  }
}

TEST_F(VolleyFixture, FromTheHubIntoVolleyAndBackTheMusicEnds) {
  Make();
  ASSERT_TRUE(Boot("Start"));
  Run(2.5);
  ASSERT_EQ(SceneName(), "GameBox");
  engine::SceneManager::LoadScene("VolleyMainMenu");
  Run(0.2);
  ASSERT_EQ(SceneName(), "VolleyMainMenu");
  EXPECT_TRUE(log.Contains("显示退出键"));
  EXPECT_NE(engine::FindObjectOfType<GameVolley::Soundtrack>(), nullptr);
  EXPECT_NE(GameVolley::StrengthManager::instance.get(), nullptr);
  Tap("GameBoxManager/GameBoxCanvas/ExitToMain");
  Run(0.2);
  EXPECT_EQ(SceneName(), "GameBox");
  EXPECT_EQ(engine::FindObjectOfType<GameVolley::Soundtrack>(), nullptr) << "Volley's music ends on the way to the hub";
}

TEST_F(VolleyFixture, ProgressSurvivesARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("volley-restart-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  json sol = LevelData("VolleyLevel1", "solution");
  Make("none", dir.string());
  ASSERT_TRUE(Boot("VolleyLevel1"));
  PlaySolution(sol);
  ASSERT_TRUE(Won());
  Make("none", dir.string());  // the old engine is gone, as after a kill
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  EXPECT_EQ(Int("Last Level"), kNormalBase + 1);
  Tap("Canvas/MenuPanel/NormalButton");
  EXPECT_TRUE(Active("Canvas/NormalChapters/Viewport/ChapterList/Page1/LevelButton1/Unlocked"));
  EXPECT_TRUE(Active("Canvas/NormalChapters/Viewport/ChapterList/Page1/LevelButton1/Unlocked/Star1"));
  Tap("Canvas/NormalChapters/Viewport/ChapterList/Page1/LevelButton1/Unlocked");
  Run(0.1);
  EXPECT_EQ(SceneName(), "VolleyLevel1");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace volleytest

namespace volleytest {
namespace {

TEST_F(VolleyFixture, ALockedModeDoesNotOpenAndAnUnlockedOneDoes) {
  Make();
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  Tap("Canvas/MenuPanel/GrenadeButton");
  EXPECT_FALSE(Active("Canvas/GrenadeChapters")) << "the lock cover takes the press";
  EXPECT_EQ(SC_Global::gameModel, GameModel::Normal);
  Make();
  SC_Global::SetLockGrenade("1");
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  EXPECT_FALSE(Active("Canvas/MenuPanel/GrenadeButton/Block"));
  Tap("Canvas/MenuPanel/GrenadeButton");
  EXPECT_TRUE(Active("Canvas/GrenadeChapters"));
  EXPECT_EQ(SC_Global::gameModel, GameModel::Grenade);
  // Back home by another road and Continue: a Normal level, played as Normal.
  Tap("Canvas/GrenadeChapters/BackButton");
  SC_Global::gameModel = GameModel::Grenade;
  Tap("Canvas/MenuPanel/ContinueButton");
  Run(0.1);
  EXPECT_EQ(SceneName(), "VolleyLevel1");
  EXPECT_EQ(SC_Global::gameModel, GameModel::Normal);
}

// Every screen shows the whole arena (both side walls and the ceiling) and the top bar's corner
// buttons; the 9:16 screen the levels are solved on keeps the authored camera exactly.
TEST(VolleyScreens, TheArenaAndTheTopBarFitEveryScreen) {
  struct Case {
    int w, h;
    float size;
  } cases[] = {{1080, 1920, 9.6f}, {1080, 2340, 5.4f * 2340 / 1080}, {1536, 2048, 9.6f}, {720, 1520, 5.4f * 1520 / 720}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    auto e = linegametest::StartedOnScreen("VolleyLevel95", c.w, c.h);
    ASSERT_NE(e, nullptr);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3);
    EXPECT_GE(cam->orthographicSize * cam->aspect(), 4.9f) << "the side walls are in view";
    EXPECT_GE(cam->orthographicSize, 6.2f) << "the ceiling is in view";
    for (const char* b : {"HUD/HUDPanel/TopBar/HomeButton", "HUD/HUDPanel/TopBar/RestartButton"}) {
      engine::GameObject* go = engine::GameObject::Find(b);
      ASSERT_NE(go, nullptr) << b;
      auto at = e->LocateOnScreen(go);
      ASSERT_TRUE(at) << b;
      EXPECT_GT(at->x, 70) << b;
      EXPECT_LT(at->x, c.w - 70) << b;
    }
  }
}

}  // namespace
}  // namespace volleytest
