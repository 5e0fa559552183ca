#pragma once
// The wall clock that games read instead of the system clock (daily sign-in, stamina that comes
// back while the app is away). It is the system's local clock unless a test or a run sets it:
//   - WallClock::Set(t) from code, the setting "clock" ("yyyy-MM-dd HH:mm:ss", read when the clock
//     is first used) or a scripted {"t": 2, "clock": "2024-03-09 10:40:10"} make it read t now
//     and run on with the engine's unscaled real time, so a replayed run sees the same times;
//   - WallClock::Advance(s) moves it on (a night away in one step);
//   - WallClock::UseSystemClock() goes back to the system.
// The state belongs to the current engine, so each test starts on the system clock.
#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/LocalDateTime.h"

namespace engine {

class ClockService : public EngineService {
 public:
  explicit ClockService(Engine& e);
  FrameSlot frameSlot() const override { return FrameSlot::Clock; }
  LocalDateTime Now() const;
  void Set(const LocalDateTime& t);
  void Advance(double seconds);
  void UseSystemClock() { set_.reset(); }
  bool isSet() const { return set_.has_value(); }

 private:
  struct SetTime {
    LocalDateTime at;
    double realtime;  // the engine's realtimeSinceStartup when it was set
    double extra;     // seconds added since (Advance)
  };
  Engine& e_;
  std::optional<SetTime> set_;
};

class WallClock {
 public:
  // The local date and time now, to the second.
  static LocalDateTime Now();
  static void Set(const LocalDateTime& t);
  static void Advance(double seconds);
  static void UseSystemClock();
  // True while the clock is set rather than the system's.
  static bool isSet();
  // Whole seconds from `t` to now (negative for a time still to come).
  static std::int64_t SecondsSince(const LocalDateTime& t) { return LocalDateTime::SecondsBetween(t, Now()); }
  // Calendar days from `t`'s date to today (0 on the same day).
  static int DaysSince(const LocalDateTime& t) { return LocalDateTime::DaysBetween(t, Now()); }
};

}  // namespace engine
