// Removing objects and components: the order of OnDisable and OnDestroy in a tree, over many
// trees and through a scene unload; destroying while the update list is walked; destroying what
// was made in the same frame; and the scene's lists and the update order of what is left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using coretest::Journal;

namespace {

// Writes its hooks to the journal and runs what a case gives it in them.
struct Hooks : Component {
  std::string label = "r";  // set after AddComponent, so Awake writes "r"
  int order = 0;
  // Both are empty unless a case sets them; calling an empty std::function throws, hence the
  // checks in the hooks.
  std::function<void()> onUpdate, onDestroy;
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override {
    Journal().push_back(label + ".Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override {
    // Written before the callback runs, so hooks of objects it removes are listed after this line.
    Journal().push_back(label + ".OnDestroy");
    if (onDestroy) onDestroy();
  }
  int executionOrder() const override { return order; }
};

// The label and order are set after AddComponent has already run Awake. So Awake is written as
// "r", and the engine must read the execution order later than the moment the component is added.
Hooks* Make(const std::string& label, GameObject* parent = nullptr, int order = 0) {
  GameObject* go = GameObject::Create(label);
  if (parent) go->transform()->SetParent(parent->transform());
  auto* h = go->AddComponent<Hooks>();
  h->label = label;
  h->order = order;
  return h;
}
GameObject* Obj(Hooks* h) { return h->gameObject(); }

// One scenario and the journal it must leave. The expected list starts at the case's last clear
// and runs on through the engine's destruction, so it ends with the hooks of whatever was still
// alive.
struct Case {
  const char* name;
  // Builds in the engine it is given, clears the journal where the case starts and acts; the
  // engine is destroyed after it.
  std::function<void(std::unique_ptr<Engine>&)> run;
  std::vector<std::string> journal;
};
// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Removal : public ::testing::TestWithParam<Case> {};

TEST_P(Removal, HooksRunInTheirOrder) {
  Journal().clear();
  auto e = std::make_unique<Engine>();
  GetParam().run(e);
  // A case may already have destroyed the engine, and its error count went with it; that reads as
  // 0.
  EXPECT_EQ(e ? e->unhandledErrors : 0, 0);
  // Done before the comparison so that the unload's hooks are in the journal. It does nothing if
  // the case already reset the engine.
  e.reset();
  EXPECT_EQ(Journal(), GetParam().journal);
}

const Case kCases[] = {
    {"ATreeIsDisabledThenDestroyedParentsFirst",
     [](auto& e) {
       Hooks* p = Make("p");
       Hooks* c1 = Make("c1", Obj(p));
       Make("g", Obj(c1));
       Make("c2", Obj(p));
       Make("other");
       e->Frame(1.f / 60);
       Journal().clear();
       // The tree is walked twice, parent before children and depth first: OnDisable for p, c1, g
       // and c2, then OnDestroy in the same order. No object is destroyed while a part of its tree
       // is still enabled.
       Object::DestroyImmediate(Obj(p));
       // Markers like this one separate what happened during the call or frame above from what the
       // next one adds.
       Journal().push_back("--");
       e->Frame(1.f / 60);
     },
     {"p.OnDisable", "c1.OnDisable", "g.OnDisable", "c2.OnDisable", "p.OnDestroy", "c1.OnDestroy", "g.OnDestroy", "c2.OnDestroy", "--",
      "other.Update", "other.OnDisable", "other.OnDestroy"}},
    {"TreesDestroyedInOneFrameGoInTheOrderAsked",
     [](auto& e) {
       Hooks* a = Make("a");
       Make("a1", Obj(a));
       Hooks* b = Make("b");
       Hooks* c = Make("c");
       e->Frame(1.f / 60);
       Journal().clear();
       // Asked for as c, a, b, against the creation order, to show that the requests decide. Each
       // tree finishes both its passes before the next one begins.
       Object::Destroy(Obj(c));
       Object::Destroy(Obj(a));
       Object::Destroy(Obj(b));
       e->Frame(1.f / 60);  // each still updates in this frame; they go at its end
       Journal().push_back("--");
       e->Frame(1.f / 60);
     },
     {"a.Update", "a1.Update", "b.Update", "c.Update", "c.OnDisable", "c.OnDestroy", "a.OnDisable", "a1.OnDisable", "a.OnDestroy",
      "a1.OnDestroy", "b.OnDisable", "b.OnDestroy", "--"}},
    {"ASceneUnloadGoesRootByRootPersistentLast",
     [](auto& e) {
       // Made first, yet its hooks come last: the persistent scene goes after the active one.
       Hooks* keep = Make("keep");
       Object::DontDestroyOnLoad(Obj(keep));
       Hooks* a = Make("a");
       Make("a1", Obj(a));
       Make("b");
       e->Frame(1.f / 60);
       Journal().clear();
       // Destroying the engine is the act under test here, so the case does it itself instead of
       // leaving it to the test body.
       e.reset();
     },
     {"a.OnDisable", "a1.OnDisable", "a.OnDestroy", "a1.OnDestroy", "b.OnDisable", "b.OnDestroy", "keep.OnDisable", "keep.OnDestroy"}},
    {"AnOnDestroyThatDestroysALaterRootDuringAnUnload",
     [](auto& e) {
       Hooks* a = Make("a");
       Hooks* b = Make("b");
       Make("c");
       Ref<GameObject> rb(Obj(b));
       // b is removed from inside a's OnDestroy, while the unload is going through the roots. b's
       // hooks must appear once, and c must still get its turn. The Ref is captured by value, so
       // it outlives this lambda's caller.
       a->onDestroy = [rb] {
         if (rb) Object::DestroyImmediate(rb.get());
       };
       e->Frame(1.f / 60);
       Journal().clear();
       e.reset();
     },
     {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy"}},
    {"DestroyedAtOnceByAnEarlierUpdateItGetsNoUpdate",
     [](auto& e) {
       Hooks* a = Make("a");
       Hooks* b = Make("b");
       Make("c");
       Ref<GameObject> rb(Obj(b));
       a->onUpdate = [rb] {
         if (rb) Object::DestroyImmediate(rb.get());
       };
       // Cleared before the first frame, so the Start lines show too: all three come before the
       // first Update. b has started by the time a removes it, but gets no Update.
       Journal().clear();
       e->Frame(1.f / 60);  // b goes in a's first Update
       Journal().push_back("--");
       e->Frame(1.f / 60);
       Journal().push_back("end");
     },
     {"a.Start", "b.Start", "c.Start", "a.Update", "b.OnDisable", "b.OnDestroy", "c.Update", "--", "a.Update", "c.Update", "end",
      "a.OnDisable", "a.OnDestroy", "c.OnDisable", "c.OnDestroy"}},
    {"DestroyedAtOnceByALaterUpdateTheFrameGoesOn",
     [](auto& e) {
       Hooks* a = Make("a");
       Make("b");
       Hooks* c = Make("c");
       e->Frame(1.f / 60);
       Journal().clear();
       Ref<GameObject> ra(Obj(a));
       // The mirror of the case above: a has already updated when c removes it. Taking out an
       // entry the walk has passed must not make the next frame skip or repeat b or c.
       c->onUpdate = [ra] {
         if (ra) Object::DestroyImmediate(ra.get());
       };
       e->Frame(1.f / 60);
       Journal().push_back("--");
       e->Frame(1.f / 60);
       c->onUpdate = nullptr;
       Journal().push_back("end");
     },
     {"a.Update", "b.Update", "c.Update", "a.OnDisable", "a.OnDestroy", "--", "b.Update", "c.Update", "end", "b.OnDisable", "b.OnDestroy",
      "c.OnDisable", "c.OnDestroy"}},
    {"MadeAndDestroyedInTheSameFrameItNeverStarts",
     [](auto& e) {
       Hooks* a = Make("a");
       e->Frame(1.f / 60);
       Journal().clear();
       // Makes three objects during an update. n goes at once, m at the end of the frame, and
       // neither gets a Start. kept survives and starts in the next frame, before a updates there.
       // Each Awake is written as "r" because the label comes later.
       a->onUpdate = [a] {
         Hooks* n = Make("n");
         Object::DestroyImmediate(Obj(n));
         Hooks* m = Make("m");
         Object::Destroy(Obj(m));
         Make("kept");
         a->onUpdate = nullptr;
       };
       e->Frame(1.f / 60);
       Journal().push_back("--");
       e->Frame(1.f / 60);
       Journal().push_back("end");
     },
     {"a.Update", "r.Awake" /* n, labelled after its Awake */, "n.OnDisable", "n.OnDestroy", "r.Awake", "r.Awake", "m.OnDisable", "m.OnDestroy",
      "--", "kept.Start", "a.Update", "kept.Update", "end", "a.OnDisable", "a.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}},
    {"ComponentsLeftKeepTheirUpdateOrder",
     [](auto& e) {
       std::vector<Hooks*> hs;
       // Even numbers get order 1 and odd ones -1, so h1, h3 and h5 update before h0, h2 and h4.
       // New components must fit into these groups: late goes after h5 and last after h2.
       for (int i = 0; i < 6; ++i) hs.push_back(Make("h" + std::to_string(i), nullptr, i % 2 ? -1 : 1));
       e->Frame(1.f / 60);
       Object::Destroy(Obj(hs[1]));
       // h4 stays in the scene's list without a component, so it has a name between the markers
       // but writes no hooks at the end.
       Object::DestroyImmediate(hs[4]);  // the component alone; its object stays
       e->Frame(1.f / 60);
       Make("late", nullptr, -1);
       Make("last", nullptr, 1);
       // late and last start in this frame; clearing afterwards leaves the next one with updates
       // only.
       e->Frame(1.f / 60);
       Journal().clear();
       e->Frame(1.f / 60);  // by execution order, then by creation
       Journal().push_back("--");
       // The objects are listed in creation order whatever their execution order, and the unload
       // at the end follows this list too.
       for (auto& go : e->activeScene().objects()) Journal().push_back(go->name);
       Journal().push_back("--");
     },
     {"h3.Update", "h5.Update", "late.Update", "h0.Update", "h2.Update", "last.Update", "--", "h0", "h2", "h3", "h4", "h5", "late", "last",
      "--", "h0.OnDisable", "h0.OnDestroy", "h2.OnDisable", "h2.OnDestroy", "h3.OnDisable", "h3.OnDestroy", "h5.OnDisable", "h5.OnDestroy",
      "late.OnDisable", "late.OnDestroy", "last.OnDisable", "last.OnDestroy"}},
};

// The names become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Engine, Removal, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// What is left of a scene after removals is listed in creation order, and a new object goes last.
TEST(RemovalLists, TheSceneListsWhatIsLeftInCreationOrder) {
  Engine e;
  std::vector<GameObject*> roots;
  for (int i = 0; i < 6; ++i) {
    roots.push_back(GameObject::Create("r" + std::to_string(i)));
    // Each child is made right after its root, so the full list alternates r0, c0, r1, c1 and so
    // on before anything is removed.
    GameObject::Create("c" + std::to_string(i))->transform()->SetParent(roots.back()->transform());
  }
  // Three ways to leave gaps: r1 goes at once with c1, r4 goes at the end of the frame with c4,
  // and c0 goes alone while its root stays.
  Object::DestroyImmediate(roots[1]);
  Object::Destroy(roots[4]);
  Object::Destroy(roots[0]->transform()->GetChild(0)->gameObject());
  e.Frame(1.f / 60);
  GameObject::Create("new");
  std::vector<std::string> all, top;
  for (auto& go : e.activeScene().objects()) all.push_back(go->name);
  for (GameObject* r : e.activeScene().rootObjects()) top.push_back(r->name);
  EXPECT_EQ(all, (std::vector<std::string>{"r0", "r2", "c2", "r3", "c3", "r5", "c5", "new"}));
  EXPECT_EQ(top, (std::vector<std::string>{"r0", "r2", "r3", "r5", "new"}));
  // Ties the lookup by name to the list: after r0, r2, c2 and r3, c3 is at index 4.
  EXPECT_EQ(GameObject::Find("c3"), e.activeScene().objects()[4].get());
  EXPECT_EQ(GameObject::Find("c1"), nullptr);
  // Moved to the persistent scene and back to a parent: each list still has it once.
  Object::DontDestroyOnLoad(roots[3]);
  // r2 keeps its place in the full list, before r5, because that goes by creation and not by
  // parent. It only drops out of the roots.
  roots[2]->transform()->SetParent(roots[5]->transform());
  Object::DestroyImmediate(roots[0]);
  all.clear();
  for (auto& go : e.activeScene().objects()) all.push_back(go->name);
  top.clear();
  for (GameObject* r : e.activeScene().rootObjects()) top.push_back(r->name);
  EXPECT_EQ(all, (std::vector<std::string>{"r2", "c2", "r5", "c5", "new"}));
  EXPECT_EQ(top, (std::vector<std::string>{"r5", "new"}));
  // r3 took its child c3 along, which makes two objects but one root.
  ASSERT_EQ(e.persistentScene().objects().size(), 2u);
  EXPECT_EQ(e.persistentScene().rootObjects(), std::vector<GameObject*>{roots[3]});
}

}  // namespace
