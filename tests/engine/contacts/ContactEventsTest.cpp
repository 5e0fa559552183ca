// The contact core's events, through one table of pair histories run against the core itself (with
// a stand-in world reporting counted or scanned touches) and against both physics worlds, in
// trigger and solid form. Each history says what happens before each step; each expectation is
// the events in the order they reach the two objects, A (made first: the pair's side a) and B.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/contacts/ContactPairs.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;  // one physics step a frame
constexpr int kIgnoredLayer = 9;

// What is done to the pair before a step.
enum class Act { Touch, Part, SwitchOffB, SwitchOnB, IgnoreLayerB, RestoreLayerB, BeginAndEnd, EndAndBegin };
// What A's script does when the pair enters.
enum class OnEnter { Nothing, DestroyBNow, DestroyBAtFrameEnd, SwitchOffB };

// The events of a run, as "step receiver kind", and any event of the wrong family.
struct Log {
  int step = 0;
  bool trigger = false;
  std::vector<std::string> events;
  std::vector<std::string> wrongFamily;
};
Log* g_log = nullptr;

class Recorder : public Component {
 public:
  OnEnter onEnter = OnEnter::Nothing;
  GameObject* partner = nullptr;
  std::function<Component*()> partnerCollider;

  void OnTriggerEnter2D(Collider2D*) override { Got("enter", true); }
  void OnTriggerStay2D(Collider2D*) override { Got("stay", true); }
  void OnTriggerExit2D(Collider2D*) override { Got("exit", true); }
  void OnCollisionEnter2D(const Collision2D&) override { Got("enter", false); }
  void OnCollisionStay2D(const Collision2D&) override { Got("stay", false); }
  void OnCollisionExit2D(const Collision2D&) override { Got("exit", false); }
  void OnTriggerEnter(Collider*) override { Got("enter", true); }
  void OnTriggerStay(Collider*) override { Got("stay", true); }
  void OnTriggerExit(Collider*) override { Got("exit", true); }
  void OnCollisionEnter(const Collision&) override { Got("enter", false); }
  void OnCollisionStay(const Collision&) override { Got("stay", false); }
  void OnCollisionExit(const Collision&) override { Got("exit", false); }

 private:
  void Got(const std::string& kind, bool trigger) {
    std::string e = std::to_string(g_log->step) + " " + gameObject()->name + " " + kind;
    g_log->events.push_back(e);
    if (trigger != g_log->trigger) g_log->wrongFamily.push_back(e);
    if (kind != "enter") return;
    switch (onEnter) {
      case OnEnter::Nothing: break;
      case OnEnter::DestroyBNow: Object::DestroyImmediate(partner); break;
      case OnEnter::DestroyBAtFrameEnd: Object::Destroy(partner); break;
      case OnEnter::SwitchOffB: partnerCollider()->SetEnabled(false); break;
    }
  }
};

// ---------------------------------------------------------------------------------------------
// A stand-in world over the core: a collider that is in the world while enabled, and a library
// that touches the pair while A is placed on B and both are in and on colliding layers.
class FakeCollider;
class FakeWorld;
FakeWorld* g_fake = nullptr;

class FakeCollider : public Component {
 public:
  bool inWorld = false;
  bool ignored = false;
  Component* attachedRigidbody() const { return nullptr; }
  void OnEnable() override;
  void OnDisable() override;
};

struct FakeCollision {};

class FakeWorld {
 public:
  using Pairs = ContactPairs<FakeCollider, ContactData<Vector2>>;
  enum class Report { Counted, Scanned };

  FakeWorld(Engine& e, Report r, bool trigger) : engine_(e), report_(r), trigger_(trigger) {}
  FakeCollider* a = nullptr;
  FakeCollider* b = nullptr;
  bool placed = false;  // A is on B

  // The library's view: the colliders overlap and may touch.
  bool LibraryTouches() const { return a && b && placed && a->inWorld && b->inWorld && !b->ignored; }
  // A counted library reports each change at once (as Box2D does when a fixture goes).
  void Changed() {
    if (report_ != Report::Counted) return;
    bool now = LibraryTouches();
    if (now && !counted_) Begin();
    if (!now && counted_) {
      counted_ = false;
      pairs_.End(a, b);
    }
  }
  void Begin() {
    counted_ = true;
    pairs_.Get(a, b).trigger = trigger_;
    pairs_.Begin(pairs_.Get(a, b));
  }
  void BeginAndEnd() {
    Begin();
    counted_ = false;
    pairs_.End(a, b);
  }
  void EndAndBegin() {
    counted_ = false;
    pairs_.End(a, b);
    Begin();
  }
  void Step() {
    if (report_ == Report::Scanned) {
      pairs_.BeginScan();
      bool added = false, first = false;
      if (LibraryTouches()) pairs_.Seen(a, b, &added, &first).trigger = trigger_;
    } else {
      Changed();
    }
    FakeCollision col;
    pairs_.Dispatch(engine_, *this, col);
  }
  Pairs& pairs() { return pairs_; }
  std::vector<std::string>* calls = nullptr;  // every call to a script, when set
  Component* throws = nullptr;                // a component whose handler throws

  // The hooks the core calls.
  bool InWorld(FakeCollider* c) const { return c->inWorld; }
  bool WantsStay(FakeCollider*, FakeCollider*) const { return true; }
  void ExitData(Pairs::Pair&, ContactData<Vector2>&) {}
  const ContactData<Vector2>& EventData(ContactKind, Pairs::Pair& p, ContactData<Vector2>&) { return p.data; }
  void Fill(FakeCollision&, const ContactData<Vector2>&, FakeCollider*, FakeCollider*, bool) {}
  const char* Hook(ContactKind, bool) { return "OnContact"; }
  void Call(Component* c, ContactKind kind, bool trigger, FakeCollider* other, const FakeCollision&) {
    if (calls) {
      // Only the scripts' calls, as "receiver kind other".
      static const char* kinds[] = {"enter", "stay", "exit"};
      if (dynamic_cast<Recorder*>(c)) calls->push_back(c->gameObject()->name + " " + kinds[(int)kind] + " " + other->gameObject()->name);
    }
    if (throws && c->GetInstanceID() == throws->GetInstanceID()) throw std::runtime_error("handler failed");
    Collision2D col;
    switch (kind) {
      case ContactKind::Enter: trigger ? c->OnTriggerEnter2D(nullptr) : c->OnCollisionEnter2D(col); break;
      case ContactKind::Stay: trigger ? c->OnTriggerStay2D(nullptr) : c->OnCollisionStay2D(col); break;
      case ContactKind::Exit: trigger ? c->OnTriggerExit2D(nullptr) : c->OnCollisionExit2D(col); break;
    }
  }

 private:
  Engine& engine_;
  Report report_;
  bool trigger_;
  bool counted_ = false;
  Pairs pairs_;
};

void FakeCollider::OnEnable() {
  inWorld = true;
  if (g_fake) g_fake->Changed();
}
void FakeCollider::OnDisable() {
  inWorld = false;
  if (g_fake) g_fake->Changed();
}

// ---------------------------------------------------------------------------------------------
// The worlds the table runs against. Each makes A and B (A first), acts on them and steps.
enum class Target { CoreCounted, CoreScanned, World2D, World3D };

const char* Name(Target t) {
  switch (t) {
    case Target::CoreCounted: return "core, counted touches";
    case Target::CoreScanned: return "core, scanned touches";
    case Target::World2D: return "2D world";
    case Target::World3D: return "3D world";
  }
  return "?";
}

class Stage {
 public:
  Stage(Target t, bool trigger) : target_(t) {
    cfg_.seed = 7;
    engine_ = std::make_unique<Engine>(cfg_);
    engine_->time.fixedDeltaTime = kDt;
    if (t == Target::CoreCounted || t == Target::CoreScanned) {
      fake_ = std::make_unique<FakeWorld>(*engine_, t == Target::CoreCounted ? FakeWorld::Report::Counted : FakeWorld::Report::Scanned, trigger);
      g_fake = fake_.get();
    }
    a_ = GameObject::Create("A");
    MakeCollider(a_, true, false);
    b_ = GameObject::Create("B");
    MakeCollider(b_, false, trigger);
    recA_ = a_->AddComponent<Recorder>();
    b_->AddComponent<Recorder>();
    recA_->partner = b_;
    recA_->partnerCollider = [this] { return colliderB_; };
    if (t == Target::World2D) engine_->Service<Physics2DWorld>().IgnoreLayerCollision(0, kIgnoredLayer, true);
    if (t == Target::World3D) engine_->Service<PhysicsWorld>().IgnoreLayerCollision(0, kIgnoredLayer, true);
    Place(false);
  }
  ~Stage() { g_fake = nullptr; }

  Recorder& scriptOfA() { return *recA_; }

  void Do(Act act) {
    switch (act) {
      case Act::Touch: Place(true); break;
      case Act::Part: Place(false); break;
      case Act::SwitchOffB: colliderB_->SetEnabled(false); break;
      case Act::SwitchOnB: colliderB_->SetEnabled(true); break;
      case Act::IgnoreLayerB:
        b_->layer = kIgnoredLayer;
        if (fake_) {
          fake_->b->ignored = true;
          fake_->Changed();
        }
        break;
      case Act::RestoreLayerB:
        b_->layer = 0;
        if (fake_) {
          fake_->b->ignored = false;
          fake_->Changed();
        }
        break;
      case Act::BeginAndEnd: fake_->BeginAndEnd(); break;
      case Act::EndAndBegin: fake_->EndAndBegin(); break;
    }
  }

  // One frame with one physics step.
  void Step() {
    engine_->Frame(kDt);
    if (fake_) fake_->Step();
  }

 private:
  void MakeCollider(GameObject* go, bool isA, bool trigger) {
    switch (target_) {
      case Target::CoreCounted:
      case Target::CoreScanned: {
        auto* c = go->AddComponent<FakeCollider>();
        (isA ? fake_->a : fake_->b) = c;
        if (!isA) colliderB_ = c;
        break;
      }
      case Target::World2D: {
        if (isA) {
          // A body that stays where it is put: the solver cannot push it out of B.
          auto* rb = go->AddComponent<Rigidbody2D>();
          rb->gravityScale = 0;
          rb->constraints = RigidbodyConstraints2D::FreezeAll;
        }
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {1, 1};
        box->isTrigger = trigger;
        if (!isA) colliderB_ = box;
        break;
      }
      case Target::World3D: {
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {1, 1, 1};
        box->isTrigger = trigger;
        if (isA) {
          auto* rb = go->AddComponent<Rigidbody>();
          rb->useGravity = false;
          rb->constraints = RigidbodyConstraints::FreezeAll;
        } else {
          colliderB_ = box;
        }
        break;
      }
    }
  }

  void Place(bool onB) {
    a_->transform()->localPosition = onB ? Vector3{0.3f, 0.2f, 0} : Vector3{20, 0, 0};
    if (fake_) {
      fake_->placed = onB;
      fake_->Changed();
    }
  }

  Target target_;
  EngineConfig cfg_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FakeWorld> fake_;
  GameObject* a_ = nullptr;
  GameObject* b_ = nullptr;
  Recorder* recA_ = nullptr;
  Component* colliderB_ = nullptr;
};

struct History {
  const char* name;
  std::map<int, std::vector<Act>> before;  // step -> what is done before it
  int steps;
  OnEnter onEnter;
  std::vector<std::string> events;
  bool coreOnly;  // the libraries cannot make this history in one step
};

const std::vector<History>& Histories() {
  static const std::vector<History> h = {
      {"begins", {{1, {Act::Touch}}}, 3, OnEnter::Nothing,
       {"1 A enter", "1 B enter", "2 A stay", "2 B stay", "3 A stay", "3 B stay"}, false},
      {"persists, then ends", {{1, {Act::Touch}}, {3, {Act::Part}}}, 4, OnEnter::Nothing,
       {"1 A enter", "1 B enter", "2 A stay", "2 B stay", "3 A exit", "3 B exit"}, false},
      {"begins and ends in one step", {{1, {Act::BeginAndEnd}}}, 2, OnEnter::Nothing, {}, true},
      {"ends and begins again in one step", {{1, {Act::Touch}}, {2, {Act::EndAndBegin}}}, 2, OnEnter::Nothing,
       {"1 A enter", "1 B enter", "2 A stay", "2 B stay"}, true},
      {"B destroyed at once by A's enter", {{1, {Act::Touch}}}, 3, OnEnter::DestroyBNow, {"1 A enter"}, false},
      {"B destroyed at the frame's end by A's enter", {{1, {Act::Touch}}}, 3, OnEnter::DestroyBAtFrameEnd, {"1 A enter", "1 B enter"}, false},
      // B still gets the enter that its exit balances.
      {"B switched off by A's enter", {{1, {Act::Touch}}}, 3, OnEnter::SwitchOffB,
       {"1 A enter", "1 B enter", "2 A exit", "2 B exit"}, false},
      {"B switched off", {{1, {Act::Touch}}, {2, {Act::SwitchOffB}}}, 3, OnEnter::Nothing,
       {"1 A enter", "1 B enter", "2 A exit", "2 B exit"}, false},
      {"B switched off and on again", {{1, {Act::Touch}}, {2, {Act::SwitchOffB}}, {3, {Act::SwitchOnB}}}, 4, OnEnter::Nothing,
       {"1 A enter", "1 B enter", "2 A exit", "2 B exit", "3 A enter", "3 B enter", "4 A stay", "4 B stay"}, false},
      {"B switched off and on before a step", {{1, {Act::Touch}}, {2, {Act::SwitchOffB, Act::SwitchOnB}}}, 2, OnEnter::Nothing,
       {"1 A enter", "1 B enter", "2 A stay", "2 B stay"}, false},
      {"B moved to a layer that ignores A's", {{1, {Act::Touch}}, {2, {Act::IgnoreLayerB}}}, 3, OnEnter::Nothing,
       {"1 A enter", "1 B enter", "2 A exit", "2 B exit"}, false},
      {"B moved to an ignoring layer and back", {{1, {Act::Touch}}, {2, {Act::IgnoreLayerB}}, {3, {Act::RestoreLayerB}}}, 4, OnEnter::Nothing,
       {"1 A enter", "1 B enter", "2 A exit", "2 B exit", "3 A enter", "3 B enter", "4 A stay", "4 B stay"}, false},
  };
  return h;
}

}  // namespace

TEST(ContactEvents, EveryHistoryGivesItsEventsInEveryWorldAsTriggerAndAsSolid) {
  Debug::SetConsole(false);
  for (Target target : {Target::CoreCounted, Target::CoreScanned, Target::World2D, Target::World3D})
    for (bool trigger : {true, false})
      for (const History& h : Histories()) {
        bool core = target == Target::CoreCounted || target == Target::CoreScanned;
        if (h.coreOnly && !core) continue;
        SCOPED_TRACE(std::string(Name(target)) + (trigger ? ", trigger: " : ", solid: ") + h.name);
        Log log;
        log.trigger = trigger;
        g_log = &log;
        {
          Stage scene(target, trigger);
          scene.scriptOfA().onEnter = h.onEnter;
          for (int s = 1; s <= h.steps; ++s) {
            log.step = s;
            if (auto it = h.before.find(s); it != h.before.end())
              for (Act act : it->second) scene.Do(act);
            scene.Step();
          }
        }
        g_log = nullptr;
        EXPECT_EQ(log.events, h.events);
        EXPECT_TRUE(log.wrongFamily.empty()) << "events of the other family: " << log.wrongFamily.front();
      }
}

// Several pairs: exits, then enters, then stays, each in the order the pairs began (not in the
// order of their instance ids, nor in the order their ends were reported).
TEST(ContactEvents, SeveralPairsGoExitsThenEntersThenStaysInTheOrderTheyBegan) {
  Debug::SetConsole(false);
  Engine e;
  FakeWorld w(e, FakeWorld::Report::Counted, true);
  std::vector<std::string> calls;
  w.calls = &calls;
  auto collider = [](const char* name) {
    auto* go = GameObject::Create(name);
    go->AddComponent<Recorder>();
    return go->AddComponent<FakeCollider>();
  };
  FakeCollider* a = collider("A");
  FakeCollider* b1 = collider("B1");
  FakeCollider* b2 = collider("B2");
  FakeCollider* b3 = collider("B3");
  auto& pairs = w.pairs();
  auto begin = [&](FakeCollider* x, FakeCollider* y) {
    auto& p = pairs.Get(x, y);
    p.trigger = true;
    pairs.Begin(p);
  };
  Log log;
  log.trigger = true;
  g_log = &log;
  begin(a, b2);
  begin(b1, a);
  FakeCollision col;
  pairs.Dispatch(e, w, col);
  EXPECT_EQ(calls, (std::vector<std::string>{"A enter B2", "B2 enter A", "A enter B1", "B1 enter A"}));
  calls.clear();
  pairs.Dispatch(e, w, col);
  EXPECT_EQ(calls, (std::vector<std::string>{"A stay B2", "B2 stay A", "A stay B1", "B1 stay A"}));
  calls.clear();
  pairs.End(a, b1);
  begin(b3, a);
  pairs.End(b2, a);
  pairs.Dispatch(e, w, col);
  EXPECT_EQ(calls, (std::vector<std::string>{"A exit B2", "B2 exit A", "A exit B1", "B1 exit A", "A enter B3", "B3 enter A"}));
  EXPECT_EQ(pairs.size(), 1u) << "the pairs that ended are forgotten";
  // An enters-only collection (a check between steps) gives no stay, and the pair it enters has
  // none in the next full one either.
  calls.clear();
  begin(a, b1);
  pairs.Dispatch(e, w, col, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"A enter B1", "B1 enter A"}));
  calls.clear();
  pairs.Dispatch(e, w, col);
  EXPECT_EQ(calls, (std::vector<std::string>{"A stay B3", "B3 stay A"}));
  g_log = nullptr;
}

// A handler that throws is reported as unhandled with its object and hook; the other components
// of that object and the other side still get their calls.
TEST(ContactEvents, AThrowingHandlerIsReportedAndTheOthersStillRun) {
  Debug::SetConsole(false);
  Engine e;
  FakeWorld w(e, FakeWorld::Report::Counted, true);
  std::vector<std::string> calls;
  w.calls = &calls;
  auto* ga = GameObject::Create("A");
  auto* a = ga->AddComponent<FakeCollider>();
  w.throws = ga->AddComponent<Recorder>();
  ga->AddComponent<Recorder>();
  auto* gb = GameObject::Create("B");
  auto* b = gb->AddComponent<FakeCollider>();
  gb->AddComponent<Recorder>();
  Log log;
  log.trigger = true;
  g_log = &log;
  auto& p = w.pairs().Get(a, b);
  p.trigger = true;
  w.pairs().Begin(p);
  FakeCollision col;
  w.pairs().Dispatch(e, w, col);
  g_log = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"A enter B", "A enter B", "B enter A"}));
  EXPECT_EQ(e.unhandledErrors, 1);
}
