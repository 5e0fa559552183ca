// Tweens and sequences driven through real frames, checked by where things are and when.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Length of one frame in these tests. Half of it as a tolerance pins an event to a single frame.
constexpr float kDt = 1.f / 60;

// Compares each axis on its own. An eps of 0 demands the exact value, used where a finished tween
// must land on its target without rounding.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Tween, SequenceCompletesAfterTheSumOfItsPartsAndItsCallbackRunsOnce) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* go = GameObject::Create("Runner");
  Transform* t = go->transform();
  int callbacks = 0, completes = 0;
  double calledAt = -1, completedAt = -1;
  auto s = Tweens::Sequence();
  // The moves give only their ends; each has to start where the one before it stopped, so the
  // third rises from (3, -2, 4). The parts add up to 3 times 0.5 plus 0.25, or 1.75 s.
  s.Append(DOMove(t, {0, -2, 0}, 0.5f).SetEase(Ease::Linear))
      .Append(DOMove(t, {3, -2, 4}, 0.5f).SetEase(Ease::Linear))
      .Append(DOMove(t, {3, 0, 4}, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.25f)
      .AppendCallback([&] {
        ++callbacks;
        calledAt = e.time.time;
      })
      .OnComplete([&] {
        ++completes;
        completedAt = e.time.time;
      });
  EXPECT_NEAR(s.Duration(), 1.75f, 1e-6f);
  // The first frame (game time 0) counts nothing; each later one 1/60 s.
  e.RunFrames(46);  // 0.75 s: half way through the second move
  // 45 counted frames are 0.75 s: the first move took 0.5, and 0.25 of the second's 0.5 s is half
  // way from (0, -2, 0) to (3, -2, 4).
  ExpectNear(t->position(), {1.5f, -2, 2}, 1e-3f);
  e.RunSeconds(2);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completes, 1);
  // 1.75 s is 105 counted frames; a callback one frame early or late would miss this tolerance.
  EXPECT_NEAR(calledAt, 1.75, kDt / 2);
  EXPECT_NEAR(completedAt, 1.75, kDt / 2);
  ExpectNear(t->position(), {3, 0, 4}, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(s.IsComplete());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, JoinRunsTogetherAndEachPartStartsFromWhereThePreviousEnded) {
  EngineConfig cfg;
  Engine e(cfg);
  Transform* t = GameObject::Create("Box")->transform();
  auto s = Tweens::Sequence();
  // Join starts the scaling together with the move before it, so both fill the first second and
  // the next Append begins after that, at 1 s and not at 2.
  s.Append(DOLocalMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear)).Join(DOScale(t, 3, 1).SetEase(Ease::Linear));
  s.Append(DOLocalMoveY(t, 5, 1).SetEase(Ease::Linear));
  e.RunFrames(31);
  ExpectNear(t->localPosition, {1, 0, 0}, 1e-3f);
  ExpectNear(t->localScale, {2, 2, 2}, 1e-3f);
  e.RunFrames(60);  // 1.5 s
  // The second part moves y only: x stays at the 2 that the first part reached, and y is half way
  // to 5.
  ExpectNear(t->localPosition, {2, 2.5f, 0}, 1e-3f);
  e.RunFrames(60);
  ExpectNear(t->localPosition, {2, 5, 0}, 0);
  ExpectNear(t->localScale, {3, 3, 3}, 0);
}

TEST(Tween, DefaultEaseIsOutQuadAndEveryEaseEndsWhereItShould) {
  EngineConfig cfg;
  Engine e(cfg);
  Transform* t = GameObject::Create("A")->transform();
  DOMove(t, {10, 0, 0}, 1);
  e.RunFrames(31);  // 0.5 s after the first counted frame
  // Out-quad is 1 - (1 - t) squared: at t 0.5 that gives 0.75, or 7.5 of 10.
  EXPECT_NEAR(t->position().x, 7.5f, 1e-3f) << "out-quad is three quarters of the way at half time";

  struct Case {
    Ease ease;
    // Whether the curve may pass its end on the way. Such an ease must rise above 1.01 somewhere,
    // while the others must stay within 0 and 1 but for rounding.
    bool overshoots;
  };
  for (Case k : {Case{Ease::Linear, false}, Case{Ease::InSine, false}, Case{Ease::OutSine, false}, Case{Ease::InOutSine, false},
                 Case{Ease::InQuad, false}, Case{Ease::OutQuad, false}, Case{Ease::InOutQuad, false}, Case{Ease::InCubic, false},
                 Case{Ease::OutCubic, false}, Case{Ease::InOutCubic, false}, Case{Ease::InQuart, false}, Case{Ease::OutQuart, false},
                 Case{Ease::InOutQuart, false}, Case{Ease::InExpo, false}, Case{Ease::OutExpo, false}, Case{Ease::InOutExpo, false},
                 Case{Ease::OutBack, true}, Case{Ease::OutBounce, false}, Case{Ease::OutElastic, true}}) {
    // Names the ease in a failure message, which would otherwise look the same for each row of the
    // table.
    SCOPED_TRACE(EnumToString(k.ease));
    // Both ends are compared exactly, so that no ease leaves a finished tween slightly off its
    // target.
    EXPECT_EQ(EaseValue(k.ease, 0), 0);
    EXPECT_EQ(EaseValue(k.ease, 1), 1);
    float peak = 0;
    for (int i = 1; i < 100; ++i) {
      float v = EaseValue(k.ease, i / 100.f);
      peak = std::max(peak, v);
      EXPECT_GE(v, k.overshoots ? -0.5f : -1e-4f);
    }
    if (k.overshoots) EXPECT_GT(peak, 1.01f);
    else EXPECT_LE(peak, 1.0001f);
  }
  EXPECT_NEAR(EaseValue(Ease::Linear, 0.3f), 0.3f, 1e-6f);
  // The loop above would still pass if the In and Out curves were swapped; which side of the half
  // they fall on tells them apart.
  EXPECT_LT(EaseValue(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(EaseValue(Ease::OutQuad, 0.5f), 0.5f);
}

TEST(Tween, DelayKillAndCompleteNow) {
  EngineConfig cfg;
  Engine e(cfg);
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B")->transform();
  Transform* c = GameObject::Create("C")->transform();
  int aDone = 0, bDone = 0, cDone = 0;
  DOMove(a, {1, 0, 0}, 0.5f).SetDelay(0.5f).OnComplete([&] { ++aDone; });
  Tween tb = DOMove(b, {1, 0, 0}, 1).OnComplete([&] { ++bDone; });
  Tween tc = DOMove(c, {4, 0, 0}, 1).OnComplete([&] { ++cDone; });
  // 24 counted frames, 0.4 s: inside the 0.5 s delay of the first tween and part of the way
  // through the other two.
  e.RunFrames(25);
  EXPECT_EQ(a->position().x, 0) << "still waiting out its delay";
  float bx = b->position().x;
  // A plain Kill stops the tween where it is and does not run its OnComplete; Kill(true) first
  // jumps to the end and does run it.
  tb.Kill();
  tc.Kill(true);
  EXPECT_EQ(c->position().x, 4) << "completing jumps to the end";
  EXPECT_EQ(cDone, 1);
  EXPECT_FALSE(tb.IsActive());
  // Takes the clock to 1.9 s, past the end of the first tween at 1 s (delay plus duration) and
  // past where the killed ones would have finished.
  e.RunSeconds(1.5);
  EXPECT_EQ(b->position().x, bx) << "a killed tween stays where it was";
  EXPECT_EQ(bDone, 0);
  EXPECT_EQ(cDone, 1);
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(a->position().x, 1);
  tb.Kill();  // killing again, or a finished tween, is harmless
  tc.Kill(true);
  EXPECT_EQ(cDone, 1);
}

TEST(Tween, RunsInScaledTimeUnlessAskedOtherwise) {
  EngineConfig cfg;
  Engine e(cfg);
  Transform* scaled = GameObject::Create("S")->transform();
  Transform* real = GameObject::Create("R")->transform();
  DOMove(scaled, {1, 0, 0}, 0.5f);
  // SetUpdate(true) puts this tween on unscaled time; it is otherwise the same as the one above,
  // so the time scale alone explains any difference.
  DOMove(real, {1, 0, 0}, 0.5f).SetUpdate(true);
  // Set before the first frame, so the scaled tween has had no chance to move and can be compared
  // with 0 exactly.
  e.time.timeScale = 0;
  e.RunSeconds(1);
  EXPECT_EQ(scaled->position().x, 0) << "stands still while the time scale is 0";
  EXPECT_EQ(real->position().x, 1);
  e.time.timeScale = 1;
  e.RunSeconds(1);
  EXPECT_EQ(scaled->position().x, 1);
}

TEST(Tween, DestroyedTargetStopsItsTweensAndSequences) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* go = GameObject::Create("Doomed");
  auto* other = GameObject::Create("Other");
  int completes = 0, callbacks = 0;
  DOMove(go->transform(), {5, 0, 0}, 1).OnComplete([&] { ++completes; });
  auto s = Tweens::Sequence();
  s.Append(DOScale(go->transform(), 2, 0.5f)).AppendCallback([&] { ++callbacks; }).OnComplete([&] { ++completes; });
  // A tween on a living object whose callbacks belong to the doomed one dies with it too.
  DOMove(other->transform(), {1, 0, 0}, 1).SetLink(go).OnComplete([&] { ++completes; });
  // Only 0.15 s, well before the shortest part ends at 0.5 s, so none of the callbacks can have
  // run before the object is destroyed.
  e.RunFrames(10);
  Object::Destroy(go);
  // Longer than each of the tweens: a callback that outlived its object would have run by now.
  e.RunSeconds(2);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // The linked tween stopped on the way; its target is alive but was not carried to the end.
  EXPECT_LT(other->transform()->position().x, 1.f);
}

TEST(Tween, RotationTakesTheShortWayAndEndsExactly) {
  EngineConfig cfg;
  Engine e(cfg);
  Transform* t = GameObject::Create("Piece")->transform();
  t->localRotation = Quaternion::Euler(0, 0, 10);
  bool done = false;
  DOLocalRotate(t, {0, 0, 300}, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  e.RunFrames(31);
  // From 10 to 300 degrees the short way is down through 0 (70 degrees): half way is at -25.
  EXPECT_NEAR(Quaternion::Angle(t->localRotation, Quaternion::Euler(0, 0, -25)), 0, 0.1f);
  e.RunSeconds(1);
  ASSERT_TRUE(done);
  Quaternion want = Quaternion::Euler(0, 0, 300);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // before it is compared with 1.
  EXPECT_GT(std::fabs(Quaternion::Dot(t->localRotation, want)), 0.999999f);

  Transform* child = GameObject::Create("Child")->transform();
  child->SetParent(t, false);
  // The parent is still turned 300 degrees about z. DORotate aims at a world rotation, so the
  // child's local one has to make up for that turn, and the check reads rotation() and not
  // localRotation.
  DORotate(child, {90, 0, 0}, 0.5f);
  e.RunSeconds(1);
  EXPECT_GT(std::fabs(Quaternion::Dot(child->rotation(), Quaternion::Euler(90, 0, 0))), 0.99999f);
}

TEST(Tween, LoopsAndColoursAndFades) {
  EngineConfig cfg;
  Engine e(cfg);
  Transform* t = GameObject::Create("Bob")->transform();
  int completes = 0;
  // Two loops of 0.25 s: up to 1, then back to 0 at 0.5 s. OnComplete belongs to the whole run,
  // not to each loop.
  DOLocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
  e.RunFrames(16);  // 0.25 s: at the top
  EXPECT_NEAR(t->localPosition.y, 1, 1e-3f);
  e.RunSeconds(1);
  EXPECT_EQ(t->localPosition.y, 0) << "a yoyo of two loops ends where it began";
  EXPECT_EQ(completes, 1);

  auto* owner = GameObject::Create("Tinted");
  Color c = Color::white();
  // The tween reads and writes the colour only through these two functions, which refer to a local
  // variable; the owner is the object it is tied to.
  DOColorFn(owner, [&] { return c; }, [&](Color v) { c = v; }, Color(1, 0, 0, 1), 0.5f);
  Color f = Color(0, 0, 1, 1);
  // A fade changes alpha and keeps the rest, so blue with alpha 1 ends as blue with alpha 0.
  DOFadeFn(owner, [&] { return f; }, [&](Color v) { f = v; }, 0, 0.5f);
  e.RunSeconds(1);
  EXPECT_EQ(c, Color(1, 0, 0, 1));
  EXPECT_EQ(f, Color(0, 0, 1, 0));

  // A loop count of -1 has no end: after 1 s, ten lengths of the tween, it must still be active.
  Tween forever = DOLocalMoveX(t, 1, 0.1f).SetLoops(-1);
  e.RunSeconds(1);
  EXPECT_TRUE(forever.IsActive());
  // Returns how many tweens it stopped. The yoyo on the same transform is long finished and the
  // colour tweens belong to another object, which leaves one.
  EXPECT_EQ(Tweens::Kill(t), 1);
  EXPECT_FALSE(forever.IsActive());
}

TEST(Tween, CallbacksMayStartTweensAndBadCallsAreRefused) {
  EngineConfig cfg;
  Engine e(cfg);
  LogCapture log;
  Transform* t = GameObject::Create("Chain")->transform();
  int legs = 0;
  // Has to be a named std::function, because the lambda passes itself on as the next tween's
  // callback and an auto variable could not be used in its own initialiser.
  std::function<void()> next = [&] {
    // The completions count 1, 2 and 3, and the third starts nothing: x goes to 1, 2, then 3.
    if (++legs < 3) DOLocalMoveX(t, t->localPosition.x + 1, 0.1f).OnComplete(next);
  };
  DOLocalMoveX(t, 1, 0.1f).OnComplete(next);
  e.RunSeconds(1);
  EXPECT_EQ(legs, 3);
  EXPECT_EQ(t->localPosition.x, 3);

  Tween none = DOMove(nullptr, {1, 1, 1}, 1);
  EXPECT_FALSE(none.IsActive());
  // A refused call still returns a Tween, and the whole chain of setters must be harmless on it,
  // so callers need not test it first.
  none.SetEase(Ease::OutBack).OnComplete([] {}).Kill();
  EXPECT_TRUE(log.Contains("DOMove: no target"));

  // A tween already running cannot be put into a sequence; a sequence cannot hold itself.
  Tween running = DOLocalMoveZ(t, 5, 1);
  e.RunFrames(2);
  auto s = Tweens::Sequence();
  // Each of the two calls is refused and logged, and Append still returns the sequence, so the
  // chain can go on after the first refusal.
  s.Append(running).Append(s);
  EXPECT_EQ(log.Count("Sequence.Append"), 2) << log.Text();
  EXPECT_TRUE(running.IsActive()) << "refused, it keeps running on its own";

  // An exception in a callback is reported and the others carry on.
  int after = 0;
  // Of the same length as the tween after it, so both are due to finish in the same frame and the
  // throw comes while the other callback is still to run.
  DOLocalMoveX(t, 0, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  DOLocalMoveY(t, 0, 0.1f).OnComplete([&] { ++after; });
  e.RunSeconds(0.5);
  EXPECT_EQ(after, 1);
  EXPECT_GE(e.unhandledErrors, 1);
}

#include "engine/anim/TweenTargets.h"
#include "engine/ui/Image.h"

TEST(Tween, ColoursOfRenderersAndGraphics) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  auto* mesh = GameObject::Create("Cube")->AddComponent<MeshRenderer>();
  auto* image = GameObject::Create("Image", nullptr, true)->AddComponent<Image>();
  DOColor(sprite, Color(0, 1, 0, 1), 0.5f);
  DOColor(mesh, Color(0, 0, 1, 1), 0.5f);
  DOFade(image, 0.25f, 0.5f);
  DOColor(static_cast<SpriteRenderer*>(nullptr), Color::red(), 1);  // logged, nothing runs
  e.RunFrames(16);  // a quarter second in, linear would be half way; out-quad is further
  // Half the time is three quarters of the way with out-quad, so red has fallen from 1 to about
  // 0.25.
  EXPECT_LT(sprite->color.r, 0.5f) << "red fades from white towards green";
  EXPECT_GT(sprite->color.r, 0.f);
  e.RunSeconds(1);
  EXPECT_EQ(sprite->color, Color(0, 1, 0, 1));
  // A mesh keeps its colour in its material, so the same DOColor call must write there and not to
  // a field of the renderer.
  EXPECT_EQ(mesh->material.color, Color(0, 0, 1, 1));
  // The image starts white, and the fade may change only the last value.
  EXPECT_EQ(image->color, Color(1, 1, 1, 0.25f));
  // The tween dies with the component it colours.
  DOColor(sprite, Color::red(), 1);
  Object::DestroyImmediate(sprite->gameObject());
  e.RunSeconds(1.5);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, ACallbackMayReplaceItselfWhileRunning) {
  EngineConfig cfg;
  Engine e(cfg);
  Transform* t = GameObject::Create("T")->transform();
  int calls = 0;
  std::string captured = std::string(64, 'x');  // big enough to live on the heap in the closure
  Tween tw = DOLocalMoveX(t, 1, 0.1f);
  // The closure holds its own handle to the tween and its own copy of the string, so both live in
  // the storage that the next line replaces.
  tw.OnComplete([&, tw, captured]() mutable {
    tw.OnComplete([] {});  // drops the running closure's storage, were it called in place
    // Reads the string after the callback was replaced. 64 / 64 adds 1, so the final count of 1
    // shows both that the string was intact and that the callback ran once.
    calls += (int)captured.size() / 64;
  });
  e.RunSeconds(0.5);
  EXPECT_EQ(calls, 1);
}
