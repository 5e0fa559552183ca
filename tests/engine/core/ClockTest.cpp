// The wall clock: local date-time text and arithmetic, and a clock that tests, settings and input
// scripts set and that then runs on with the engine's real time.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/WallClock.h"

using namespace engine;

namespace {

// Checks date-time values on their own first, then the engine's clock. The LocalDateTime tests are
// plain value checks and need no engine. The WallClock tests make an Engine first, because the
// clock's static calls work on state that starts afresh with each engine. Once a time is set, the
// clock moves on with the frames a test runs or by Advance, so exact times can be expected; on the
// system clock only bounds can be checked.
const LocalDateTime kToday{2024, 3, 9, 10, 0, 0};

TEST(LocalDateTimeText, ReadsBackExactlyAsWritten) {
  // The values reach for the edges: the smallest date, a leap day's last second, year 9999 and the
  // Unix epoch. The FromTimeT value has no expected text here; it only has to survive the round
  // trip.
  const LocalDateTime values[] = {LocalDateTime::MinValue(), kToday, {2024, 2, 29, 23, 59, 59}, {9999, 12, 31, 0, 0, 0},
                                  {1970, 1, 1, 0, 0, 0}, LocalDateTime::FromTimeT(1700000000)};
  for (const auto& v : values) {
    const std::string text = v.ToString();
    SCOPED_TRACE(text);
    auto back = LocalDateTime::Parse(text);
    // ASSERT, not EXPECT: the lines below dereference the result, which is empty when parsing
    // fails.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
    EXPECT_EQ(back->ToString(), text);
  }
  // Year 1 is padded to four digits, so the text keeps one fixed width.
  EXPECT_EQ(LocalDateTime::MinValue().ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(kToday.ToString(), "2024-03-09 10:00:00");
}

TEST(LocalDateTimeText, RejectsOtherTexts) {
  // Besides wrong shapes, the list has dates that do not exist: 30 February, 29 February in 2023
  // (not a leap year), month 13 and year 0. The "+024" year guards against number readers that
  // take a sign, and the full-width digits are not ASCII digits.
  for (const char* s : {"", "2024-03-09", "2024-03-09T10:00:00", "2024-02-30 10:00:00", "2023-02-29 10:00:00",
                        "2024-13-01 10:00:00", "2024-03-09 24:00:00", "2024-03-09 10:60:00", "0000-01-01 00:00:00",
                        "2024-03-09 10:00:00 ", "+024-03-09 10:00:00", "3/9/2024 10:00:00 AM", "２０２４-03-09 10:00:00"})
    EXPECT_FALSE(LocalDateTime::Parse(s)) << s;
}

TEST(LocalDateTimeArithmetic, DaysAndSecondsAcrossTheCalendar) {
  struct {
    LocalDateTime from;
    int days;
    LocalDateTime to;
  } dayCases[] = {{{2024, 2, 28, 12, 0, 0}, 1, {2024, 2, 29, 12, 0, 0}},
                  {{2023, 2, 28, 12, 0, 0}, 1, {2023, 3, 1, 12, 0, 0}},
                  {{2024, 12, 31, 23, 59, 59}, 1, {2025, 1, 1, 23, 59, 59}},
                  {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 0, 0, 0}}};
  // AddDays moves the date and leaves the time of day alone. A negative count goes back, so 1
  // March 2024 less one day is 29 February.
  for (auto& c : dayCases) EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.ToString();

  struct {
    LocalDateTime from, to;
    long long seconds;
    // Days count the midnights crossed, not spans of 24 hours: 23:59:59 to 00:00:01 is 2 seconds
    // but 1 day, and 08:00 to 07:00 the next day is 23 hours and also 1 day.
    int days;
  } cases[] = {
      {kToday, kToday, 0, 0},
      {kToday, {2024, 3, 9, 10, 40, 10}, 2410, 0},                  // 40 min 10 s later
      {{2024, 3, 9, 23, 59, 59}, {2024, 3, 10, 0, 0, 1}, 2, 1},     // past midnight: a new day
      {{2024, 3, 10, 0, 0, 1}, {2024, 3, 9, 23, 59, 59}, -2, -1},   // backwards
      {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400, 2},  // through a leap day
      {{2023, 12, 31, 8, 0, 0}, {2024, 1, 1, 7, 0, 0}, 23 * 3600, 1},
      {LocalDateTime::MinValue(), {1, 1, 2, 0, 0, 0}, 86400, 1},
      {{1969, 12, 31, 23, 0, 0}, {1970, 1, 1, 1, 0, 0}, 7200, 1},       // before the Unix epoch
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
    // Both differences are second argument minus first, so they turn negative when the second is
    // earlier. AddSeconds undoes SecondsBetween, also for zero and negative counts.
    EXPECT_EQ(LocalDateTime::SecondsBetween(c.from, c.to), c.seconds);
    EXPECT_EQ(LocalDateTime::DaysBetween(c.from, c.to), c.days);
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to);
  }
  EXPECT_LT(kToday, kToday.AddSeconds(1));
}

TEST(WallClock, FollowsTheSystemUntilSetThenRunsWithTheEngine) {
  Engine e;
  EXPECT_FALSE(WallClock::isSet());
  LocalDateTime before = LocalDateTime::SystemNow();
  LocalDateTime now = WallClock::Now();
  // Both reads are in whole seconds, and a second may turn over between them, so a small gap is
  // allowed. The earlier read comes first, so the gap cannot be negative.
  EXPECT_LE(LocalDateTime::SecondsBetween(before, now), 2);
  EXPECT_GE(LocalDateTime::SecondsBetween(before, now), 0);

  WallClock::Set(kToday);
  EXPECT_TRUE(WallClock::isSet());
  EXPECT_EQ(WallClock::Now(), kToday);
  e.RunSeconds(0.5);
  EXPECT_EQ(WallClock::Now(), kToday) << "whole seconds only";
  // About 2.5 s have run since Set, which reads as 2. Staying half a second off a whole one keeps
  // rounding in the frame steps from changing the result.
  e.RunSeconds(2);
  EXPECT_EQ(WallClock::Now(), kToday.AddSeconds(2));
  EXPECT_EQ(WallClock::SecondsSince(kToday), 2);
  // 14 hours after 10:00:02 is 00:00:02 on the next day, so DaysSince below reads 1 although less
  // than 24 hours went by.
  WallClock::Advance(14 * 3600);  // the night away
  EXPECT_EQ(WallClock::Now(), (LocalDateTime{2024, 3, 10, 0, 0, 2}));
  EXPECT_EQ(WallClock::DaysSince(kToday), 1);

  // A paused game keeps its real time running, as the wall clock does.
  e.SetPaused(true);
  e.RunSeconds(1);
  EXPECT_EQ(WallClock::SecondsSince(kToday), 14 * 3600 + 3);

  WallClock::UseSystemClock();
  EXPECT_FALSE(WallClock::isSet());
}

TEST(WallClock, EachEngineStartsOnTheSystemClock) {
  {
    // This engine is gone before the next one is made, so a set time kept outside the engine would
    // show up below.
    Engine e;
    WallClock::Set(kToday);
  }
  Engine e;
  EXPECT_FALSE(WallClock::isSet());
}

TEST(WallClock, SetByTheSettingOrByAnInputScript) {
  struct Case {
    const char* name;
    const char* setting;  // null: none
    const char* script;
    // Not read when error is set: the system clock's time cannot be known in advance.
    LocalDateTime atStart, atThreeSeconds;
    bool error;
  };
  // The script sets this at t = 2, so at three seconds the clock has run one second past it and
  // reads 10:40:11.
  const LocalDateTime later{2024, 3, 9, 10, 40, 10};
  const Case cases[] = {
      {"setting", "2024-03-09 10:00:00", "", kToday, kToday.AddSeconds(3), false},
      {"setting, then the script moves it", "2024-03-09 10:00:00", R"({"t": 2, "clock": "2024-03-09 10:40:10"})", kToday,
       later.AddSeconds(1), false},
      {"a bad setting: the system clock, logged", "tomorrow", "", {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    // Made before the setting is stored, so the message is caught whenever the clock reads the
    // setting.
    LogCapture log;
    if (c.setting) e.settings.Set("clock", c.setting);
    std::string err;
    ASSERT_TRUE(e.Service<ScriptedInput>().Parse(c.script, err)) << err;
    if (c.error) {
      EXPECT_FALSE(WallClock::isSet());
      EXPECT_TRUE(log.Contains("the setting \"clock\" must read yyyy-MM-dd HH:mm:ss, not \"tomorrow\""));
      continue;
    }
    EXPECT_EQ(WallClock::Now(), c.atStart);
    e.RunSeconds(3.1);  // the first frame does not move time on
    EXPECT_EQ(WallClock::Now(), c.atThreeSeconds);
  }
  Engine e;
  std::string err;
  EXPECT_FALSE(e.Service<ScriptedInput>().Parse(R"({"t": 1, "clock": "soon"})", err));
  // rfind with position 0 returns 0 only when the text begins with the given words, so the rest of
  // the message is free to change.
  EXPECT_EQ(err.rfind("line 1: \"clock\" must read", 0), 0u) << err;
}

}  // namespace
