// Glide's flows on its real scenes: from the hub in and back, a fresh install, a level won and the
// next one placed, levels past the last template going round, a damaged store, the fixed
// fallbacks of the loaders, the reset, and the first swipe's hint and ad.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <random>

#include "engine/kits/particles/ParticleBurst.h"
#include "engine/render/Camera.h"
#include "games/glide/CameraFollow.h"
#include "games/glide/ManageUi.h"
#include "games/glide/SoundManager.h"
#include "tests/games/glide/GlideFixture.h"

namespace {

using glidetest::GlideFixture;
using glidetest::json;
using glidetest::kDt;
using namespace GameGlide;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GlideFlows : public GlideFixture {};

// Builds the log line expected for a 0-based stored level. Templates are numbered from 1, so
// stored 0 gives Level1, and stored kShippedLevels wraps to Level1 again. A negative level would
// give a wrong template number, so callers pass the value after clamping.
std::string PlacedTemplate(int stored) {
  return "level " + std::to_string(stored) + " places Glide/Level" + std::to_string(stored % kShippedLevels + 1);
}

TEST_F(GlideFlows, AFreshInstallWritesTheFirstStartDefaultsAndPlaysTheFirstBoard) {
  Make();
  ASSERT_TRUE(Boot("GlideMainMenu"));
  EXPECT_EQ(Pref("firsttime"), 0);
  EXPECT_EQ(Pref("count"), 1);
  EXPECT_EQ(Pref("skin0"), 1);
  EXPECT_EQ(Pref("skin8"), 0);
  EXPECT_EQ(Pref("skin9"), -1) << "the first start writes the skins 1 to 8 only";
  EXPECT_EQ(Label("Canvas/Level"), "关卡 1");
  Tap("Canvas/Play");
  EXPECT_EQ(SceneNumber(), 10);
  EXPECT_TRUE(log.Contains(PlacedTemplate(0)));
  EXPECT_EQ(Label("Canvas/Top/Level"), "关卡 1");
  EXPECT_TRUE(Active("Canvas/Swipe"));
  EXPECT_FALSE(Active("Canvas/InGame"));
}

TEST_F(GlideFlows, TheFirstStartKeepsWhatAnOlderStoreHolds) {
  Make();
  // Written after Make and before Boot, so the values are in the store when the first start runs.
  // The marker "firsttime" is left unset, which is why "count" still gets its default of 1 below.
  engine::PlayerPrefs::SetInt("level", 7);
  engine::PlayerPrefs::SetInt("coin", 55);
  ASSERT_TRUE(Boot("GlideMainMenu"));
  EXPECT_EQ(Pref("level"), 7);
  EXPECT_EQ(Pref("coin"), 55);
  EXPECT_EQ(Pref("count"), 1);
  EXPECT_EQ(Label("Canvas/Level"), "关卡 8");
}

TEST_F(GlideFlows, TheFirstSwipeHidesTheHintAndAsksForOneAdLaterSwipesAskForNone) {
  ASSERT_TRUE(OpenLevel(0));
  Swipe("up", 1.0);
  EXPECT_FALSE(Active("Canvas/Swipe"));
  EXPECT_TRUE(Active("Canvas/InGame"));
  EXPECT_EQ(log.Count("显示插屏2"), 1);
  Swipe("right", 1.0);
  // The count covers the log since the level was opened, so a total still at 1 means the second
  // swipe added no request.
  EXPECT_EQ(log.Count("显示插屏2"), 1);
}

TEST_F(GlideFlows, WinningTheFirstBoardShowsTheWinScreenPaysAndTheNextButtonsPlaceTheSecondBoard) {
  ASSERT_TRUE(OpenLevel(0));
  json sol = glidetest::Solution(1);
  PlaySolution(sol);
  // The wait grows with the stack: 0.08 s for each cube and one more, plus 0.3 s of slack. Five
  // cubes give 0.78 s.
  Run(0.02 * 4 * (sol["cubes"].get<int>() + 1) + 0.3);
  ASSERT_TRUE(Runner()->game_stop);
  // The celebration: the confetti and sparkle bursts fly round the runner, then go.
  auto bursts = engine::FindObjectsOfType<engine::ParticleBurst>();
  ASSERT_EQ(bursts.size(), 2u);
  for (auto* b : bursts) {
    EXPECT_TRUE(b->threeD);
    EXPECT_GT(b->alive(), 0);
  }
  const std::string zone = sol["zone"];
  EXPECT_TRUE(log.Contains("Glide: level won over \"" + zone + "\"")) << log.Text();
  // The score is 10 a cube plus the number in the zone's name, whose first character is cut off: 5
  // cubes over a zone "x20" make 70.
  EXPECT_EQ(Label("Canvas/InGame/Score"), std::to_string(sol["cubes"].get<int>() * 10 + std::stoi(zone.substr(1))));
  EXPECT_FALSE(Active("Canvas/WinPanel"));
  Run(5.0);
  EXPECT_TRUE(engine::FindObjectsOfType<engine::ParticleBurst>().empty()) << "the celebration is removed";
  ASSERT_TRUE(Active("Canvas/WinPanel/RewardPop"));
  EXPECT_FALSE(Active("Canvas/InGame"));
  EXPECT_EQ(Pref("pourcentage"), 10) << "stored at once";
  Run(2.5);
  EXPECT_EQ(Label("Canvas/WinPanel/RewardPop/Percent"), "10%");
  EXPECT_EQ(Pref("coin"), 12) << "three gem icons of 4";
  ASSERT_TRUE(Active("Canvas/WinPanel/RewardPop/Next"));
  Tap("Canvas/WinPanel/RewardPop/Next");
  EXPECT_TRUE(Active("Canvas/WinPanel/LevelPop"));
  // This label still names the board just won; after Go the stored level is 1 and the top label
  // reads 2.
  EXPECT_EQ(Label("Canvas/WinPanel/LevelPop/Level no"), "关卡 1");
  Tap("Canvas/WinPanel/LevelPop/Go");
  EXPECT_TRUE(log.Contains("c1"));
  EXPECT_EQ(Pref("level"), 1);
  EXPECT_EQ(SceneNumber(), 10);
  EXPECT_TRUE(log.Contains(PlacedTemplate(1)));
  EXPECT_EQ(Label("Canvas/Top/Level"), "关卡 2");
}

TEST_F(GlideFlows, StoredLevelsPastTheLastTemplateGoRoundAndANegativeOneIsClampedWithALogLine) {
  // Two points past the end: the first wraps to Level2, the second goes round twice and lands on
  // Level6, given more than five templates.
  for (int stored : {kShippedLevels + 1, 2 * kShippedLevels + 5}) {
    ASSERT_TRUE(OpenLevel(stored));
    EXPECT_TRUE(log.Contains(PlacedTemplate(stored))) << stored;
    EXPECT_EQ(E().contentErrors, 0);
  }
  ASSERT_TRUE(OpenLevel(-3));
  EXPECT_TRUE(log.Contains("stored level -3 is not a level; playing the first"));
  EXPECT_TRUE(log.Contains(PlacedTemplate(0)));
  // The clamped value is written back to the store, not just used for this placement.
  EXPECT_EQ(Pref("level"), 0);
  EXPECT_EQ(E().unhandledErrors, 0);
}

TEST_F(GlideFlows, AManagerWithoutLevelsIsAContentErrorAndTheSceneStays) {
  Make();
  ASSERT_TRUE(Boot("GlideMainMenu"));
  // The component is given no fields, so its level list stays empty. AddObjects activates it and
  // runs a frame, which is enough for the error to be counted.
  AddObjects(json::array({{{"name", "Broken"}, {"components", json::array({{{"type", "GameGlide.GameManager"}}})}}}));
  EXPECT_GE(E().contentErrors, 1);
  EXPECT_TRUE(log.Contains("LevelsContenu is empty"));
  Run(0.5);
  EXPECT_EQ(SceneName(), "GlideMainMenu");
  EXPECT_EQ(E().unhandledErrors, 0);
}

TEST_F(GlideFlows, TheLoadersLandOnGlidesLevelSceneWhateverTheSharedStoreHolds) {
  Make();
  ASSERT_TRUE(Boot("GlideMainMenu"));
  EXPECT_EQ(GameManager::SceneToLoad(10), 10);
  // "Level" with a capital is a different key from Glide's own "level", which holds the 0-based
  // board.
  engine::PlayerPrefs::SetInt("Level", 3);  // another game's scene number
  EXPECT_EQ(GameManager::SceneToLoad(10), 10);
  EXPECT_TRUE(log.Contains("stored Level 3 is not Glide's level scene"));
  Tap("Canvas/Play");
  EXPECT_EQ(SceneNumber(), 10);
  // "Next" is the level scene again, not the following build number.
  auto* ui = engine::FindObjectOfType<ManageUi>();
  ASSERT_NE(ui, nullptr);
  ui->BTN_Next();
  Run(0.1);
  EXPECT_EQ(SceneNumber(), 10);
  // One load comes from the Play tap and one from BTN_Next; a count of 1 would mean that the
  // second call left the scene as it was.
  EXPECT_EQ(log.Count("scene loaded: GlideLevel #10"), 2);
}

TEST_F(GlideFlows, ResetWritesEverySkinKeyAndRemovesTheFirstStartMarker) {
  ASSERT_TRUE(OpenLevel(4));
  // Every key starts at 1, and Pref returns -1 for a missing key, so the 0 expected below shows
  // that the reset wrote each one rather than skipping or deleting it.
  for (int k = 1; k <= 11; ++k) engine::PlayerPrefs::SetInt("skin" + std::to_string(k), 1);
  engine::PlayerPrefs::SetInt("coin", 99);
  GameManager::instance->resetall();
  Run(0.1);
  EXPECT_EQ(Pref("level"), 0);
  EXPECT_EQ(Pref("coin"), 0);
  EXPECT_EQ(Pref("count"), 1);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(Pref("skin" + std::to_string(k)), 0) << k;
  EXPECT_TRUE(log.Contains(PlacedTemplate(0)));
}

// The developer shortcuts on a keyboard: N skips to the next level and reloads the board, A wipes
// Glide's progress. Off by default, so a player's keyboard cannot touch the store.
TEST_F(GlideFlows, TheDeveloperKeysAnswerOnlyWhenTheirSettingIsOn) {
  struct Case {
    bool on;
    const char* key;
    int level, coin;  // stored after the key press (from level 4 with 99 coins)
  };
  // With the setting off, both keys must leave 4 and 99 alone. With it on, N moves level 4 to 5
  // and keeps the coins, while A sets both to 0.
  for (const Case& c : {Case{false, "n", 4, 99}, Case{false, "a", 4, 99}, Case{true, "n", 5, 99}, Case{true, "a", 0, 0}}) {
    SCOPED_TRACE(std::string(c.on ? "on, " : "off, ") + c.key);
    Make();
    if (c.on) E().settings.Set("glide.devKeys", true);
    engine::PlayerPrefs::SetInt("level", 4);
    engine::PlayerPrefs::SetInt("coin", 99);
    ASSERT_TRUE(Boot("GlideLevel"));
    // Boot has already logged a placement for level 4. Without clearing it, the cases with the
    // setting off would find that line and look like a reload.
    log.Clear();
    Play({json{{"t", 0}, {"key", c.key}}}, 0.2);
    EXPECT_EQ(Pref("level"), c.level);
    EXPECT_EQ(Pref("coin"), c.coin);
    EXPECT_EQ(SceneNumber(), 10);
    // Either shortcut reloads the board on the stored level; off, the board is left alone.
    EXPECT_EQ(log.Contains(PlacedTemplate(c.level)), c.on) << log.Text();
  }
}

TEST_F(GlideFlows, TheCameraStaysBelowItsHeightUntilTheRunwayAndFollowsTheRunner) {
  ASSERT_TRUE(OpenLevel(0));
  auto* cam = engine::Camera::main()->GetComponent<CameraFollow>();
  ASSERT_NE(cam, nullptr);
  ASSERT_TRUE(cam->target);
  json sol = glidetest::Solution(1);
  float highest = 0;
  // Leaves out the last swipe, so the camera is measured before the runner's final leg. Writing i
  // + 1 < size also avoids the unsigned wrap that size - 1 would give on an empty list.
  for (size_t i = 0; i + 1 < sol["swipes"].size(); ++i) {
    // No waiting time is passed to Play; the 90 frames are stepped by hand instead, so that the
    // camera's height is sampled after each one and a brief peak is not missed.
    Play(glidetest::SwipeEvents(sol["swipes"][i]), 0);
    for (int f = 0; f < 90; ++f) {
      E().Frame(kDt);
      highest = std::max(highest, cam->transform()->position().y);
    }
  }
  EXPECT_FALSE(cam->in_win);
  EXPECT_LE(highest, cam->max_dist_y);
  engine::Vector3 c = cam->transform()->position(), t = cam->target->position();
  // Only x and z are compared with the offset, as the height has its own limit, checked above.
  EXPECT_NEAR(c.x, t.x + cam->ofsset.x, 0.5);
  EXPECT_NEAR(c.z, t.z + cam->ofsset.z, 0.5);
}

TEST_F(GlideFlows, FromTheHubIntoGlideAndBackTheSoundPlayerGoesAway) {
  Make();
  // Boots without naming a scene, so the app takes its normal way in and has reached the hub 2.5 s
  // later.
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  ASSERT_EQ(SceneName(), "GameBox");
  Tap("Agree");
  Tap("Glide");
  ASSERT_EQ(SceneName(), "GlideMainMenu");
  ASSERT_TRUE(SoundManager::instance);
  Tap("Canvas/Play");
  ASSERT_EQ(SceneNumber(), 10);
  Swipe("up", 1.0);
  Tap("Canvas/Top/ExitToMain");
  Run(0.3);
  EXPECT_EQ(SceneName(), "GameBox");
  EXPECT_FALSE(SoundManager::instance) << "no Glide sound survives into the hub";
  // Entering a second time checks that the sound player is created again after its removal.
  Tap("Glide");
  EXPECT_EQ(SceneName(), "GlideMainMenu");
  EXPECT_TRUE(SoundManager::instance);
}

TEST_F(GlideFlows, ProgressSurvivesARestartOfTheApp) {
  auto dir = std::filesystem::temp_directory_path() / ("glide-restart-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Both Make calls get the same directory, which is what carries the store over. It is emptied
  // first, because progress left from an earlier run would open a board other than the one whose
  // solution is played.
  Make("none", dir.string());
  ASSERT_TRUE(Boot("GlideLevel"));
  json sol = glidetest::Solution(1);
  PlaySolution(sol);
  // One wait covers the cube count, the celebration and the reward count-up, which the winning
  // test above steps through separately.
  Run(8.5);
  Tap("Canvas/WinPanel/RewardPop/Next");
  Tap("Canvas/WinPanel/LevelPop/Go");
  ASSERT_EQ(Pref("level"), 1);
  Make("none", dir.string());  // a new process on the same store
  ASSERT_TRUE(Boot("GlideMainMenu"));
  EXPECT_EQ(Label("Canvas/Level"), "关卡 2");
  EXPECT_EQ(Pref("coin"), 12);
  EXPECT_EQ(Pref("pourcentage"), 10);
  std::filesystem::remove_all(dir);
}

// Random swipes at random moments on boards of every kind: whenever the runner is at rest it
// stands on the centre of a cell (the grid the solver models), and it never leaves its board.
TEST_F(GlideFlows, RandomSwipesLeaveTheRunnerOnCellCentresOfItsBoard) {
  // These are 1-based board numbers, hence level - 1 for the stored value. The number also seeds
  // the generator, so a failing board repeats the same swipes.
  for (int level : {3, 6, 15, 23, 30}) {
    ASSERT_TRUE(OpenLevel(level - 1));
    std::mt19937 rng(level);
    const char* dirs[4] = {"left", "right", "up", "down"};
    for (int i = 0; i < 25 && !Runner()->is_win && !Runner()->game_stop; ++i) {
      // Waits between 0.2 and 1.19 s, so some swipes can arrive while the runner is still sliding.
      Play(glidetest::SwipeEvents(dirs[rng() % 4]), 0.2 + (rng() % 100) / 100.0);
      auto* r = Runner();
      // A runner in motion may rightly be between two centres, so the position is checked only at
      // rest; the loop then goes on with the next swipe.
      if (r->is_Moving || r->is_Moving_auto || r->is_moving_to_hole || r->is_win || r->game_stop) continue;
      engine::Vector3 p = r->transform()->position();
      // std::remainder gives the signed distance to the nearest multiple of 6: 17.98 yields -0.02,
      // where fmod would yield 5.98 and fail a runner that is all but on the centre.
      EXPECT_NEAR(std::remainder(p.x, 6.f), 0, 0.05) << "level " << level << " swipe " << i;
      EXPECT_NEAR(std::remainder(p.z, 6.f), 0, 0.05) << "level " << level << " swipe " << i;
      EXPECT_NEAR(p.y, 0.5, 0.01);
      EXPECT_LT(std::fabs(p.x) + std::fabs(p.z), 200);
    }
    EXPECT_EQ(E().unhandledErrors, 0);
  }
}

// A random player (presses, drags, two fingers, the back key, pause and resume) on every Glide
// scene for 30 s of game time: the run ends cleanly.
TEST_F(GlideFlows, ARandomPlayerOnEveryGlideSceneEndsCleanly) {
  for (const char* scene : {"GlideMainMenu", "GlideLevel"}) {
    Make();
    ASSERT_TRUE(Boot(scene));
    // Seeded anew for each scene, so the second scene's input does not depend on how many numbers
    // the first one used.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> X(0, 1080), Y(0, 1920);
    std::vector<json> ev;
    // Makes 120 actions. The longest gesture lasts 0.12 s, under the 0.25 s step, so each one is
    // over before the next begins and the event times stay in ascending order.
    for (double t = 0; t < 30; t += 0.25) {
      int kind = rng() % 6;
      double x = X(rng), y = Y(rng);
      // Kinds 0 to 2 are drags, about half of the actions; two fingers, the back key and pause
      // with resume take about a sixth each.
      if (kind <= 2) {
        ev.push_back({{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}});
        ev.push_back({{"t", t + 0.05}, {"pointer", "move"}, {"x", X(rng)}, {"y", Y(rng)}});
        ev.push_back({{"t", t + 0.1}, {"pointer", "up"}, {"x", X(rng)}, {"y", Y(rng)}});
      } else if (kind == 3) {
        // The second finger lands while the first is down and lifts before it, so the two touches
        // overlap.
        ev.push_back({{"t", t}, {"touch", "begin"}, {"id", 0}, {"x", x}, {"y", y}});
        ev.push_back({{"t", t + 0.02}, {"touch", "begin"}, {"id", 1}, {"x", X(rng)}, {"y", Y(rng)}});
        ev.push_back({{"t", t + 0.1}, {"touch", "end"}, {"id", 1}, {"x", X(rng)}, {"y", Y(rng)}});
        ev.push_back({{"t", t + 0.12}, {"touch", "end"}, {"id", 0}, {"x", X(rng)}, {"y", Y(rng)}});
      } else if (kind == 4) {
        ev.push_back({{"t", t}, {"key", "back"}});
      } else {
        ev.push_back({{"t", t}, {"app", "pause"}});
        ev.push_back({{"t", t + 0.1}, {"app", "resume"}});
      }
    }
    Play(ev, 0.5);
    EXPECT_EQ(E().unhandledErrors, 0) << scene;
    EXPECT_EQ(E().contentErrors, 0) << scene;
  }
}

}  // namespace
