#pragma once
// Tweens: a value of a target moved from where it is to an end value over a duration, along an
// easing curve, in scaled game time (SetUpdate(true) for unscaled). Made by the DO* functions and
// advanced by the TweenService after LateUpdate. A tween starts counting the frame after it is
// made, so it completes `delay + duration` seconds of game time after its creation. A tween dies
// with its target (and with the object given to SetLink), without calling OnComplete.
//
//   engine::DOMove(transform(), {0, 2, 0}, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([this] { ... });
//   auto s = engine::Tweens::Sequence();
//   s.Append(engine::DOMove(t, a, 0.5f)).Append(engine::DOMove(t, b, 0.5f)).AppendCallback(fn);
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenCore;
struct SequenceCore;
}  // namespace detail

// A handle to a tween; it reads as inactive once the tween completed or was killed. Handles are
// cheap to copy; a finished tween drops its callbacks, so a handle kept around holds nothing else.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core);

  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  // Plays `loops` times in all (-1: for ever); Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: advance in unscaled time (keeps running while the time scale is 0).
  Tween& SetUpdate(bool unscaledTime);
  // The tween also dies with this object (the owner of the callbacks, typically).
  Tween& SetLink(Object* owner);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);

  // Stops the tween; with `complete`, first jumps to its end and runs OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end and runs OnComplete.
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;  // seconds since it began, delay excluded
  explicit operator bool() const { return IsActive(); }

  std::shared_ptr<detail::TweenCore> core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  // After everything so far.
  Sequence& Append(Tween t);
  // Together with the last appended (or joined) item.
  Sequence& Join(Tween t);
  // At `atSeconds` from the sequence's start.
  Sequence& Insert(float atSeconds, Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
  Sequence& SetLink(Object* owner) { Tween::SetLink(owner); return *this; }
  Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
};

// Transforms.
Tween DOMove(Transform* t, Vector3 to, float duration);
Tween DOLocalMove(Transform* t, Vector3 to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOLocalMoveZ(Transform* t, float to, float duration);
// Euler degrees; the rotation takes the shortest way.
Tween DORotate(Transform* t, Vector3 toEuler, float duration);
Tween DOLocalRotate(Transform* t, Vector3 toEuler, float duration);
Tween DOScale(Transform* t, Vector3 to, float duration);
Tween DOScale(Transform* t, float to, float duration);
// Any colour, alpha or number reached through a getter and a setter; `target` is what the
// tween dies with.
Tween DOColorFn(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
Tween DOFadeFn(Object* target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration);
Tween DOFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween DOVector3(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration);

struct Tweens {
  static ::engine::Sequence Sequence();
  // Kills every tween whose target (or link) is `target`; returns how many.
  static int Kill(Object* target, bool complete = false);
  static int KillAll();
  static int ActiveCount();
};

// Advances the tweens of one engine after LateUpdate.
class TweenService : public EngineService {
 public:
  explicit TweenService(Engine& e) : engine_(e) {}
  ~TweenService() override;
  FrameSlot frameSlot() const override { return FrameSlot::Tweens; }
  void AfterLateUpdate() override;

  void Add(std::shared_ptr<detail::TweenCore> t);
  int Kill(Object* target, bool complete);
  int KillAll();
  int activeCount() const;
  Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<std::shared_ptr<detail::TweenCore>> added_;
  bool updating_ = false;
};

}  // namespace engine
