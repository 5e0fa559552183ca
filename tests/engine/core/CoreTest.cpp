// The object model and the frame loop: lifecycle order, destruction, persistence, coroutines,
// invokes, execution order and messages.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

// Drives an engine frame by frame and compares what Recorder components wrote and counted with
// what the engine promises. Each test gets its own engine and starts with an empty journal, which
// has to be cleared because all tests share it. GameObject::Create takes no engine and works on
// the current one, so the fixture's engine must be alive before anything is made. A test typically
// builds objects, clears the journal again to drop the setup's entries, runs frames and then reads
// the journal, the counters or a Ref. Helper coroutines report through pointers to the test's own
// locals.
struct CoreTest : ::testing::Test {
  void SetUp() override { Journal().clear(); }
  Engine e;
  Recorder* Make(const std::string& label, GameObject** out = nullptr, int order = 0) {
    GameObject* go = GameObject::Create(label);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    r->order = order;
    if (out) *out = go;
    return r;
  }
};

TEST_F(CoreTest, LifecycleRunsAwakeEnableStartThenUpdates) {
  Recorder* r = Make("a");
  // AddComponent on an active object wakes it at once (label set afterwards, so it reads "r").
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Journal().clear();
  e.Frame(1.f / 60);
  // Start and the first Update come in the same frame. Updates are counted but not written here;
  // they reach the journal when logUpdates is on.
  EXPECT_EQ(Journal(), std::vector<std::string>{"a.Start"});
  EXPECT_EQ(r->updates, 1);
  EXPECT_EQ(r->lates, 1);
  e.RunFrames(2);
  EXPECT_EQ(r->updates, 3);
}

TEST_F(CoreTest, InactiveObjectGetsNoUpdateAndWakesWhenActivated) {
  GameObject* go;
  Recorder* r = Make("a", &go);
  // Switched off before its first frame, the object has not had its Start yet. That waits until it
  // is active again, while Awake is not repeated.
  go->SetActive(false);
  Journal().clear();
  e.RunFrames(3);
  EXPECT_EQ(r->updates, 0);
  EXPECT_EQ(Journal(), std::vector<std::string>{});
  go->SetActive(true);
  e.Frame(1.f / 60);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnEnable", "a.Start"}));
  EXPECT_EQ(r->updates, 1);
}

TEST_F(CoreTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadNull) {
  GameObject* go;
  Recorder* r = Make("a", &go);
  // A Ref reads as null once its object is gone. The raw pointers go and r dangle after the second
  // frame, so only the refs may be looked at then.
  Ref<GameObject> ref(go);
  Ref<Recorder> rr(r);
  e.Frame(1.f / 60);
  Object::Destroy(go);
  EXPECT_TRUE(ref);  // still there during this frame
  EXPECT_TRUE(go->destroyRequested());
  Journal().clear();
  e.Frame(1.f / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rr);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, DestroyImmediateRemovesChildrenToo) {
  GameObject* parent;
  Make("p", &parent);
  GameObject* child;
  Make("c", &child);
  child->transform()->SetParent(parent->transform());
  Ref<GameObject> rc(child);
  // No frame is run: the whole subtree must be gone when the call returns.
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(rc);
  EXPECT_EQ(e.activeScene().objects().size(), 0u);
}

TEST_F(CoreTest, DelayedDestroyWaitsScaledTime) {
  GameObject* go;
  Make("a", &go);
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.5f);
  // 0.4 s is short of the delay and 0.6 s in all is past it, each by several frames, so rounding
  // in the frame steps does not matter.
  e.RunSeconds(0.4);
  EXPECT_TRUE(ref);
  e.RunSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(CoreTest, ExecutionOrderThenCreationOrder) {
  // Created first but last to update, so creation order alone would fail here. mid1 and mid2 share
  // order 0 and fall back to the order they were made in.
  Recorder* late = Make("late", nullptr, 10);
  Recorder* first = Make("first", nullptr, -5);
  Recorder* mid1 = Make("mid1");
  Recorder* mid2 = Make("mid2");
  for (auto* r : {late, first, mid1, mid2}) r->logUpdates = true;
  // The first frame also writes the Start lines, so the order is read from a second one.
  e.Frame(1.f / 60);
  Journal().clear();
  e.Frame(1.f / 60);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"first.Update", "mid1.Update", "mid2.Update", "late.Update"}));
}

TEST_F(CoreTest, SetParentKeepsWorldPositionAndPathFinds) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  a->transform()->localPosition = {10, 0, 0};
  b->transform()->localPosition = {12, 3, 0};
  // By default the world position is kept: x = 12 under a parent at 10 becomes local x = 2. With
  // false, as for C, the local values are kept instead and the object moves with its new parent.
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform(), false);
  EXPECT_NEAR(b->transform()->localPosition.x, 2, 1e-5);
  EXPECT_NEAR(b->transform()->position().y, 3, 1e-5);
  EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
  // The path need not start at a root: B is a child of A here.
  EXPECT_EQ(GameObject::Find("B/C"), c);
  EXPECT_EQ(c->transform()->path(), "A/B/C");
  c->SetActive(false);
  EXPECT_EQ(GameObject::Find("B/C"), nullptr);             // Find sees active objects only
  EXPECT_EQ(a->transform()->Find("B/C"), c->transform());  // Transform::Find sees all
}

TEST_F(CoreTest, RotationsComposeThroughParents) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->transform()->SetParent(a->transform(), false);
  b->transform()->localPosition = {1, 0, 0};
  a->transform()->localRotation = Quaternion::Euler(0, 0, 90);
  // A quarter turn about z carries the child's local (1, 0, 0) to (0, 1, 0).
  Vector3 p = b->transform()->position();
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  Vector3 eul = Quaternion::Euler(10, 20, 30).eulerAngles();
  EXPECT_NEAR(eul.x, 10, 1e-3);
  EXPECT_NEAR(eul.y, 20, 1e-3);
  EXPECT_NEAR(eul.z, 30, 1e-3);
}

// Stamps the scaled time at the start, after a one-second wait and one frame later. The vector is
// passed by pointer and must outlive the coroutine.
Coroutine Waits(std::vector<double>* stamps) {
  stamps->push_back(Time::time());
  co_await WaitForSeconds(1);
  stamps->push_back(Time::time());
  co_await NextFrame{};
  stamps->push_back(Time::time());
}

TEST_F(CoreTest, CoroutineWaitsScaledTimeAndStandsStillAtTimeScaleZero) {
  Recorder* r = Make("a");
  std::vector<double> stamps;
  r->StartCoroutine(Waits(&stamps));
  ASSERT_EQ(stamps.size(), 1u);  // ran at once up to its first wait
  Time::SetTimeScale(0);
  // Three seconds of frames pass, but at scale 0 the scaled time stands still, so the one-second
  // wait makes no progress.
  e.RunSeconds(3);
  EXPECT_EQ(stamps.size(), 1u);
  Time::SetTimeScale(1);
  int frames = 0;
  // The frame limit ends the loop if the wait never does. One second at 1/60 s a frame takes about
  // 60 frames.
  while (stamps.size() < 2 && frames < 200) { e.Frame(1.f / 60); ++frames; }
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_NEAR(frames, 60, 2);
  // The wait ends in the first frame at or after its time, so it may overrun by up to one frame.
  EXPECT_NEAR(stamps[1] - stamps[0], 1.0, 1.0 / 60 + 1e-6);
  e.Frame(1.f / 60);
  EXPECT_EQ(stamps.size(), 3u);
}

// Has no end of its own; it runs until its owner is disabled or destroyed.
Coroutine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

TEST_F(CoreTest, CoroutineStopsWhenOwnerDisabledOrDestroyed) {
  GameObject* go;
  Recorder* r = Make("a", &go);
  int ticks = 0;
  r->StartCoroutine(Forever(&ticks));
  e.RunFrames(3);
  int seen = ticks;
  EXPECT_GE(seen, 3);
  r->SetEnabled(false);
  e.RunFrames(3);
  EXPECT_EQ(ticks, seen);
  r->SetEnabled(true);  // a stopped coroutine does not come back
  e.RunFrames(3);
  EXPECT_EQ(ticks, seen);
}

Coroutine Child(std::vector<std::string>* log) {
  log->push_back("child-start");
  co_await WaitForSeconds(0.5);
  log->push_back("child-end");
}
// Awaiting Child runs it at once up to its first wait, and this body goes on only after Child has
// finished.
Coroutine Parent(std::vector<std::string>* log) {
  co_await Child(log);
  log->push_back("parent-after");
}

TEST_F(CoreTest, AwaitingAnotherCoroutineWaitsForItsEnd) {
  Recorder* r = Make("a");
  std::vector<std::string> log;
  r->StartCoroutine(Parent(&log));
  e.RunSeconds(0.4);
  EXPECT_EQ(log, std::vector<std::string>{"child-start"});
  e.RunSeconds(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"child-start", "child-end", "parent-after"}));
}

TEST_F(CoreTest, InvokeByNameAndCancel) {
  Recorder* r = Make("a");
  r->Invoke("Ping", 0.5f);
  // Two calls under one name are both kept. The first fires by 0.6 s, and CancelInvoke then drops
  // the one due at 1.0 s.
  r->Invoke("Ping", 1.0f);
  e.RunSeconds(0.6);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Ping"), 1);
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking("Ping"));
  e.RunSeconds(1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Ping"), 1);
}

TEST_F(CoreTest, SendMessageByObjectNameAndPostedMessagesArriveNextFrame) {
  Make("Target");
  LogCapture log;
  EXPECT_TRUE(e.SendMessage("Target", "Say", std::string("hi")));
  // A failed send returns false and logs why, with different messages for a missing object and a
  // missing method.
  EXPECT_FALSE(e.SendMessage("Nobody", "Say", std::string("x")));
  EXPECT_TRUE(log.Contains("no object named \"Nobody\""));
  EXPECT_FALSE(e.SendMessage("Target", "Missing", {}));
  EXPECT_TRUE(log.Contains("has no method \"Missing\""));
  // Only queued here: the count stays at zero until the next frame delivers it.
  e.PostMessage("Target", "Say", "later");
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Target.Say:later"), 0);
  e.Frame(1.f / 60);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Target.Say:hi"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Target.Say:later"), 1);
}

// Throws in each Update. It is made before the Recorder and updates first, so the Recorder's count
// shows that the rest of the frame still runs. Two errors in two frames show that a component
// which threw is still called.
class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(CoreTest, AnErrorInAComponentIsLoggedAndTheLoopGoesOn) {
  GameObject::Create("t")->AddComponent<Thrower>();
  Recorder* r = Make("a");
  LogCapture log;
  e.RunFrames(2);
  EXPECT_EQ(r->updates, 2);
  EXPECT_EQ(e.unhandledErrors, 2);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(CoreTest, FixedStepsFollowScaledTime) {
  Recorder* r = Make("a");
  e.time.fixedDeltaTime = 0.02f;
  e.RunSeconds(1.0);
  // 1 s in steps of 0.02 s is 50 steps; the margin covers where the frames fall at either end.
  EXPECT_NEAR(r->fixed, 50, 2);
  Time::SetTimeScale(0);
  int before = r->fixed;
  e.RunSeconds(1.0);
  EXPECT_EQ(r->fixed, before);
}

Coroutine HideSelfAfter(GameObject* go, std::vector<std::string>* log) {
  co_await WaitForSeconds(0.1);
  go->SetActive(false);  // stops this very coroutine while it runs
  // log is a parameter kept in the coroutine's frame. If SetActive freed that frame at once, this
  // line would read freed memory, so freeing has to wait until the body stops running.
  log->push_back("after-hide");
}

TEST_F(CoreTest, ACoroutineThatDeactivatesItsOwnObjectStopsSafely) {
  GameObject* go;
  Recorder* r = Make("a", &go);
  std::vector<std::string> log;
  for (int round = 0; round < 3; ++round) {
    go->SetActive(true);
    r->StartCoroutine(HideSelfAfter(go, &log));
    e.RunSeconds(0.3);
    EXPECT_FALSE(go->activeSelf());
  }
  // The rest of the body ran to its next suspension point (none), then the frame was freed.
  EXPECT_EQ(log.size(), 3u);
}

TEST(EngineLifetime, ReplacingALiveEngineLeavesTheNewOneCurrent) {
  auto a = std::make_unique<Engine>();
  // The old engine's destructor runs after the new one has made itself current, so it may clear
  // the current engine only if that is still itself.
  a = std::make_unique<Engine>();  // the new one is built before the old one goes
  Engine* b = a.get();
  EXPECT_EQ(&Engine::Current(), b);
  GameObject::Create("x");  // works on the current engine
  EXPECT_EQ(b->activeScene().objects().size(), 1u);
  a.reset();
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

struct Late : EngineService {
  explicit Late(Engine&) {}
  FrameSlot frameSlot() const override { return FrameSlot::TestInput; }
  int frames = 0;
  void BeginFrame() override { ++frames; }
};
struct Maker : EngineService {
  explicit Maker(Engine& e) : e(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::TestInput; }
  Engine& e;
  // This adds a service to the engine while it walks its services for this very hook, so the walk
  // must cope with the list growing.
  void BeginFrame() override { e.Service<Late>(); }  // made while the hooks run
};

TEST_F(CoreTest, AServiceMadeDuringAHookJoinsWithoutDisturbingTheLoop) {
  e.Service<Maker>();
  e.RunFrames(3);
  ASSERT_NE(e.FindService<Late>(), nullptr);
  // Late is made in the first of three frames. Whether it already takes part in that one is left
  // open, so 2 and 3 both pass.
  EXPECT_GE(e.FindService<Late>()->frames, 2);
}

}  // namespace
