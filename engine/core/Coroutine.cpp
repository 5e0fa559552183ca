/*
 * Records what a suspended coroutine waits for in its promise and resumes it once that is ready.
 * Each awaiter stores a kind with a deadline or frame number; Step compares them with the engine's
 * clock.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Engine.h"

namespace engine {

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
  h.promise().kind = WaitKind::Scaled;
  h.promise().until = Engine::Current().time.time + seconds;
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
  h.promise().kind = WaitKind::Realtime;
  h.promise().until = Engine::Current().time.realtimeSinceStartup + seconds;
}
void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
  h.promise().kind = WaitKind::NextFrame;
  h.promise().frame = Engine::Current().time.frameCount;
}

bool Coroutine::Step(Handle h) {
  if (!h || h.done()) return true;
  auto& p = h.promise();
  auto& t = Engine::Current().time;
  // Absorbs rounding in summed frame times, so a clock at 0.9999999999999999 meets a deadline of
  // 1.0.
  constexpr double eps = 1e-9;
  bool ready = false;
  switch (p.kind) {
    case WaitKind::None: ready = true; break;
    case WaitKind::Scaled: ready = t.time + eps >= p.until; break;
    case WaitKind::Realtime: ready = t.realtimeSinceStartup + eps >= p.until; break;
    case WaitKind::NextFrame: ready = t.frameCount > p.frame; break;
    case WaitKind::Predicate: ready = !p.predicate || p.predicate(); break;
    case WaitKind::Child:
      // Steps nested coroutines from the innermost outwards; when the child finishes, the parent
      // resumes in the same call.
      if (Step(p.child)) {
        auto ex = p.child.promise().exception;
        p.child.destroy();
        p.child = {};
        if (ex) std::rethrow_exception(ex);
        ready = true;
      }
      break;
  }
  if (!ready) return false;
  // The old wait must be cleared before resuming, because the next co_await writes a new one
  // during resume.
  p.kind = WaitKind::None;
  p.predicate = nullptr;
  h.resume();
  if (p.exception) {
    auto ex = p.exception;
    p.exception = nullptr;
    std::rethrow_exception(ex);
  }
  return h.done();
}

}  // namespace engine
