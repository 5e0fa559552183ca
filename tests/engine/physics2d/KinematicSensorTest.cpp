// Triggers against a still stroke on a kinematic body. The world tests only what is new or moved
// between steps, so each way an overlap can begin or end without the stroke growing is played
// here: the trigger or the stroke moved, a kinematic trigger crossing, a layer or switch changed,
// the stroke taken down.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

using namespace engine;

namespace {

struct Counter : Component {
  int enters = 0, exits = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++enters; }
  void OnTriggerExit2D(Collider2D*) override { ++exits; }
};

struct Scene {
  GameObject* line = nullptr;
  GameObject* trigger = nullptr;
  Counter* seen = nullptr;
};

// A stroke along y = 0 from x = 0 to 4 on a kinematic body.
GameObject* Line() {
  auto* line = GameObject::Create("Line");
  line->layer = 8;
  line->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  line->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  return line;
}

// The stroke and a trigger box at `at`, on a kinematic
// body of its own when `kinematicTrigger`, made before the stroke when `triggerFirst` (which of
// two kinematic bodies tests the pair depends on where Box2D put them).
Scene Build(Vector2 at, bool kinematicTrigger, bool triggerFirst) {
  Scene s;
  auto makeTrigger = [&] {
    s.trigger = GameObject::Create("cp");
    s.trigger->transform()->localPosition = Vector3(at);
    if (kinematicTrigger) s.trigger->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* box = s.trigger->AddComponent<BoxCollider2D>();
    box->size = {0.4f, 0.4f};
    box->isTrigger = true;
    s.seen = s.trigger->AddComponent<Counter>();
  };
  if (triggerFirst) makeTrigger();
  s.line = Line();
  if (!triggerFirst) makeTrigger();
  return s;
}

TEST(KinematicSensors, OverlapsWithAStillStrokeBeginAndEndWhateverChanges) {
  using Action = std::function<void(Scene&)>;
  auto moveTrigger = [](Vector2 to) { return [to](Scene& s) { s.trigger->transform()->SetPosition(Vector3(to)); }; };
  auto moveLine = [](Vector2 to) { return [to](Scene& s) { s.line->transform()->SetPosition(Vector3(to)); }; };
  auto nothing = [](Scene&) {};
  struct Case {
    const char* what;
    Vector2 start;
    bool kinematicTrigger;
    Action first, second;
    int enters, exits;
  };
  const Case cases[] = {
      {"nothing changes: entered once, never left", {2, 0}, false, nothing, nothing, 1, 0},
      {"a static trigger moved onto the stroke", {2, 3}, false, moveTrigger({2, 0}), nothing, 1, 0},
      {"a static trigger moved off the stroke", {2, 0}, false, moveTrigger({2, 3}), nothing, 1, 1},
      {"the stroke moved off the trigger and back", {2, 0}, false, moveLine({0, 3}), moveLine({0, 0}), 2, 1},
      {"a kinematic trigger moved onto the stroke", {2, 3}, true, moveTrigger({2, 0}), nothing, 1, 0},
      {"a kinematic trigger moved across the stroke and off it", {2, 3}, true, moveTrigger({2, 0}), moveTrigger({2, -3}), 1, 1},
      {"the stroke moved off a kinematic trigger", {2, 0}, true, moveLine({0, 3}), nothing, 1, 1},
      {"a layer set to ignore the stroke's", {2, 0}, false,
       [](Scene&) { Physics2DWorld::Find()->IgnoreLayerCollision(0, 8, true); },
       [](Scene&) { Physics2DWorld::Find()->IgnoreLayerCollision(0, 8, false); }, 2, 1},
      // Switched off, the trigger hears no exit of its own; switched on, it is entered again.
      {"the trigger switched off and on", {2, 0}, false, [](Scene& s) { s.trigger->SetActive(false); },
       [](Scene& s) { s.trigger->SetActive(true); }, 2, 0},
      {"the stroke's body switched off: a static stroke feels no static trigger", {2, 0}, false,
       [](Scene& s) { s.line->GetComponent<Rigidbody2D>()->SetEnabled(false); }, nothing, 1, 1},
      // A collider that is gone reports no exit; a new stroke over the trigger is a new enter.
      {"the stroke taken down and drawn again", {2, 0}, false, [](Scene& s) { Object::Destroy(s.line); },
       [](Scene& s) { s.line = Line(); }, 2, 0},
      {"the stroke taken down, another drawn elsewhere", {2, 0}, false, [](Scene& s) { Object::Destroy(s.line); },
       [](Scene& s) { (s.line = Line())->transform()->SetPosition({0, 3, 0}); }, 1, 0},
  };
  for (const Case& k : cases)
    for (bool triggerFirst : {false, true}) {
      SCOPED_TRACE(std::string(k.what) + (triggerFirst ? ", trigger made first" : ", stroke made first"));
      EngineConfig cfg;
      Engine e(cfg);
      Scene s = Build(k.start, k.kinematicTrigger, triggerFirst);
      e.RunFrames(4);
      k.first(s);
      e.RunFrames(4);
      k.second(s);
      e.RunFrames(8);  // several still steps: nothing found earlier comes back
      EXPECT_EQ(s.seen->enters, k.enters);
      EXPECT_EQ(s.seen->exits, k.exits);
    }
}

// A stroke that grows while a trigger crosses it: the new segments and the moved trigger are
// both tested in the same steps.
TEST(KinematicSensors, AGrowingStrokeMeetsAMovingTrigger) {
  EngineConfig cfg;
  Engine e(cfg);
  Scene s = Build({6, 3}, true, false);
  auto* edge = s.line->GetComponent<EdgeCollider2D>();
  e.RunFrames(2);
  // The trigger comes down at x = 6 while the stroke grows towards it from x = 4.
  for (int i = 1; i <= 10; ++i) {
    edge->points.push_back({4 + 0.25f * i, 0});
    s.trigger->transform()->SetPosition({6, 3 - 0.3f * i, 0});
    e.RunFrames(1);
  }
  EXPECT_EQ(s.seen->enters, 1) << "the trigger, now on the stroke's newest segment, is entered";
  EXPECT_EQ(s.seen->exits, 0);
  for (int i = 1; i <= 10; ++i) {
    s.trigger->transform()->SetPosition({6, -0.3f * i, 0});
    e.RunFrames(1);
  }
  EXPECT_EQ(s.seen->exits, 1) << "and left once it has gone below";
  EXPECT_EQ(s.seen->enters, 1);
}

}  // namespace
