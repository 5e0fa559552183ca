// Stamina: the countdown text, the offline arithmetic (the worked example among its cases), the
// pause and resume through a clock the test sets, and the early-unlock check at start.
#include "games/volley/StrengthManager.h"
#include "games/volley/VolleyClock.h"
#include "tests/games/volley/VolleyFixture.h"

namespace volleytest {
namespace {

using GameVolley::ComputeEnergyGot;

// Stamina recovery is checked at three depths: the plain functions for text and arithmetic, the
// manager across a pause or a start, and the numbers shown in the home scene. Time away is never
// waited for: the fixture's clock reads a member that the tests move. The time of leaving and the
// countdown pass through the preference store, so a test of a closed game must write them before
// Boot, while a pause test lets the manager write them.
TEST(VolleyStamina, CountdownText) {
  struct Case {
    float t;
    const char* text;
  };
  // Seconds are rounded to the nearest, not cut: 849.4 reads 14:09 and 849.6 reads 14:10. Only the
  // seconds are padded to two digits.
  for (Case c : {Case{899, "14:59"}, Case{845, "14:05"}, Case{849.4f, "14:09"}, Case{849.6f, "14:10"}, Case{600, "10:00"}, Case{59, "0:59"},
                 Case{0.2f, "0:00"}}) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(GameVolley::FormatRecoverTime(c.t), c.text);
  }
}

// Whole periods give points, and the rest is taken off the countdown, which gives one more point
// and starts a new period when it runs out. For 2410 s that is 2 points and 610 s over; 300 - 610
// + 900 leaves 590 and makes the third point.
TEST(VolleyStamina, OfflineArithmetic) {
  struct Case {
    int current, remaining;
    long long seconds;
    int points;
    float recoverTime;
  };
  // In the fourth case 100000 s hold 111 periods and 100 s over: the points stop at 10, yet the
  // countdown still drops from 899 to 799.
  for (Case c : {
           Case{4, 300, 40 * 60 + 10, 7, 590},    // the worked example: 2 points, then a third from the countdown
           Case{4, 300, 30, 4, 270},              // under a minute only lowers the countdown
           Case{4, 300, 15 * 60, 5, 300},         // exactly one period
           Case{2, 899, 100000, 10, 799},  // a long absence caps at the capacity
           Case{9, 10, 120, 10, 10 - 120 + 900},  // the countdown ran out: one more point
       }) {
    SCOPED_TRACE(testing::Message() << c.current << " " << c.remaining << " " << c.seconds);
    // The last two arguments are the minutes for a point and the capacity.
    auto got = ComputeEnergyGot(c.current, c.remaining, c.seconds, 15, 10);
    EXPECT_EQ(got.current, c.points);
    EXPECT_FLOAT_EQ(got.recoverTime, c.recoverTime);
  }
}

class VolleyClockFixture : public VolleyFixture {
 protected:
  std::time_t now = 1700000000;
  void SetUp() override {
    Make();
    // The function reads the member at each call, so changing now moves the game's clock at once.
    // It is installed before a scene boots, because the start already compares times.
    GameVolley::SetWallClock([this] { return now; });
  }
  GameVolley::StrengthManager* SM() { return GameVolley::StrengthManager::instance.get(); }
};

// Pausing stores the time and the countdown, and resuming pays for the difference, so the clock
// has to move between the two calls.
TEST_F(VolleyClockFixture, BackgroundTimeEarnsStaminaOnResume) {
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  ASSERT_NE(SM(), nullptr);
  SC_Global::SetStrengthCurrent(4);
  SM()->RecoverTime = 300;
  E().SetPaused(true);
  EXPECT_EQ(Int("lastTimeRemainingEnergy"), 300);
  EXPECT_FALSE(Str("lastTimeInGame").empty());
  now += 40 * 60 + 10;
  E().SetPaused(false);
  EXPECT_EQ(SC_Global::strengthCurrent(), 7);
  EXPECT_FLOAT_EQ(SM()->RecoverTime, 590);
  Run(0.1);
  EXPECT_EQ(Find("Canvas/Strength/StrengthNum")->GetComponent<engine::Text>()->text, "7/10");
  EXPECT_TRUE(Active("Canvas/Strength/StrengthTime"));
}

TEST_F(VolleyClockFixture, TimeSinceTheGameClosedEarnsStaminaAtTheNextStartOnce) {
  // The worked example across a close and a start: 4 points and 300 s left, 40 min 10 s away.
  SC_Global::SetStrengthCurrent(4);
  engine::PlayerPrefs::SetString("lastTimeInGame", GameVolley::FormatLocalTime(now - (40 * 60 + 10)));
  engine::PlayerPrefs::SetInt("lastTimeRemainingEnergy", 300);
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  Run(0.1);
  EXPECT_EQ(SC_Global::strengthCurrent(), 7);
  // The frames run since the start have already taken about 0.1 s off the countdown.
  EXPECT_NEAR(SM()->RecoverTime, 590, 0.5);
  EXPECT_EQ(Find("Canvas/Strength/StrengthNum")->GetComponent<engine::Text>()->text, "7/10");
  // Paid once: the stamp now reads the start, so the same absence cannot be counted again.
  EXPECT_EQ(Str("lastTimeInGame"), GameVolley::FormatLocalTime(now));
  // The countdown must be renewed with the stamp: with the old 300 still stored, another start
  // would bring the next point 290 s too early.
  EXPECT_EQ(Int("lastTimeRemainingEnergy"), 590);
}

// A start without a stamp leaves the points alone, unlike CheckEnergyGot called on its own, which
// resets them.
TEST_F(VolleyClockFixture, AStartWithoutAStoredTimeKeepsThePoints) {
  SC_Global::SetStrengthCurrent(3);
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  Run(0.1);
  EXPECT_EQ(SC_Global::strengthCurrent(), 3);
}

// Three hours back makes the time away negative; it must neither lower the points nor lengthen the
// countdown.
TEST_F(VolleyClockFixture, AClockSetBackGivesNothingAndTakesNothing) {
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  SC_Global::SetStrengthCurrent(4);
  SM()->RecoverTime = 300;
  E().SetPaused(true);
  now -= 3 * 3600;
  E().SetPaused(false);
  EXPECT_EQ(SC_Global::strengthCurrent(), 4);
  EXPECT_FLOAT_EQ(SM()->RecoverTime, 300);
  EXPECT_TRUE(log.Contains("lies in the future"));
}

// With no stamp stored at capacity, the resume must not fall into the reset for a missing time,
// which would turn 10 into 20.
TEST_F(VolleyClockFixture, AtCapacityPauseStoresNothingAndResumeChangesNothing) {
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  SC_Global::SetStrengthCurrent(10);
  E().SetPaused(true);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastTimeInGame"));
  now += 3600;
  E().SetPaused(false);
  EXPECT_EQ(SC_Global::strengthCurrent(), 10);
}

// A missing stamp and an unreadable one are different cases: the first sets 20, above the capacity
// of 10, and the second keeps the 3.
TEST_F(VolleyClockFixture, ResumeWithoutAStoredTimeRefillsAndAnUnreadableTimeIsLogged) {
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  SC_Global::SetStrengthCurrent(3);
  SM()->CheckEnergyGot();
  EXPECT_EQ(SC_Global::strengthCurrent(), 20) << "never stored: the points are reset to 20";
  SC_Global::SetStrengthCurrent(3);
  engine::PlayerPrefs::SetString("lastTimeInGame", "yesterday");
  SM()->CheckEnergyGot();
  EXPECT_EQ(SC_Global::strengthCurrent(), 3);
  EXPECT_TRUE(log.Contains("is not a time"));
}

// The second Run passes the end of the one-second countdown: 8 becomes 9, and a new period of 900
// s begins.
TEST_F(VolleyClockFixture, TheCountdownAddsAPointInTheHomeSceneAndShowsIt) {
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  SC_Global::SetStrengthCurrent(8);
  SM()->RecoverTime = 1.0f;
  SM()->UpdateStrengthInfo();
  Run(0.5);
  EXPECT_EQ(Find("Canvas/Strength/StrengthTime")->GetComponent<engine::Text>()->text, "0:01");
  Run(0.7);
  EXPECT_EQ(SC_Global::strengthCurrent(), 9);
  EXPECT_EQ(Find("Canvas/Strength/StrengthNum")->GetComponent<engine::Text>()->text, "9/10");
  EXPECT_GT(SM()->RecoverTime, 890);
}

// Each grant adds 5 without looking at the capacity, so 5 becomes 15. The text shows the true
// number, while the bar stops at full.
TEST_F(VolleyClockFixture, TwoGrantsGoAboveTheCapacity) {
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  SC_Global::SetStrengthCurrent(5);
  for (int i = 0; i < 2; ++i) {
    Tap("Canvas/AddButton");
    Tap("Canvas/AddStrengthPanel/Card/VideoButton");
  }
  EXPECT_EQ(SC_Global::strengthCurrent(), 15);
  EXPECT_EQ(Find("Canvas/Strength/StrengthNum")->GetComponent<engine::Text>()->text, "15/10");
  EXPECT_FLOAT_EQ(Find("Canvas/Strength/StrengthBG/StrengthFG")->GetComponent<engine::Image>()->fillAmount, 1.f);
}

// The visit is stored before Boot because the check runs at the start. Level 45 has a record and
// level 60 has none, which clears isVideoLock.
TEST_F(VolleyClockFixture, AVisitedMilestoneArmsTheEarlyOffer) {
  engine::PlayerPrefs::SetInt("Level 45", GameVolley::kNormalBase);
  ASSERT_TRUE(Boot("VolleyMainMenu"));
  EXPECT_TRUE(log.Contains("去过第45关 但是没有到第60关"));
  EXPECT_FALSE(log.Contains("去过第15关"));
  EXPECT_EQ(SC_Global::isVideoLock, 0);
}

}  // namespace
}  // namespace volleytest
