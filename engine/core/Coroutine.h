#pragma once
// Timed steps as C++20 coroutines. A coroutine runs at once up to its first co_await (as a
// started routine does), and is then resumed by the engine's frame loop, in the coroutine phase,
// once what it waits for is ready. A coroutine belongs to the component that started it and is
// stopped when that component is disabled or destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

enum class WaitKind { None, Scaled, Realtime, NextFrame, Predicate, Child };

class Coroutine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Scaled / Realtime deadline
    long frame = 0;                   // NextFrame: frame count at suspension
    std::function<bool()> predicate;  // Predicate
    std::coroutine_handle<promise_type> child;  // Child: owned by this promise
    std::exception_ptr exception;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
    ~promise_type() { if (child) child.destroy(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) { reset(); h_ = o.h_; o.h_ = {}; }
    return *this;
  }
  ~Coroutine() { reset(); }
  bool done() const { return !h_ || h_.done(); }
  Handle release() { auto h = h_; h_ = {}; return h; }
  void reset() { if (h_) { h_.destroy(); h_ = {}; } }

  // Awaiting another coroutine waits until it finishes.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(Handle parent) noexcept {
    parent.promise().kind = WaitKind::Child;
    parent.promise().child = release();
  }
  void await_resume() const noexcept {}

  // Resumes `h` if what it waits for is ready; returns true when it has finished.
  static bool Step(Handle h);

 private:
  Handle h_;
};

// Waits in scaled time: stands still while the time scale is 0.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's coroutine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first coroutine phase in which `pred` holds (checked each frame).
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return pred(); }
  void await_suspend(Coroutine::Handle h) noexcept {
    h.promise().kind = WaitKind::Predicate;
    h.promise().predicate = std::move(pred);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> p) : WaitUntil([p = std::move(p)] { return !p(); }) {}
};

}  // namespace engine
