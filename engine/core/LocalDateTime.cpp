/*
 * Converts local date-times to and from text, time_t and a plain count of seconds. Arithmetic goes
 * through that count or through chrono's day count, so month lengths and leap years are left to
 * the calendar types. Dates must be valid() before they are used in arithmetic; Parse checks this
 * itself.
 */
#include "engine/core/LocalDateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace engine {
namespace {
using namespace std::chrono;

year_month_day Ymd(const LocalDateTime& t) { return year_month_day{year{t.year}, month{(unsigned)t.month}, day{(unsigned)t.day}}; }

// Seconds since 1970-01-01 00:00:00 of the wall-clock reading (no time zone involved).
std::int64_t Seconds(const LocalDateTime& t) {
  return (std::int64_t)sys_days(Ymd(t)).time_since_epoch().count() * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime FromSeconds(std::int64_t s) {
  // Rounds down for times before 1970 so that rest stays within 0 to 86399: -1 gives day -1 and
  // rest 86399, which is 1969-12-31 23:59:59.
  std::int64_t d = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t rest = s - d * 86400;
  year_month_day ymd{sys_days{days{d}}};
  return {(int)ymd.year(), (int)(unsigned)ymd.month(), (int)(unsigned)ymd.day(), (int)(rest / 3600), (int)(rest / 60 % 60),
          (int)(rest % 60)};
}

// Reads exactly `len` decimal digits at `pos`.
bool Digits(const std::string& s, size_t pos, size_t len, int& out) {
  if (pos + len > s.size()) return false;
  // from_chars would accept a leading minus sign, so each character is checked first.
  for (size_t i = pos; i < pos + len; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  auto [end, ec] = std::from_chars(s.data() + pos, s.data() + pos + len, out);
  return ec == std::errc() && end == s.data() + pos + len;
}
}  // namespace

LocalDateTime LocalDateTime::SystemNow() { return FromTimeT(std::time(nullptr)); }

LocalDateTime LocalDateTime::FromTimeT(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool LocalDateTime::valid() const {
  // The ranges come first because Ymd casts month and day to unsigned; ok() then rejects dates
  // such as 30 February.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  if (!Ymd(*this).ok()) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string LocalDateTime::ToString() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

// The length is tested before the separators are indexed, so a short text is refused without
// reading past its end.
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

// 2024-02-28 plus 2 days is 2024-03-01, as 2024 is a leap year.
LocalDateTime LocalDateTime::AddDays(int n) const {
  year_month_day ymd{sys_days(Ymd(*this)) + days(n)};
  LocalDateTime r = *this;
  r.year = (int)ymd.year();
  r.month = (int)(unsigned)ymd.month();
  r.day = (int)(unsigned)ymd.day();
  return r;
}

LocalDateTime LocalDateTime::AddSeconds(std::int64_t n) const { return FromSeconds(Seconds(*this) + n); }

std::int64_t LocalDateTime::SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) { return Seconds(to) - Seconds(from); }

int LocalDateTime::DaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return (int)(sys_days(Ymd(to)) - sys_days(Ymd(from))).count();
}

}  // namespace engine
