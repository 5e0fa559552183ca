/*
 * Supplies the current time, from the system or a replacement clock, and converts between time_t
 * and local-time text.
 */
#include "games/volley/VolleyClock.h"

#include "engine/core/Engine.h"
#include "engine/core/LocalDateTime.h"

namespace GameVolley {

using engine::LocalDateTime;

namespace {
std::function<std::time_t()>& Clock() {
  // A function-local static is built on first use, so static initialisers elsewhere can call this
  // safely in any order.
  static std::function<std::time_t()> clock;
  return clock;
}
const bool kReset = (engine::Engine::AddResetHook([] { Clock() = nullptr; }), true);
}  // namespace

std::time_t WallClockNow() { return Clock() ? Clock()() : std::time(nullptr); }
void SetWallClock(std::function<std::time_t()> clock) { Clock() = std::move(clock); }

std::string FormatLocalTime(std::time_t t) { return LocalDateTime::FromTimeT(t).ToString(); }

std::optional<std::time_t> ParseLocalTime(const std::string& text) {
  std::optional<LocalDateTime> d = LocalDateTime::Parse(text);
  if (!d) return std::nullopt;
  std::tm tm{};
  // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
  tm.tm_year = d->year - 1900;
  tm.tm_mon = d->month - 1;
  tm.tm_mday = d->day;
  tm.tm_hour = d->hour;
  tm.tm_min = d->minute;
  tm.tm_sec = d->second;
  // A negative value makes mktime work out itself whether daylight saving applies.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == (std::time_t)-1) return std::nullopt;
  return t;
}

}  // namespace GameVolley
