/*
 * Keeps a clock that either follows the system or runs from a set moment by the engine's real
 * time. The static WallClock calls look up the current engine's ClockService; with no engine,
 * reads give the system time and changes do nothing.
 */
#include "engine/core/WallClock.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

ClockService::ClockService(Engine& e) : e_(e) {
  if (!e.settings.Has("clock")) return;
  const std::string text = e.settings.GetString("clock");
  if (auto t = LocalDateTime::Parse(text)) Set(*t);
  else Debug::LogError("the setting \"clock\" must read yyyy-MM-dd HH:mm:ss, not \"" + text + "\"; the system clock is used");
}

LocalDateTime ClockService::Now() const {
  if (!set_) return LocalDateTime::SystemNow();
  double run = e_.time.realtimeSinceStartup - set_->realtime + set_->extra;
  // The small addition keeps a sum such as 2.9999999999 from being floored to 2 instead of 3.
  return set_->at.AddSeconds((std::int64_t)std::floor(run + 1e-9));
}

void ClockService::Set(const LocalDateTime& t) { set_ = SetTime{t, e_.time.realtimeSinceStartup, 0}; }

void ClockService::Advance(double seconds) {
  // Advancing a clock that follows the system first pins it to the present system time; from then
  // on it runs on engine time.
  if (!set_) Set(LocalDateTime::SystemNow());
  set_->extra += seconds;
}

static ClockService* Clock() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->Service<ClockService>() : nullptr;
}

LocalDateTime WallClock::Now() {
  ClockService* c = Clock();
  return c ? c->Now() : LocalDateTime::SystemNow();
}
void WallClock::Set(const LocalDateTime& t) {
  if (ClockService* c = Clock()) c->Set(t);
}
void WallClock::Advance(double seconds) {
  if (ClockService* c = Clock()) c->Advance(seconds);
}
void WallClock::UseSystemClock() {
  if (ClockService* c = Clock()) c->UseSystemClock();
}
bool WallClock::isSet() {
  ClockService* c = Clock();
  return c && c->isSet();
}

}  // namespace engine
