#pragma once
// A local calendar date and time of day, to the second. The text form is fixed,
// "yyyy-MM-dd HH:mm:ss" (for example "2024-03-09 07:05:00"), independent of the locale, so a stored
// text always reads back as exactly the value that was written.
//
// Arithmetic is on the wall-clock reading: two local times are as many seconds apart as their
// calendar dates and times of day say (a daylight-saving change in between is not counted), the
// way a player reads the clock.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

struct LocalDateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;

  // The earliest representable value, 0001-01-01 00:00:00: "never".
  static LocalDateTime MinValue() { return {}; }
  // The system's local clock. Game code asks WallClock::Now() instead, which tests can set.
  static LocalDateTime SystemNow();
  static LocalDateTime FromTimeT(std::time_t t);

  std::string ToString() const;
  // Reads the text form; empty for anything else (other layouts, impossible dates, junk).
  static std::optional<LocalDateTime> Parse(const std::string& text);

  // The same calendar day (year, month and day of month); the time of day is ignored.
  bool SameDay(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
  // The same time of day, n calendar days later (earlier for negative n).
  LocalDateTime AddDays(int n) const;
  // n seconds later (earlier for negative n), across days, months and years.
  LocalDateTime AddSeconds(std::int64_t n) const;
  // A real date between years 1 and 9999 with a time of day within range.
  bool valid() const;

  // Whole seconds from `from` to `to` (negative when `to` is earlier).
  static std::int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);
  // Calendar days from `from`'s date to `to`'s date, times of day ignored: 23:59 to 00:01 of the
  // next day is 1.
  static int DaysBetween(const LocalDateTime& from, const LocalDateTime& to);

  bool operator==(const LocalDateTime& o) const = default;
  auto operator<=>(const LocalDateTime& o) const = default;
};

}  // namespace engine
