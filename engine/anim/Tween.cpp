/*
 * Runs tweens from creation to clean-up. A DO* function builds a core, a TweenCore variant that
 * writes one kind of value, and registers it with the current engine's service. After LateUpdate
 * the service adds the frame's step to the core's time and calls GoTo, which captures the start
 * value once and applies the eased one. Handles and the service share the core and speak through
 * its flags: killing or completing only marks it, and the service drops it at the end of a pass. A
 * sequence takes tweens over and drives them from its own timeline.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {
namespace detail {

// What every tween has: timing, easing, loops, callbacks, and the objects it dies with.
struct TweenCore {
  Ref<Object> target;
  // A Ref whose object died tests the same as one never set, so this flag tells a tween without a
  // target from one whose target is gone.
  bool hasTarget = false;
  Ref<Object> link;
  bool hasLink = false;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  bool started = false;   // start values captured
  bool complete = false;
  bool killed = false;
  bool nested = false;    // owned by a sequence
  bool fresh = true;      // not yet advanced
  // Both clocks are noted because SetUpdate may choose the other one after creation.
  double createdAt = 0, createdAtUnscaled = 0;
  double time = 0;        // seconds counted, delay included (double: sums of frame times)
  std::function<void()> onComplete, onUpdate;

  virtual ~TweenCore() = default;
  virtual void Begin() {}
  // Puts the value at eased progress p (0 = start, 1 = end exactly).
  virtual void Apply(float p) {}

  bool Alive() const { return (!hasTarget || target) && (!hasLink || link); }
  // Drops the callbacks (and what they captured) once the tween is over.
  virtual void Release() {
    onComplete = nullptr;
    onUpdate = nullptr;
  }
  int PlayCount() const { return loops < 0 ? 1 : std::max(loops, 1); }
  virtual float TotalDuration() const { return delay + duration * PlayCount(); }

  // Moves to `t` seconds since the tween began counting; true once at its end.
  virtual bool GoTo(double t) {
    // Until the delay is over nothing is captured, so the start value is read when the motion
    // begins, not when the tween is made.
    if (t < delay) return false;
    if (!started) {
      started = true;
      Begin();
    }
    double local = t - delay;
    // There is no length to divide by, so the end value goes in at once. An endless tween of no
    // length keeps applying it and does not finish.
    if (duration <= 0) {
      Apply(1);
      return loops >= 0;
    }
    if (loops >= 0 && local >= duration * PlayCount()) {
      // A Yoyo tween with an even number of plays ends where it started: for 2 plays (2 - 1) % 2
      // is 1, so 0 is applied; for 3 plays the remainder is 0 and the end value is applied.
      bool backwards = loopType == LoopType::Yoyo && (PlayCount() - 1) % 2 == 1;
      Apply(backwards ? 0.f : 1.f);
      return true;
    }
    // With delay 0.5, duration 2 and t = 3, local is 2.5, loop is 1 and p is 0.25; under Yoyo the
    // odd loop runs backwards and p becomes 0.75 before easing.
    int loop = (int)std::floor(local / duration);
    float p = (float)((local - loop * (double)duration) / duration);
    if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    Apply(EaseValue(ease, p));
    return false;
  }
};

// Places tweens on a timeline and moves them itself. An item's start value is captured when the
// timeline first gets past its delay, so a second move starts from where the first one left off.
struct SequenceCore : TweenCore {
  struct Item {
    std::shared_ptr<TweenCore> t;
    float at;
    bool done = false;
  };
  struct Call {
    float at;
    std::function<void()> fn;
    bool fired = false;
  };
  std::vector<Item> items;
  std::vector<Call> calls;
  float end = 0;        // the timeline's explicit end (intervals)
  float lastStart = 0;  // where Join puts a tween
  int loopsDone = 0;
  TweenService* service = nullptr;

  float Length() const {
    float l = end;
    for (auto& i : items) l = std::max(l, i.at + i.t->TotalDuration());
    for (auto& c : calls) l = std::max(l, c.at);
    return l;
  }
  float TotalDuration() const override { return delay + Length() * PlayCount(); }

  void Run(std::function<void()> fn);  // by value: a callback may replace itself while running

  // Advances the items and callbacks to `x` seconds into the timeline; false if a tween's
  // target died, which ends the whole sequence.
  bool AdvanceTo(double x) {
    for (size_t k = 0; k < items.size(); ++k) {
      Item& it = items[k];
      if (it.done || x < it.at) continue;
      if (!it.t->Alive()) return false;
      // A killed item still counts in Length, so the rest of the timeline keeps its timing.
      if (it.t->killed) {
        it.done = true;
        continue;
      }
      bool finished = it.t->GoTo(x - it.at);
      if (it.t->onUpdate) Run(it.t->onUpdate);
      if (killed) return true;
      if (finished) {
        // Indexed afresh, because onUpdate may have added items and moved the vector's storage,
        // which would leave `it` dangling. `done` and `complete` are set before onComplete, so the
        // tween already reads as finished inside it.
        items[k].done = true;
        items[k].t->complete = true;
        if (items[k].t->onComplete) Run(items[k].t->onComplete);
        if (killed) return true;
      }
    }
    // Callbacks in time order; the list may grow while running.
    for (;;) {
      // Picks the earliest unfired callback each round: with x = 2, callbacks at 1.5 and 0.5 run
      // as 0.5, then 1.5. Of equal times, the one added first runs first.
      Call* next = nullptr;
      for (auto& c : calls)
        if (!c.fired && c.at <= x && (!next || c.at < next->at)) next = &c;
      if (!next) break;
      // Marked and copied before the call, since the call may add callbacks and invalidate `next`.
      next->fired = true;
      auto fn = next->fn;
      if (fn) Run(fn);
      if (killed) return true;
    }
    return true;
  }

  void Release() override {
    TweenCore::Release();
    for (auto& i : items) i.t->Release();
    calls.clear();
  }

  void Rewind() {
    // Goes backwards so that the earliest item has the last word: after moves A to B and B to C,
    // the second puts back B, then the first puts back A. The next loop reuses these start values
    // instead of capturing new ones.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->t->started) it->t->Apply(0);
      it->done = false;
      it->t->complete = false;
    }
    for (auto& c : calls) c.fired = false;
  }

  bool GoTo(double t) override {
    if (t < delay) return false;
    started = true;
    double local = t - delay;
    double len = Length();
    // An empty timeline has no length to divide by; callbacks at 0 still run and the sequence
    // finishes at once.
    if (len <= 0) {
      if (!AdvanceTo(0)) return Die();
      return true;
    }
    int loop = (int)std::floor(local / len);
    // At the very end local / len equals the play count, one past the last loop: with len 2 and 3
    // plays, 6 / 2 gives 3 and is held at 2, so x becomes 2, the full length.
    if (loops >= 0) loop = std::min(loop, PlayCount() - 1);
    // A long frame can span several loops; each is played to its end before the rewind, so its
    // remaining callbacks still fire.
    while (loopsDone < loop) {
      if (!AdvanceTo(len)) return Die();
      if (killed) return false;
      Rewind();
      ++loopsDone;
    }
    double x = std::min(local - loop * len, len);
    if (!AdvanceTo(x)) return Die();
    return loops >= 0 && local >= len * PlayCount();
  }

  bool Die() {
    killed = true;
    return false;
  }
};

struct MoveCore : TweenCore {
  Transform* tr = nullptr;
  bool local = false;
  int axis = -1;  // -1: all three
  Vector3 from, to;
  Vector3 Get() const { return local ? tr->localPosition : tr->position(); }
  void Set(Vector3 v) {
    if (local) tr->localPosition = v;
    else tr->SetPosition(v);
  }
  void Begin() override {
    from = Get();
    // A single-axis move arrives with 0 in the other two components of `to`; they are filled from
    // the start position here. DOMoveX to 5 from (1, 2, 3) gives `to` = (5, 2, 3).
    if (axis >= 0) {
      float v = axis == 0 ? to.x : axis == 1 ? to.y : to.z;
      to = from;
      (axis == 0 ? to.x : axis == 1 ? to.y : to.z) = v;
    }
  }
  void Apply(float p) override { Set(p == 1 ? to : p == 0 ? from : Vector3::LerpUnclamped(from, to, p)); }
};

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Quaternion::Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping b when the dot product is
  // negative picks the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations would divide by a sine close to 0, so they are blended linearly and
  // normalized.
  if (d > 0.9995f)
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
  float th = std::acos(std::min(d, 1.f)), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

struct RotateCore : TweenCore {
  Transform* tr = nullptr;
  bool local = false;
  Quaternion from, to;
  void Begin() override { from = local ? tr->localRotation : tr->rotation(); }
  void Apply(float p) override {
    Quaternion q = p == 1 ? to : p == 0 ? from : SlerpUnclamped(from, to, p);
    if (local) tr->localRotation = q;
    else tr->SetRotation(q);
  }
};

struct ScaleCore : TweenCore {
  Transform* tr = nullptr;
  Vector3 from, to;
  void Begin() override { from = tr->localScale; }
  void Apply(float p) override { tr->localScale = p == 1 ? to : p == 0 ? from : Vector3::LerpUnclamped(from, to, p); }
};

template <class T>
struct ValueCore : TweenCore {
  std::function<T()> get;
  std::function<void(T)> set;
  T from{}, to{};
  void Begin() override { from = get(); }
  void Apply(float p) override {
    if (p == 1) set(to);
    else if (p == 0) set(from);
    else set(Lerp(from, to, p));
  }
  static float Lerp(float a, float b, float p) { return a + (b - a) * p; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float p) { return Vector3::LerpUnclamped(a, b, p); }
  static Color Lerp(Color a, Color b, float p) { return Color::Lerp(a, b, p); }
};

struct FadeCore : TweenCore {
  std::function<Color()> get;
  std::function<void(Color)> set;
  float from = 1, to = 1;
  void Begin() override { from = get().a; }
  void Apply(float p) override {
    // The colour is read again on each step and only alpha changes, so red, green and blue set
    // elsewhere during the fade survive. Alpha is held in 0 to 1: fading from 0 to 1, an eased
    // progress of 1.1 gives 1.
    Color c = get();
    c.a = p == 1 ? to : p == 0 ? from : std::clamp(from + (to - from) * p, 0.f, 1.f);
    set(c);
  }
};

}  // namespace detail

using detail::TweenCore;

namespace {

void Report(Engine& e, const char* what, const std::exception* ex) {
  e.ReportUnhandled(std::string("tween ") + what, ex ? ex->what() : "unknown exception");
}

// By value: a callback may replace itself (OnComplete on its own handle) while it runs.
void RunGuarded(Engine& e, const char* what, std::function<void()> fn) {
  // An exception from a callback is reported and goes no further, so the other tweens of the pass
  // still advance.
  try {
    fn();
  } catch (const std::exception& ex) {
    Report(e, what, &ex);
  } catch (...) {
    Report(e, what, nullptr);
  }
}

// NaN, infinity, zero and negatives all become 0, which keeps NaN out of the time comparisons.
float SafeDuration(float d) { return std::isfinite(d) && d > 0 ? d : 0.f; }

template <class C>
std::shared_ptr<C> Make(Object* target, float duration) {
  auto c = std::make_shared<C>();
  if (target) {
    c->target = target;
    c->hasTarget = true;
  }
  c->duration = SafeDuration(duration);
  Engine& e = Engine::Current();
  c->createdAt = e.time.time;
  c->createdAtUnscaled = e.time.unscaledTime;
  return c;
}

Tween Start(std::shared_ptr<TweenCore> c) {
  Engine::Current().Service<TweenService>().Add(c);
  return Tween(std::move(c));
}

bool Check(const void* target, const char* fn) {
  if (target) return true;
  Debug::LogWarning(std::string(fn) + ": no target; nothing to tween");
  return false;
}

Tween Move(Transform* t, Vector3 to, float d, bool local, int axis, const char* fn) {
  if (!Check(t, fn)) return {};
  auto c = Make<detail::MoveCore>(t, d);
  c->tr = t;
  c->local = local;
  c->axis = axis;
  c->to = to;
  return Start(c);
}

Tween Rotate(Transform* t, Vector3 euler, float d, bool local, const char* fn) {
  if (!Check(t, fn)) return {};
  auto c = Make<detail::RotateCore>(t, d);
  c->tr = t;
  c->local = local;
  c->to = Quaternion::Euler(euler);
  return Start(c);
}

}  // namespace

void detail::SequenceCore::Run(std::function<void()> fn) {
  if (Engine* e = Engine::CurrentOrNull()) RunGuarded(*e, "sequence callback", fn);
}

// ---------------------------------------------------------------------------------------------
Tween::Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

// The setters do nothing on an empty handle, so a chain on a DO* call that found no target still
// runs through.
Tween& Tween::SetEase(Ease e) {
  if (auto c = core_) c->ease = e;
  return *this;
}
Tween& Tween::SetDelay(float s) {
  if (auto c = core_) c->delay = SafeDuration(s);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = core_) {
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto c = core_) c->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetLink(Object* owner) {
  if (auto c = core_) {
    c->link = owner;
    c->hasLink = owner != nullptr;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto c = core_) c->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto c = core_) c->onUpdate = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  // The copy keeps the core alive if OnComplete reassigns or destroys this handle.
  auto c = core_;
  if (!c || c->killed || c->complete) return;
  if (c->nested) {
    c->killed = true;  // the sequence skips it from now on
    return;
  }
  c->killed = true;
  if (complete && c->Alive()) {
    // The flag is lifted for the jump because a sequence's AdvanceTo gives up once it finds
    // `killed` set. It is set again, with `complete`, before OnComplete, so a Kill from inside the
    // callback returns at once.
    c->killed = false;
    // An endless tween has no last end, so it is finished as a single play.
    if (c->loops < 0) c->loops = 1;
    c->time = c->TotalDuration();
    c->GoTo(c->time);
    c->complete = true;
    c->killed = true;
    if (c->onComplete)
      if (Engine* e = Engine::CurrentOrNull()) RunGuarded(*e, "OnComplete", c->onComplete);
  }
}
void Tween::Pause() {
  if (auto c = core_) c->paused = true;
}
void Tween::Play() {
  if (auto c = core_) c->paused = false;
}
bool Tween::IsActive() const {
  auto c = core_;
  return c && !c->killed && !c->complete && c->Alive();
}
bool Tween::IsPlaying() const {
  auto c = core_;
  return IsActive() && !c->paused;
}
bool Tween::IsComplete() const {
  auto c = core_;
  return c && c->complete;
}
float Tween::Duration(bool includeLoops) const {
  auto c = core_;
  if (!c) return 0;
  if (auto* s = dynamic_cast<detail::SequenceCore*>(c.get())) return includeLoops ? s->Length() * s->PlayCount() : s->Length();
  return includeLoops ? c->duration * c->PlayCount() : c->duration;
}
float Tween::Elapsed() const {
  auto c = core_;
  return c ? (float)std::max(0.0, c->time - c->delay) : 0.f;
}

// ---------------------------------------------------------------------------------------------
namespace {
// `hold` owns the core while the caller uses the raw pointer. The result is null for an empty
// handle or a sequence that is over, and then the adding methods do nothing.
detail::SequenceCore* Seq(const std::weak_ptr<TweenCore>& w, std::shared_ptr<TweenCore>& hold) {
  hold = w.lock();
  auto* s = dynamic_cast<detail::SequenceCore*>(hold.get());
  return s && !s->killed && !s->complete ? s : nullptr;
}

// Takes a tween out of the service's own list into a sequence.
std::shared_ptr<TweenCore> Adopt(detail::SequenceCore* s, const Tween& t, const char* fn) {
  auto c = t.core();
  if (!c || c->killed || c->complete) {
    Debug::LogWarning(std::string("Sequence.") + fn + ": the tween is not active; skipped");
    return nullptr;
  }
  if (c->nested || c.get() == s || c->started) {
    Debug::LogWarning(std::string("Sequence.") + fn + ": the tween already runs (or belongs to a sequence); skipped");
    return nullptr;
  }
  // From here the service skips the core and drops it from its list at the end of a pass, leaving
  // the sequence to drive it.
  c->nested = true;
  if (c->loops < 0) c->loops = 1;  // an endless tween would never let the sequence go on
  return c;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
  std::shared_ptr<TweenCore> hold;
  if (auto* s = Seq(core_, hold))
    if (auto c = Adopt(s, t, "Append")) {
      // Taken before the push, so it is the end of everything placed so far: after a 0.5 s tween
      // and a 0.2 s interval it is 0.7, and a following Join also lands on 0.7.
      float at = s->Length();
      s->items.push_back({c, at});
      s->lastStart = at;
    }
  return *this;
}
Sequence& Sequence::Join(Tween t) {
  std::shared_ptr<TweenCore> hold;
  if (auto* s = Seq(core_, hold))
    if (auto c = Adopt(s, t, "Join")) s->items.push_back({c, s->lastStart});
  return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
  std::shared_ptr<TweenCore> hold;
  if (auto* s = Seq(core_, hold))
    if (auto c = Adopt(s, t, "Insert")) {
      s->items.push_back({c, SafeDuration(at)});
      s->lastStart = SafeDuration(at);
    }
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  std::shared_ptr<TweenCore> hold;
  if (auto* s = Seq(core_, hold)) s->end = s->Length() + SafeDuration(seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  std::shared_ptr<TweenCore> hold;
  if (auto* s = Seq(core_, hold)) {
    float d = SafeDuration(seconds);
    for (auto& i : s->items) i.at += d;
    for (auto& c : s->calls) c.at += d;
    s->end += d;
    // Shifted with the items, so a later Join still lines up with the same tween.
    s->lastStart += d;
  }
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  std::shared_ptr<TweenCore> hold;
  if (auto* s = Seq(core_, hold)) s->calls.push_back({s->Length(), std::move(fn)});
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  std::shared_ptr<TweenCore> hold;
  if (auto* s = Seq(core_, hold)) s->calls.push_back({SafeDuration(at), std::move(fn)});
  return *this;
}

// ---------------------------------------------------------------------------------------------
Tween DOMove(Transform* t, Vector3 to, float d) { return Move(t, to, d, false, -1, "DOMove"); }
Tween DOLocalMove(Transform* t, Vector3 to, float d) { return Move(t, to, d, true, -1, "DOLocalMove"); }
Tween DOMoveX(Transform* t, float v, float d) { return Move(t, {v, 0, 0}, d, false, 0, "DOMoveX"); }
Tween DOMoveY(Transform* t, float v, float d) { return Move(t, {0, v, 0}, d, false, 1, "DOMoveY"); }
Tween DOMoveZ(Transform* t, float v, float d) { return Move(t, {0, 0, v}, d, false, 2, "DOMoveZ"); }
Tween DOLocalMoveX(Transform* t, float v, float d) { return Move(t, {v, 0, 0}, d, true, 0, "DOLocalMoveX"); }
Tween DOLocalMoveY(Transform* t, float v, float d) { return Move(t, {0, v, 0}, d, true, 1, "DOLocalMoveY"); }
Tween DOLocalMoveZ(Transform* t, float v, float d) { return Move(t, {0, 0, v}, d, true, 2, "DOLocalMoveZ"); }
Tween DORotate(Transform* t, Vector3 e, float d) { return Rotate(t, e, d, false, "DORotate"); }
Tween DOLocalRotate(Transform* t, Vector3 e, float d) { return Rotate(t, e, d, true, "DOLocalRotate"); }

Tween DOScale(Transform* t, Vector3 to, float d) {
  if (!Check(t, "DOScale")) return {};
  auto c = Make<detail::ScaleCore>(t, d);
  c->tr = t;
  c->to = to;
  return Start(c);
}
Tween DOScale(Transform* t, float to, float d) { return DOScale(t, Vector3{to, to, to}, d); }

template <class T>
static Tween Value(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float d, const char* fn) {
  if (!get || !set) {
    Debug::LogWarning(std::string(fn) + ": needs a getter and a setter");
    return {};
  }
  auto c = Make<detail::ValueCore<T>>(target, d);
  c->get = std::move(get);
  c->set = std::move(set);
  c->to = to;
  return Start(c);
}

Tween DOColorFn(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
  return Value<Color>(target, std::move(get), std::move(set), to, d, "DOColor");
}
Tween DOFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return Value<float>(target, std::move(get), std::move(set), to, d, "DOFloat");
}
Tween DOVector3(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
  return Value<Vector3>(target, std::move(get), std::move(set), to, d, "DOVector3");
}
Tween DOFadeFn(Object* target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float d) {
  if (!get || !set) {
    Debug::LogWarning("DOFade: needs a getter and a setter");
    return {};
  }
  auto c = Make<detail::FadeCore>(target, d);
  c->get = std::move(get);
  c->set = std::move(set);
  c->to = std::clamp(toAlpha, 0.f, 1.f);
  return Start(c);
}

Sequence Tweens::Sequence() {
  auto c = Make<detail::SequenceCore>(nullptr, 0);
  c->ease = Ease::Linear;
  Engine::Current().Service<TweenService>().Add(c);
  return ::engine::Sequence(c);
}
int Tweens::Kill(Object* target, bool complete) { return Engine::Current().Service<TweenService>().Kill(target, complete); }
int Tweens::KillAll() { return Engine::Current().Service<TweenService>().KillAll(); }
int Tweens::ActiveCount() { return Engine::Current().Service<TweenService>().activeCount(); }

// ---------------------------------------------------------------------------------------------
TweenService::~TweenService() = default;

void TweenService::Add(std::shared_ptr<TweenCore> t) {
  // Tweens made by callbacks during a pass wait in added_, so the list being walked does not grow
  // and they are first advanced in the next pass.
  if (updating_) added_.push_back(std::move(t));
  else tweens_.push_back(std::move(t));
}

void TweenService::AfterLateUpdate() {
  updating_ = true;
  const float dt = engine_.time.deltaTime;
  const float udt = engine_.time.unscaledDeltaTime;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenCore* t = tweens_[i].get();
    if (t->killed || t->nested || t->complete) continue;
    // Tested before the pause, so a paused tween also dies with its target.
    if (!t->Alive()) {
      t->killed = true;
      continue;
    }
    if (t->paused) continue;
    float step = t->unscaled ? udt : dt;
    if (t->fresh) {
      // Counting starts the frame after creation: a tween made during this frame's updates
      // has nothing to advance yet.
      double since = t->unscaled ? engine_.time.unscaledTime - t->createdAtUnscaled : engine_.time.time - t->createdAt;
      // A tween made in this frame has `since` 0 and gets step 0; one first seen a frame later
      // gets that frame's step. Taking the smaller value also keeps a tween paused since its
      // creation from jumping by the whole wait.
      step = (float)std::min((double)step, std::max(0.0, since));
      t->fresh = false;
    }
    t->time += step;
    bool done = false;
    try {
      done = t->GoTo(t->time);
    } catch (const std::exception& ex) {
      Report(engine_, "update", &ex);
      t->killed = true;
    } catch (...) {
      Report(engine_, "update", nullptr);
      t->killed = true;
    }
    if (t->killed) continue;
    if (t->onUpdate) RunGuarded(engine_, "OnUpdate", t->onUpdate);
    if (done && !t->killed) {
      t->complete = true;
      if (t->onComplete) RunGuarded(engine_, "OnComplete", t->onComplete);
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](auto& t) {
                                 bool gone = t->killed || t->nested || t->complete;
                                 // An adopted tween leaves the list with its callbacks, which its
                                 // sequence still needs.
                                 if (gone && !t->nested) t->Release();
                                 return gone;
                               }),
                tweens_.end());
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
  updating_ = false;
}

int TweenService::Kill(Object* target, bool complete) {
  int n = 0;
  auto visit = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      // The copied pointer and the index stay valid when a callback run by Kill adds tweens and
      // makes the list reallocate.
      auto t = list[i];
      if (t->killed || t->complete || t->nested) continue;
      Object* tg = t->hasTarget ? t->target.get() : nullptr;
      Object* lk = t->hasLink ? t->link.get() : nullptr;
      // A null target matches nothing, rather than every tween without a target.
      if (target && (tg == target || lk == target)) {
        Tween(t).Kill(complete);
        ++n;
      }
    }
  };
  visit(tweens_);
  visit(added_);
  return n;
}

int TweenService::KillAll() {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->killed && !t->complete && !t->nested) {
        // Only marks the cores; OnComplete does not run. Tweens inside a sequence are not counted,
        // as their sequence is.
        t->killed = true;
        ++n;
      }
  return n;
}

// Paused tweens count, and a sequence counts as one whatever it holds.
int TweenService::activeCount() const {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->killed && !t->complete && !t->nested && t->Alive()) ++n;
  return n;
}

}  // namespace engine
