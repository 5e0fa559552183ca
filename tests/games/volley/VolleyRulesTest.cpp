// The rules of a level: milestones and the early unlock offer, stars by shots, the Task stages and
// their magazine, the per-mode win checks, grenade strength, switches.
#include "games/volley/Projectiles.h"
#include "games/volley/Props.h"
#include "games/volley/UIBulletBar.h"
#include "tests/games/volley/VolleyFixture.h"

namespace volleytest {
namespace {

// These tests drive the objects of a booted level through their own methods and check what they
// leave in the preference store, the HUD, SC_Global and the log. The scene tests call Make, then
// open a scene, and only then set the mode, counts or stored values they need, because opening a
// scene chooses the mode itself. Kills and wins are called directly on GM() and shots on Aim(), so
// no physics has to hit anything. Where a win is delayed, Run moves the game's time past the wait
// before the panels are read.
struct Milestone {
  int level;
  const char* log;
  const char* lockKey;  // "" for an offer
  bool offered;
};

class VolleyMilestones : public VolleyFixture, public ::testing::WithParamInterface<Milestone> {};

// Only levelID is changed on a booted first level, so PlayerWon sees the milestone's number
// without that level being played. A row either offers a mode (15 shows the panel with ModeLock 1)
// or writes "1" under a lock key (30 opens GoodPeople), or does neither.
TEST_P(VolleyMilestones, WinningAMilestoneUnlocksOrOffers) {
  Milestone m = GetParam();
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  GM()->levelID = m.level;
  GM()->PlayerWon();
  EXPECT_TRUE(log.Contains(m.log));
  if (*m.lockKey) {
    EXPECT_EQ(Str(m.lockKey, "0"), "1");
  }
  auto* ui = GameVolley::UIManager::instance.get();
  EXPECT_EQ(Active("HUD/NewModeLock"), m.offered);
  EXPECT_EQ(log.Contains("需要提示 激励解锁新模式"), m.offered);
  // This holds for each row, even level 7, so the flag does not tell whether an offer was made.
  EXPECT_EQ(SC_Global::isVideoLock, 1);
  if (m.offered) {
    EXPECT_EQ(ui->ModeLock, 1) << "the first locked mode is offered";
    // Read after the win, so the difference of 5 belongs to the tap alone.
    int before = SC_Global::strengthCurrent();
    Tap("HUD/NewModeLock/Card/FreeButton");
    EXPECT_EQ(Str("LockGoodPeople", "0"), "1");
    EXPECT_EQ(SC_Global::strengthCurrent(), before + 5);
    EXPECT_EQ(ui->ModeLock, 0);
    EXPECT_FALSE(Active("HUD/NewModeLock"));
  }
}

// The levels alternate: 15, 45, 75 and 105 offer a mode early, while 30, 60, 90 and 120 unlock one
// outright. Level 7 stands for a win that is no milestone. Test names are built from the level, so
// two rows may not share one.
INSTANTIATE_TEST_SUITE_P(Table, VolleyMilestones,
                         ::testing::Values(Milestone{15, "第15关 模式激励打开", "", true}, Milestone{30, "第30关 第一个模式解锁", "LockGoodPeople", false},
                                           Milestone{45, "第45关 模式激励打开", "", true}, Milestone{60, "第60关 第2个模式解锁", "LockGrenade", false},
                                           Milestone{75, "第75关 模式激励打开", "", true}, Milestone{90, "第90关 第3个模式解锁", "LockAvoidPlayer", false},
                                           Milestone{105, "第105关 模式激励打开", "", true}, Milestone{120, "第120关 第4个模式解锁", "LockTask", false},
                                           Milestone{7, "不不不不不不需要提示", "", false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// ModeLock numbers the modes in the order GoodPeople, Grenade, AvoidPlayer, Task, and 0 means none
// is chosen. With the first two open the offer picks 3. With all four open the panel still shows,
// but its free button must not pay stamina.
TEST_F(VolleyFixture, TheOfferSkipsUnlockedModesAndStaysWhenNoneIsLocked) {
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  auto* ui = GameVolley::UIManager::instance.get();
  SC_Global::SetLockGoodPeople("1");
  SC_Global::SetLockGrenade("1");
  ui->LockModeOfVideo();
  EXPECT_EQ(ui->ModeLock, 3) << "AvoidPlayer is the first locked mode after GoodPeople and Grenade";
  SC_Global::SetLockAvoidPlayer("1");
  SC_Global::SetLockTask("1");
  // Clears the 3 left by the first offer, so the 0 checked below belongs to the second call.
  ui->ModeLock = 0;
  ui->LockModeOfVideo();
  EXPECT_TRUE(Active("HUD/NewModeLock"));
  EXPECT_EQ(ui->ModeLock, 0);
  int before = SC_Global::strengthCurrent();
  ui->OnFreeModeButtonClickHandle();
  EXPECT_EQ(SC_Global::strengthCurrent(), before) << "nothing to unlock pays nothing";
}

// The two records follow different rules: the stars keep the larger of 3 and 2, while Last Level
// is simply raised by one, 405 to 406, whichever level was won.
TEST_F(VolleyFixture, BestStarsAreKeptAndLastLevelRisesOnEveryWin) {
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  engine::PlayerPrefs::SetInt("Level 401", 3);
  engine::PlayerPrefs::SetInt("Last Level", 405);
  GM()->stars = 2;
  GM()->PlayerWon();
  EXPECT_EQ(Int("Level 401"), 3) << "two stars after a three-star record keep three";
  EXPECT_EQ(Int("Last Level"), 406) << "an older level's win still raises Last Level";
  EXPECT_EQ(Int("StrengthCurrent"), 19);
}

// "Last Level" has no bound of its own, but a stored value at the top of int cannot be raised: it
// is held one below (and logged), so a win never overflows it.
TEST_F(VolleyFixture, AWinNeverOverflowsAStoredLastLevel) {
  // The top value is first held at 2147483646 and then raised back to 2147483647, with a log line.
  // The lowest int counts as 0 and ends at 1, also logged. One below the top is an ordinary raise
  // and logs nothing. The lowest int is written as a subtraction because 2147483648 does not fit
  // an int literal.
  struct Case { int stored; int after; bool logged; };
  for (Case c : {Case{2147483647, 2147483647, true}, Case{-2147483647 - 1, 1, true}, Case{2147483646, 2147483647, false}}) {
    SCOPED_TRACE(c.stored);
    Make();
    ASSERT_TRUE(Boot("VolleyLevel1"));
    engine::PlayerPrefs::SetInt("Last Level", c.stored);
    log.Clear();
    GM()->PlayerWon();
    EXPECT_EQ(Int("Last Level"), c.after);
    EXPECT_EQ(log.Contains("stored \"Last Level\""), c.logged) << log.Text();
  }
}

// Difficulty 1 gives four bullets, and the first shot is free: the stars go 3, 2, 1, 0. They fall
// with the shots themselves, as nothing is killed here.
TEST_F(VolleyFixture, StarsFollowTheShotsSpent) {
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  auto* bar = engine::FindObjectOfType<GameVolley::UIBulletBar>();
  ASSERT_EQ(bar->bullets.size(), 4u);
  EXPECT_NE(bar->bullets[0]->name.find("gold"), std::string::npos) << "dificulty 1: one golden icon first";
  std::vector<int> expected = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i) {
    Aim()->Shoot();
    EXPECT_EQ(GM()->stars, expected[i]) << "after shot " << i + 1;
  }
  EXPECT_TRUE(bar->bullets.empty());
  // A fifth removal, after four shots have emptied the bar, must not push the stars below 0.
  bar->RemoveBullet();  // an empty magazine is logged, not a crash
  EXPECT_EQ(GM()->stars, 0);
  EXPECT_TRUE(log.Contains("no bullet icon to remove"));
}

// The magazine belongs to the whole Task level, not to a stage. Starting with 3 bullets and 3
// stars, the first shot leaves 2 bullets and 2 stars, the second leaves 1 bullet and 0 stars, and
// taskBulletNum keeps that 1.
TEST_F(VolleyFixture, TaskStagesCarryTheMagazineAndChargeByBulletsLeft) {
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  // The fifth stage of a Task level, entered with three bullets left.
  SC_Global::gameModel = GameModel::Task;
  SC_Global::taskLevel = 5;
  SC_Global::taskBulletNum = 3;
  // Start is run again by hand so that it reads the Task values set just above. The stars are set
  // after it, so both charges count from a known 3.
  Aim()->Start();
  GM()->stars = 3;
  EXPECT_EQ(Aim()->bullets, 3) << "a later stage takes the bullets left";
  EXPECT_TRUE(log.Contains("子弹数量不变"));
  Aim()->Shoot();
  EXPECT_EQ(GM()->stars, 2) << "two left costs one star";
  Aim()->Shoot();
  EXPECT_EQ(GM()->stars, 0) << "one left costs two more";
  EXPECT_EQ(SC_Global::taskBulletNum, 1);
}

// Clearing stage 1 moves taskLevel to 2 without a win. Clearing stage 5 wins, puts taskLevel back
// to 1 and stores the stars under the Task key of level 4.
TEST_F(VolleyFixture, TaskStageClearedShowsTheStageAndTheLastStageWins) {
  Make();
  ASSERT_TRUE(Boot("VolleyLevel1"));
  SC_Global::gameModel = GameModel::Task;
  SC_Global::taskLevel = 1;
  GM()->levelID = 4;
  GM()->EnemyKilled();
  EXPECT_TRUE(Active("HUD/TaskNextPanel"));
  // The panel names the stage just cleared, although taskLevel already points to the next one.
  EXPECT_EQ(Find("HUD/TaskNextPanel/Card/StageText")->GetComponent<engine::Text>()->text, "1/5");
  EXPECT_EQ(SC_Global::taskLevel, 2);
  EXPECT_FALSE(Won());
  SC_Global::taskLevel = 5;
  // The first kill used up the enemy, so the count is restored to make the second kill the last
  // one again.
  GM()->enemieCount = 1;
  GM()->EnemyKilled();
  EXPECT_TRUE(Won());
  EXPECT_EQ(SC_Global::taskLevel, 1);
  EXPECT_EQ(Int("TaskLevel 4"), 3);
}

TEST_F(VolleyFixture, GoodPeopleWinWaitsAndAHostageDeathCancelsIt) {
  for (bool hostageDies : {false, true}) {
    SCOPED_TRACE(hostageDies);
    Make();
    ASSERT_TRUE(Boot("VolleyLevel1"));
    SC_Global::gameModel = GameModel::GoodPeople;
    // The booted scene is a Normal level, so the number of hostages is set by hand.
    GM()->goodPeopleCount = 1;
    if (hostageDies) GM()->GoodPeopleKilled();
    GM()->EnemyKilled();
    Run(1.5);
    EXPECT_FALSE(Won()) << "the win waits two seconds";
    Run(0.8);
    EXPECT_EQ(Won(), !hostageDies);
    EXPECT_EQ(Lost(), hostageDies);
  }
}

// The order of the deaths differs by mode. In AvoidPlayer the player dies after the enemy, during
// the wait, and loses the win. In Normal the player dies first, and the later kill still wins.
TEST_F(VolleyFixture, AvoidPlayerDeathWithinTwoSecondsCancelsTheWinButNotInNormal) {
  for (GameModel mode : {GameModel::AvoidPlayer, GameModel::Normal}) {
    Make();
    ASSERT_TRUE(Boot("VolleyLevel1"));
    SC_Global::gameModel = mode;
    if (mode == GameModel::Normal) GM()->PlayerKilled();
    GM()->EnemyKilled();
    if (mode == GameModel::AvoidPlayer) GM()->PlayerKilled();
    Run(2.3);
    EXPECT_EQ(Won(), mode == GameModel::Normal) << (int)mode;
    if (mode == GameModel::Normal) {
      EXPECT_FALSE(Lost()) << "the win hides the loss panel";
    }
  }
}

// A mode left over from an earlier screen must not carry into a scene of another mode: Grenade is
// replaced by Normal, and the change is logged.
TEST_F(VolleyFixture, AScenePlaysInItsOwnModeWhenOpenedDirectly) {
  Make();
  SC_Global::gameModel = GameModel::Grenade;
  ASSERT_TRUE(Boot("VolleyLevel1"));
  EXPECT_EQ(SC_Global::gameModel, GameModel::Normal);
  EXPECT_TRUE(log.Contains("playing it as Normal"));
}

// The offset picks a line length in steps, and the length alone picks the speed: 0.2 and 0.6 both
// give 20. The length does not follow the straight distance, as (2, 3) gives 0.1 but the nearer
// (2.5, 0) gives 0.2.
TEST(VolleyGrenade, LineLengthAndLaunchSpeed) {
  struct Case {
    float dx, dy, line, speed;
  };
  for (Case c : {Case{1, 2, 0.1f, 10}, Case{2, 3, 0.1f, 10}, Case{2.5f, 0, 0.2f, 20}, Case{0, 5.5f, 0.6f, 20}, Case{4.5f, 0, 0.8f, 25},
                 Case{0, 7.2f, 1.0f, 30}, Case{6.5f, 0, 1.2f, 30}, Case{0, 8.5f, 1.4f, 35}, Case{0, 9.5f, 1.6f, 35}, Case{0, 11, 1.8f, 40}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_FLOAT_EQ(GameVolley::ThrowLineLength(c.dx, c.dy), c.line);
    // The speed is computed from the table's length, not from the result above, so an error in one
    // function does not show up as an error in the other.
    EXPECT_FLOAT_EQ(GameVolley::GrenadeSpeed(c.line), c.speed);
  }
}

// A GoodPeople level without its hostage could never be won: it is refused as content when it
// starts, and killing its enemy goes on without an error.
TEST_F(VolleyFixture, AGoodPeopleLevelWithoutAHostageIsAContentError) {
  Make();
  ASSERT_TRUE(OpenChangedScene("VolleyMainMenu", "scenes/volley/GoodPeople1.json", [](json& scene) {
    auto& objects = scene["objects"];
    size_t before = objects.size();
    // erase returns the iterator after the removed object, so the loop must step forward only when
    // nothing was erased.
    for (auto it = objects.begin(); it != objects.end();) it = it->value("name", "") == "Hostage1" ? objects.erase(it) : it + 1;
    // Reports whether an object was really removed; with no "Hostage1" in the scene the result is
    // false.
    return objects.size() < before;
  }));
  EXPECT_EQ(E().contentErrors, 1);
  EXPECT_TRUE(log.Contains("GoodPeople level 1 has no hostage: it cannot be won"));
  GM()->EnemyKilled();
  // Longer than the two-second wait, so a delayed win would have shown by now.
  Run(2.5);
  EXPECT_FALSE(Active("HUD/WinPanel"));
  EXPECT_EQ(E().unhandledErrors, 0);
}

// A grenade level whose thrower lost its "Aiming Line": the throw is logged and goes at the
// template's speed, and the fuse still ends it.
TEST_F(VolleyFixture, AGrenadeWithoutTheAimingLineIsThrownAtItsTemplateSpeed) {
  Make();
  ASSERT_TRUE(Boot("Grenade1"));
  Aim()->HandleAimingInput(true);
  Run(0.1);
  auto* line = Find("EsentialsGrenade/Player/Torso/RightArm/Aiming Line");
  ASSERT_NE(line, nullptr);
  // Renaming hides the line from a search by name while the object itself stays alive.
  line->name = "Sight";
  Aim()->Shoot();
  auto* g = engine::FindObjectOfType<GameVolley::Grenade>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(log.Contains("no \"Aiming Line\" with two points; thrown at speed 40"));
  EXPECT_FLOAT_EQ(g->speed, 40);
  Run(3.2);
  EXPECT_EQ(engine::FindObjectOfType<GameVolley::Grenade>(), nullptr) << "the fuse ends it";
  EXPECT_EQ(E().unhandledErrors, 0);
}

// The handler is called directly with an empty contact, so only the switch's own isActive state
// decides what happens.
TEST_F(VolleyFixture, ASwitchFiresOnlyOnItsFirstContact) {
  Make();
  ASSERT_TRUE(Boot("VolleyLevel7"));  // the level that brings in the switch under a platform
  auto* sw = engine::FindObjectOfType<GameVolley::ButtonSwith>();
  ASSERT_NE(sw, nullptr);
  ASSERT_TRUE(sw->isActive);
  ASSERT_NE(sw->switcher.get(), nullptr);
  // The name is copied because the platform is gone by the time it is searched for.
  const std::string pad = sw->switcher->name;
  engine::Collision2D c;
  sw->OnCollisionEnter2D(c);
  EXPECT_FALSE(sw->isActive);
  // Gives the removal some frames to take effect before the search.
  Run(0.05);
  EXPECT_EQ(Find(pad), nullptr) << "the switch removed the platform";
  EXPECT_TRUE(log.Contains("Volley switch pressed: " + sw->gameObject()->name));
  sw->OnCollisionEnter2D(c);
  Run(0.05);
  EXPECT_EQ(log.Count("Volley switch pressed: "), 1) << "a second contact does nothing";
}

}  // namespace
}  // namespace volleytest
