#pragma once
// The wall clock stamina is counted by, and the stored text form of a local time
// ("yyyy-MM-dd HH:mm:ss"). Tests set the clock.
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace GameVolley {

std::time_t WallClockNow();
// Replaces the clock (null restores the system clock).
void SetWallClock(std::function<std::time_t()> clock);
std::string FormatLocalTime(std::time_t t);
// Exactly "yyyy-MM-dd HH:mm:ss" as local time; empty for anything else.
std::optional<std::time_t> ParseLocalTime(const std::string& text);

}  // namespace GameVolley
