// The engine calls Update only on components that still want it: a type without an Update of its
// own leaves the calls after its first frame, a component can stop its calls and resume them, and
// the calls that remain keep the order every component's would have (execution order, then
// creation), also when components stop, resume or go during the pass.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using coretest::Journal;

namespace {

// Logs its Update; stops its calls when asked, and runs `during` inside its Update.
struct Pauser : Component {
  std::string label;
  int order = 0;
  bool stopAfterThis = false;
  std::function<void()> during;
  void Update() override {
    Journal().push_back(label);
    if (during) during();
    if (stopAfterThis) {
      stopAfterThis = false;
      StopUpdates();
    }
  }
  int executionOrder() const override { return order; }
  void Resume() { ResumeUpdates(); }
};

struct Plain : Component {};

struct UpdateList : ::testing::Test {
  void SetUp() override { Journal().clear(); }
  std::unique_ptr<Engine> e = std::make_unique<Engine>();
  void NewEngine() {
    e.reset();  // one engine at a time
    e = std::make_unique<Engine>();
    Journal().clear();
  }
  Pauser* Make(const std::string& label, int order = 0) {
    auto* p = GameObject::Create(label)->AddComponent<Pauser>();
    p->label = label;
    p->order = order;
    return p;
  }
  std::vector<std::string> Frame() {
    Journal().clear();
    e->Frame(1.f / 60);
    return Journal();
  }
};

using Names = std::vector<std::string>;

TEST_F(UpdateList, ATypeWithoutUpdateLeavesTheCallsAndOneThatStopsGetsNoMore) {
  Plain* plain = GameObject::Create("plain")->AddComponent<Plain>();
  Pauser* p = Make("p");
  EXPECT_TRUE(plain->wantsUpdate());
  p->stopAfterThis = true;
  EXPECT_EQ(Frame(), Names{"p"});
  EXPECT_FALSE(plain->wantsUpdate());
  EXPECT_FALSE(p->wantsUpdate());
  EXPECT_EQ(Frame(), Names{});
  EXPECT_EQ(Frame(), Names{});
  p->Resume();
  EXPECT_TRUE(p->wantsUpdate());
  EXPECT_EQ(Frame(), Names{"p"});
  EXPECT_EQ(Frame(), Names{"p"});
}

// a (order -1), b, c (order 1): b stops in one frame and is resumed by someone later.
TEST_F(UpdateList, AResumedComponentTakesItsPlaceAgain) {
  struct Case {
    const char* name;
    const char* resumer;  // "outside" (between frames), "a" or "c" (during their Update)
    bool sameFrame;       // resumed in the frame in which it stopped (its old entry still there)
    Names resumeFrame;    // the frame in which it is resumed (the next one calls all three)
  };
  const Case cases[] = {
      {"between frames", "outside", false, {"a", "b", "c"}},
      {"by an earlier component", "a", false, {"a", "b", "c"}},
      {"by a later component", "c", false, {"a", "c"}},
      {"by a later component in the frame it stopped", "c", true, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewEngine();
    Pauser* pc = Make("c", 1);
    Pauser* pb = Make("b");
    Pauser* pa = Make("a", -1);
    std::function<void()> resume = [pb] { pb->Resume(); };
    const std::string who = c.resumer;
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    pb->stopAfterThis = true;
    if (!c.sameFrame) {
      EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
      EXPECT_EQ(Frame(), (Names{"a", "c"}));
    }
    if (who == "outside") resume();
    if (who == "a") pa->during = resume;
    if (who == "c") pc->during = resume;
    EXPECT_EQ(Frame(), c.resumeFrame);
    pa->during = pc->during = nullptr;
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
  }
}

TEST_F(UpdateList, ComponentsDestroyedDuringThePassAreNotCalled) {
  Pauser* a = Make("a", -1);
  Pauser* b = Make("b");
  Pauser* c = Make("c", 1);
  GameObject* cObject = c->gameObject();
  EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
  // a destroys c (later) and b stops; b is destroyed while out of the calls.
  a->during = [cObject] { Object::DestroyImmediate(cObject); };
  b->stopAfterThis = true;
  EXPECT_EQ(Frame(), (Names{"a", "b"}));
  a->during = nullptr;
  Object::DestroyImmediate(b->gameObject());
  EXPECT_EQ(Frame(), Names{"a"});
}

TEST_F(UpdateList, AComponentDestroyedBeforeItsFirstUpdateIsNeverCalled) {
  Pauser* a = Make("a");
  EXPECT_EQ(Frame(), Names{"a"});
  // Made and gone between the list taking it in (the pause hooks merge new components) and the
  // next update pass.
  Pauser* late = Make("late");
  e->SetPaused(true);
  e->SetPaused(false);
  Object::DestroyImmediate(late->gameObject());
  EXPECT_EQ(Frame(), Names{"a"});
  EXPECT_EQ(Frame(), Names{"a"});
  (void)a;
}

TEST_F(UpdateList, ComponentsMadeDuringUpdateAreCalledFromTheNextFrameInOrder) {
  Pauser* a = Make("a");
  Pauser* made = nullptr;
  a->during = [&] {
    if (made) return;
    made = Make("made", -5);
  };
  EXPECT_EQ(Frame(), Names{"a"});
  EXPECT_EQ(Frame(), (Names{"made", "a"}));
}

}  // namespace

// FixedUpdate and LateUpdate are called the same way: only on components whose type has its own,
// in execution order, then creation; Start only on the components that have not started.
namespace {

struct Hooks : Component {
  std::string label;
  int order = 0;
  std::function<void(const std::string& hook)> during;
  void Log(const std::string& hook) {
    Journal().push_back(label + "." + hook);
    if (during) during(hook);
  }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("Fixed"); }
  void LateUpdate() override { Log("Late"); }
  int executionOrder() const override { return order; }
};

struct LateOnly : Component {
  void LateUpdate() override { Journal().push_back("lateOnly.Late"); }
};

struct HookLists : UpdateList {
  HookLists() { e->time.fixedDeltaTime = 1.f / 60; }  // one fixed step a frame
  Hooks* MakeHooks(const std::string& label, int order = 0, bool active = true) {
    GameObject* go = GameObject::Create(label);
    go->SetActive(active);
    auto* h = go->AddComponent<Hooks>();
    h->label = label;
    h->order = order;
    return h;
  }
};

TEST_F(HookLists, TypesWithoutTheirOwnFixedOrLateUpdateLeaveThoseCalls) {
  Plain* plain = GameObject::Create("plain")->AddComponent<Plain>();
  LateOnly* lateOnly = GameObject::Create("lateOnly")->AddComponent<LateOnly>();
  Hooks* both = MakeHooks("both");
  EXPECT_TRUE(plain->takesFixedUpdates() && plain->takesLateUpdates());
  EXPECT_EQ(Frame(), (Names{"both.Start", "both.Fixed", "lateOnly.Late", "both.Late"}));
  EXPECT_FALSE(plain->takesFixedUpdates());
  EXPECT_FALSE(plain->takesLateUpdates());
  EXPECT_FALSE(lateOnly->takesFixedUpdates());
  EXPECT_TRUE(lateOnly->takesLateUpdates());
  EXPECT_TRUE(both->takesFixedUpdates() && both->takesLateUpdates());
  EXPECT_EQ(Frame(), (Names{"both.Fixed", "lateOnly.Late", "both.Late"}));
  // Switched off and on again, it is called in its old place.
  lateOnly->SetEnabled(false);
  EXPECT_EQ(Frame(), (Names{"both.Fixed", "both.Late"}));
  lateOnly->SetEnabled(true);
  EXPECT_EQ(Frame(), (Names{"both.Fixed", "lateOnly.Late", "both.Late"}));
}

TEST_F(HookLists, StartFixedAndLateKeepTheOrderThroughAddsDestroysAndActivation) {
  GameObject::Create("plain0")->AddComponent<Plain>();
  Hooks* b = MakeHooks("b");
  GameObject::Create("plain1")->AddComponent<Plain>();
  Hooks* a = MakeHooks("a", -1);
  Hooks* sleeper = MakeHooks("sleeper", 0, false);  // made after b: comes after it
  Hooks* c = MakeHooks("c", 1);
  EXPECT_EQ(Frame(), (Names{"a.Start", "b.Start", "c.Start", "a.Fixed", "b.Fixed", "c.Fixed", "a.Late", "b.Late", "c.Late"}));

  // A component made during a late update starts in the next frame and takes its place by order; c is
  // destroyed during its fixed update by a and gets no late update.
  Hooks* made = nullptr;
  a->during = [&](const std::string& hook) {
    if (hook == "Late" && !made) made = MakeHooks("made", -2);  // before all by order
    if (hook == "Fixed" && made && c) {
      Object::DestroyImmediate(c->gameObject());
      c = nullptr;
    }
  };
  EXPECT_EQ(Frame(), (Names{"a.Fixed", "b.Fixed", "c.Fixed", "a.Late", "b.Late", "c.Late"}));
  EXPECT_EQ(Frame(), (Names{"made.Start", "made.Fixed", "a.Fixed", "b.Fixed", "made.Late", "a.Late", "b.Late"}));
  a->during = nullptr;

  // The inactive one was never started; once active it starts and then takes its place.
  sleeper->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), (Names{"sleeper.Start", "made.Fixed", "a.Fixed", "b.Fixed", "sleeper.Fixed", "made.Late", "a.Late",
                            "b.Late", "sleeper.Late"}));
  // Destroyed between frames: gone from every call.
  Object::DestroyImmediate(b->gameObject());
  EXPECT_EQ(Frame(), (Names{"made.Fixed", "a.Fixed", "sleeper.Fixed", "made.Late", "a.Late", "sleeper.Late"}));
}

TEST_F(HookLists, AComponentStartedByAnotherStartsInTheSamePassAndOneDestroyedBeforeItsStartNever) {
  Hooks* first = MakeHooks("first", -1);
  Hooks* doomed = MakeHooks("doomed");
  Hooks* woken = MakeHooks("woken", 1, false);
  first->during = [&](const std::string& hook) {
    if (hook != "Start") return;
    Object::DestroyImmediate(doomed->gameObject());
    woken->gameObject()->SetActive(true);
  };
  EXPECT_EQ(Frame(), (Names{"first.Start", "woken.Start", "first.Fixed", "woken.Fixed", "first.Late", "woken.Late"}));
}

}  // namespace
