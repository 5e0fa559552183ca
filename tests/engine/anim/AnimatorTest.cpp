// The Animator seen through what it does to objects: states, transitions, clips and events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/content/Codecs.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;
using json = nlohmann::json;

namespace {

// Something with a colour and a name field, as renderers and texts have.
struct Tinted : Component {
  Color color = Color::white();
  std::string label;
  int pressed = 0;
  // Holds the argument of each call in order, so a test can check both how often an event fired
  // and what it passed.
  std::vector<int> args;
  void Pressed(int arg) {
    ++pressed;
    args.push_back(arg);
  }
  // These strings are the names that curve properties and event functions in the JSON are matched
  // against. Renaming one here without changing the clip text breaks the match.
  static void Reflect(Reflector<Tinted>& r) {
    r.Field("color", &Tinted::color);
    r.Field("label", &Tinted::label);
    r.Method("Pressed", &Tinted::Pressed);
  }
};
// The registered name is also the prefix of a qualified curve property:
// "AnimatorTest.Tinted.label" in kButton is this name, a dot and the field.
GB_REGISTER(Tinted, "AnimatorTest.Tinted");

// Two things here are easy to upset. Speed defaults to 0.5, which already meets "Less than 1", so
// raising Level above 2 is enough to leave Idle for Top unless Speed is raised as well. And the
// Press clip does not loop: its exit time of 1 means one whole clip length, 0.5 s, before it
// returns to Idle.
const char* kButton = R"({
  "parameters": [{"name": "Press", "type": "Trigger"}, {"name": "Lit", "type": "Bool"},
                 {"name": "Level", "type": "Int"}, {"name": "Speed", "type": "Float", "default": 0.5}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": {"loop": true, "length": 1,
        "curves": [{"property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]}]}},
      {"name": "Press", "clip": {"length": 0.5,
        "curves": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [0.25, [2, 2, 2]], [0.5, [1, 1, 1]]]},
                   {"property": "color", "keys": [[0, "#FF0000"], [0.5, "#0000FF"]]},
                   {"property": "AnimatorTest.Tinted.label", "keys": [[0, "down"], [0.4, "up"]]}],
        "events": [{"time": 0.1, "function": "Pressed", "arg": 7}]}},
      {"name": "Lit", "clip": {"length": 1, "loop": true,
        "curves": [{"path": "Bulb", "property": "active", "keys": [[0, true]]}]}},
      {"name": "Top"}
    ],
    "transitions": [
      {"from": "Any", "to": "Press", "conditions": [{"parameter": "Press", "mode": "If"}]},
      {"from": "Press", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Lit", "conditions": [{"parameter": "Lit", "mode": "If"}]},
      {"from": "Lit", "to": "Idle", "conditions": [{"parameter": "Lit", "mode": "IfNot"}]},
      {"from": "Idle", "to": "Top", "conditions": [{"parameter": "Level", "mode": "Greater", "threshold": 2},
                                                   {"parameter": "Speed", "mode": "Less", "threshold": 1}]}
    ]}]})";

// Builds a controller from text whose clips are written inline; the resolver refuses every clip
// path, so a path in the text fails the parse. The check is an EXPECT, so after a failure the test
// still goes on with the controller as it stands, and the parse error is printed.
std::shared_ptr<const AnimatorController> Parse(const char* text) {
  auto c = std::make_shared<AnimatorController>();
  std::string err;
  EXPECT_TRUE(c->Parse(json::parse(text), err, [](const std::string& p, std::string& e) {
    e = "no clip " + p;
    return std::shared_ptr<const AnimationClip>();
  })) << err;
  return c;
}

// Plain pointers to the objects of one test; nothing here owns or deletes them.
struct Rig {
  GameObject* go;
  Animator* anim;
  Tinted* tint;
  GameObject* bulb;
};

// Builds the object that kButton is written for. The tests make their Engine first, then call
// this. The child must be called "Bulb", because the Lit clip finds it by that path.
Rig MakeRig() {
  Rig r;
  r.go = GameObject::Create("Button");
  r.tint = r.go->AddComponent<Tinted>();
  r.bulb = GameObject::Create("Bulb");
  r.bulb->transform()->SetParent(r.go->transform(), false);
  // Starts switched off, so that finding it active later proves the Lit clip wrote to it.
  r.bulb->SetActive(false);
  r.anim = r.go->AddComponent<Animator>();
  r.anim->SetController(Parse(kButton));
  return r;
}

}  // namespace

TEST(Animator, TriggerPlaysItsStateOnce) {
  EngineConfig cfg;
  Engine e(cfg);
  Rig r = MakeRig();
  e.RunFrames(15);  // a quarter second of idling (each frame counts): the idle bob is half way up
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_NEAR(r.go->transform()->localPosition.y, 0.5f, 0.02f);
  r.anim->SetTrigger("Press");
  // One frame is enough to take the transition and write the first label key; the state also
  // answers to its name with the layer in front.
  e.RunFrames(1);
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo().IsName("Base Layer.Press"));
  EXPECT_EQ(r.tint->label, "down");
  e.RunFrames(15);  // 0.25 s into the press
  // The scale climbs from 1 to 2 in 0.25 s, or about 0.067 a frame. That is more than the
  // tolerance, so the state's clock may not be even one frame out.
  EXPECT_NEAR(r.go->transform()->localScale.x, 2, 0.05f);
  EXPECT_EQ(r.tint->pressed, 1);
  EXPECT_EQ(r.tint->args, std::vector<int>{7});
  // Half way from red to blue the blue part is about 0.5; the bound leaves room for a little less.
  EXPECT_GT(r.tint->color.b, 0.4f);
  // Long enough for the press to end and for several more to follow if the trigger stayed set,
  // since the transition from Any would then be taken again.
  e.RunSeconds(3);
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo().IsName("Idle")) << "back to idle after the press";
  EXPECT_EQ(r.tint->pressed, 1) << "the trigger was used up: the press played once";
  // Idle has no label curve, so the last value written by the press stays.
  EXPECT_EQ(r.tint->label, "up");
}

TEST(Animator, ParametersDriveTransitionsAndAMissingOneWarnsOnce) {
  EngineConfig cfg;
  Engine e(cfg);
  LogCapture log;
  Rig r = MakeRig();
  r.anim->SetBool("Lit", true);
  e.RunFrames(2);
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo().IsName("Lit"));
  EXPECT_TRUE(r.bulb->activeSelf()) << "the lit state's clip switches the child on";
  EXPECT_TRUE(r.anim->GetBool("Lit"));
  r.anim->SetBool("Lit", false);
  e.RunFrames(2);
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // Both conditions must hold.
  r.anim->SetInteger("Level", 3);
  // Level 3 passes "Greater than 2", so Speed has to be moved off its default before the next
  // frame, or the transition to Top would be taken at once.
  r.anim->SetFloat("Speed", 2);
  e.RunFrames(2);
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(r.anim->GetInteger("Level"), 3);
  EXPECT_FLOAT_EQ(r.anim->GetFloat("Speed"), 2);
  r.anim->SetFloat("Speed", 0.5f);
  e.RunFrames(2);
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo().IsName("Top"));

  // Three writes and the read below all name a parameter the controller does not declare. Together
  // they may log one message, and the read falls back to false.
  for (int i = 0; i < 3; ++i) r.anim->SetBool("PlayAnimation", true);
  EXPECT_FALSE(r.anim->GetBool("PlayAnimation"));
  EXPECT_EQ(log.Count("parameter \"PlayAnimation\" does not exist"), 1) << log.Text();
}

TEST(Animator, PlaySpeedAndEnabled) {
  EngineConfig cfg;
  Engine e(cfg);
  Rig r = MakeRig();
  // The third argument is a share of the clip, not seconds: 0.5 of a 0.5 s clip is 0.25 s, the key
  // where the scale is 2. No frame runs before the check, so Play itself must write the pose.
  r.anim->Play("Press", 0, 0.5f);
  EXPECT_NEAR(r.go->transform()->localScale.x, 2, 1e-3f) << "sampled at once, half way in (the peak)";
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("Press"));
  r.anim->Play("Idle");
  r.anim->speed = 2;
  e.RunFrames(9);  // 9/60 s at double speed
  EXPECT_NEAR(r.anim->GetCurrentAnimatorStateInfo().normalizedTime, 18.f / 60, 1e-3f);
  r.anim->SetEnabled(false);
  // Compared exactly further down: a disabled animator must not write at all, not merely move
  // little.
  float y = r.go->transform()->localPosition.y;
  e.RunSeconds(0.5);
  EXPECT_EQ(r.go->transform()->localPosition.y, y) << "a disabled animator stands still";
  r.anim->SetEnabled(true);
  e.RunFrames(5);
  // Asks only that the bob moves again, not from which point it goes on.
  EXPECT_NE(r.go->transform()->localPosition.y, y);
  LogCapture log;
  r.anim->Play("Nowhere");
  EXPECT_TRUE(log.Contains("no state \"Nowhere\""));
}

TEST(Animator, EventThatDestroysItsObjectEndsTheAnimator) {
  EngineConfig cfg;
  Engine e(cfg);
  struct Suicide : Component {
    int n = 0;
    // The count goes up first because the next call may end this component; nothing may touch its
    // fields after that.
    void Boom() {
      ++n;
      Object::DestroyImmediate(gameObject());
    }
    static void Reflect(Reflector<Suicide>& r) { r.Method("Boom", &Suicide::Boom); }
  };
  // The type is local to this test, so it is registered here instead of by the macro. The static
  // makes that happen once even if the test is run again in the same process.
  static bool registered = [] {
    AutoRegister<Suicide> reg("AnimatorTest.Suicide");
    return true;
  }();
  (void)registered;
  auto* go = GameObject::Create("Bomb");
  auto* s = go->AddComponent<Suicide>();
  (void)s;
  auto* a = go->AddComponent<Animator>();
  // The first event destroys the object in the middle of the animator's own update. The second,
  // 0.05 s later, and the repeats of the loop must then never be delivered.
  a->SetController(Parse(R"({"layers": [{"states": [{"name": "Tick", "clip": {"length": 0.2, "loop": true,
      "curves": [{"property": "localScale", "keys": [[0, 1], [0.2, 2]]}],
      "events": [{"time": 0.1, "function": "Boom"}, {"time": 0.15, "function": "Boom"}]}}]}]})"));
  // Turns false once the object is gone, where the raw pointer could not be asked.
  Ref<GameObject> ref = go;
  e.RunSeconds(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(e.unhandledErrors, 0);
}

TEST(Animator, ControllersAndClipsAreContentFiles) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("gb-anim-" + std::to_string(::getpid()));
  fs::create_directories(dir / "anim");
  // Each stream is a temporary that closes at the end of its statement, so the file is complete
  // before the engine reads it. The condition gives no mode and is still expected to work for a
  // trigger.
  std::ofstream(dir / "anim" / "Door.json") << R"({"parameters": [{"name": "Open", "type": "Trigger"}],
    "layers": [{"states": [{"name": "Shut"}, {"name": "Opening", "clip": "anim/DoorOpen"}],
                "transitions": [{"from": "Shut", "to": "Opening", "conditions": [{"parameter": "Open"}]}]}]})";
  std::ofstream(dir / "anim" / "DoorOpen.json") << R"({"length": 1, "curves": [{"path": "Leaf", "property": "localRotation",
    "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]})";
  // Well-formed JSON whose transition leads to a state that does not exist, so it fails on its
  // meaning and not on its syntax.
  std::ofstream(dir / "anim" / "Broken.json") << R"({"layers": [{"states": [{"name": "A"}],
    "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})";
  {
    EngineConfig cfg;
    cfg.contentDir = dir.string();
    Engine e(cfg);
    LogCapture log;
    auto* door = GameObject::Create("Door");
    auto* leaf = GameObject::Create("Leaf");
    leaf->transform()->SetParent(door->transform(), false);
    auto* a = door->AddComponent<Animator>();
    a->controller = "anim/Door";
    e.RunFrames(3);
    a->SetTrigger("Open");
    // Longer than the 1 s clip, which does not loop: the leaf must stay at its last key, 90
    // degrees.
    e.RunSeconds(1.5);
    EXPECT_NEAR(Quaternion::Angle(leaf->transform()->localRotation, Quaternion::Euler(0, 90, 0)), 0, 0.1f);

    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    other->controller = "anim/Broken";
    // Set before any frame has run and on a controller that will be refused; it must not end in an
    // unhandled error.
    other->SetTrigger("Open");
    e.RunFrames(2);
    EXPECT_GE(e.contentErrors, 1);
    EXPECT_TRUE(log.Contains("anim/Broken")) << log.Text();
    EXPECT_TRUE(log.Contains("no state \"B\"")) << log.Text();
    EXPECT_EQ(e.unhandledErrors, 0);
  }
  // Runs after the engine's scope has closed. The checks above are EXPECTs, which do not return on
  // failure, so the directory is removed even then.
  fs::remove_all(dir);
}

TEST(Animator, BadClipsAndControllersAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each text breaks one rule: no layers, an unknown default state, an unknown parameter type, a
  // mode that does not suit a Float, keys running from 1 back to 0.5, and a clip the resolver
  // cannot find.
  for (const Case& k : {Case{R"({"layers": []})", "layers"},
                        Case{R"({"layers": [{"states": [{"name": "A"}], "defaultState": "Z"}]})", "no state \"Z\""},
                        Case{R"({"parameters": [{"name": "P", "type": "Vector"}], "layers": [{"states": [{"name": "A"}]}]})", "Vector"},
                        Case{R"({"parameters": [{"name": "P", "type": "Float"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
                               "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P", "mode": "If"}]}]}]})",
                             "does not fit"},
                        Case{R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "localScale",
                               "keys": [[1, 1], [0.5, 2]]}]}}]}]})", "time order"},
                        Case{R"({"layers": [{"states": [{"name": "A", "clip": "anim/Nope"}]}]})", "no clip"}}) {
    AnimatorController c;
    std::string err;
    EXPECT_FALSE(c.Parse(json::parse(k.text), err, [](const std::string& p, std::string& e) {
      e = "no clip " + p;
      return std::shared_ptr<const AnimationClip>();
    })) << k.text;
    // Looks for a fragment, so the wording may change as long as the message still names what was
    // wrong.
    EXPECT_NE(err.find(k.reason), std::string::npos) << err;
  }
}

#include "engine/render/SpriteRenderer.h"

TEST(Animator, ClipsSwapSpritesByKey) {
  EngineConfig cfg;
  Engine e(cfg);
  auto* go = GameObject::Create("Flag");
  auto* sr = go->AddComponent<SpriteRenderer>();
  auto* a = go->AddComponent<Animator>();
  // Sprites cannot be blended, so each key holds until the next: rect from 0 to 0.2 s, circle from
  // there to the loop at 0.4 s.
  a->SetController(Parse(R"({"layers": [{"states": [{"name": "Wave", "clip": {"length": 0.4, "loop": true, "curves": [
      {"property": "sprite", "keys": [[0, {"shape": "rect", "size": [1, 1], "fill": "#FF0000"}],
                                      [0.2, {"shape": "circle", "size": [1, 1], "fill": "#00FF00"}]]}]}}]}]})"));
  e.RunFrames(2);
  // An ASSERT, since the sprite is dereferenced just below.
  ASSERT_TRUE(sr->sprite);
  auto first = sr->sprite;
  EXPECT_EQ(first.data()->shape, ShapeType::Rect);
  e.RunFrames(3);
  EXPECT_TRUE(sr->sprite == first) << "the same key is not written again";
  e.RunFrames(10);  // 0.25 s: the second key
  EXPECT_EQ(sr->sprite.data()->shape, ShapeType::Circle);
  e.RunFrames(12);  // 0.45 s: looped back to the first key
  EXPECT_EQ(sr->sprite.data()->shape, ShapeType::Rect);
}
