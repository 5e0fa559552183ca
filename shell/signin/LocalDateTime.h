#pragma once
// A local calendar date and time of day, to the second, as the sign-in panel stores it. The text
// form is fixed, "yyyy-MM-dd HH:mm:ss" (for example "2024-03-09 07:05:00"), independent of the
// locale, so a stored text always reads back as exactly the value that was written.
#include <ctime>
#include <optional>
#include <string>

struct LocalDateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;

  // The earliest representable value, 0001-01-01 00:00:00: "never".
  static LocalDateTime MinValue() { return {}; }
  // The local clock now.
  static LocalDateTime Now();
  static LocalDateTime FromTimeT(std::time_t t);

  std::string ToString() const;
  // Reads the text form; empty for anything else (other layouts, impossible dates, junk).
  static std::optional<LocalDateTime> Parse(const std::string& text);

  // The same calendar day (year, month and day of month); the time of day is ignored.
  bool SameDay(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
  // The same time of day, n calendar days later (earlier for negative n).
  LocalDateTime AddDays(int n) const;
  // A real date between years 1 and 9999 with a time of day within range.
  bool valid() const;

  bool operator==(const LocalDateTime& o) const = default;
};
