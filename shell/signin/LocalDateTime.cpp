/*
 * Converts between clock time, calendar fields and the fixed text form. Parse lets a value through
 * only after the layout, the digits and finally valid() have agreed; date arithmetic goes through
 * the chrono calendar.
 */
#include "shell/signin/LocalDateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {
std::chrono::year_month_day Ymd(const LocalDateTime& t) {
  return std::chrono::year_month_day{std::chrono::year{t.year}, std::chrono::month{(unsigned)t.month},
                                     std::chrono::day{(unsigned)t.day}};
}

// Reads exactly `len` decimal digits at `pos`.
bool Digits(const std::string& s, size_t pos, size_t len, int& out) {
  if (pos + len > s.size()) return false;
  // from_chars takes a leading minus, so "-123" would pass as a year without this check of each
  // character.
  for (size_t i = pos; i < pos + len; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  auto [end, ec] = std::from_chars(s.data() + pos, s.data() + pos + len, out);
  return ec == std::errc() && end == s.data() + pos + len;
}
}  // namespace

LocalDateTime LocalDateTime::Now() { return FromTimeT(std::time(nullptr)); }

LocalDateTime LocalDateTime::FromTimeT(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0: 124 and 2 become 2024 and March.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool LocalDateTime::valid() const {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  // The ranges above still admit 30 February; the calendar check rejects it. They come first
  // because chrono's month and day hold only small values.
  if (!Ymd(*this).ok()) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string LocalDateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<LocalDateTime> LocalDateTime::Parse(const std::string& s) {
  // yyyy-MM-dd HH:mm:ss
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
  LocalDateTime t;
  if (!Digits(s, 0, 4, t.year) || !Digits(s, 5, 2, t.month) || !Digits(s, 8, 2, t.day) || !Digits(s, 11, 2, t.hour) ||
      !Digits(s, 14, 2, t.minute) || !Digits(s, 17, 2, t.second))
    return std::nullopt;
  if (!t.valid()) return std::nullopt;
  return t;
}

LocalDateTime LocalDateTime::AddDays(int n) const {
  // Counting in days carries over month and year ends: 2024-02-28 plus 2 gives 2024-03-01.
  std::chrono::year_month_day ymd{std::chrono::sys_days(Ymd(*this)) + std::chrono::days(n)};
  LocalDateTime r = *this;
  r.year = (int)ymd.year();
  r.month = (int)(unsigned)ymd.month();
  r.day = (int)(unsigned)ymd.day();
  return r;
}
