// Which element a press and a release reached: the event data names the pressed, released and
// clicked objects, and the event system remembers the last clicked one, so one handler bound to
// many buttons (a digit pad) can tell them apart.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// Records what the event data said at each handler call.
struct Seen : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  std::vector<std::string> log;
  static std::string Name(const Ref<GameObject>& g) { return g ? g->name : "-"; }
  void OnPointerDown(PointerEventData& e) override { log.push_back("down press=" + Name(e.pointerPress) + " raw=" + Name(e.rawPointerPress)); }
  void OnPointerUp(PointerEventData& e) override {
    log.push_back("up press=" + Name(e.pointerPress) + " release=" + Name(e.pointerRelease));
  }
  void OnPointerClick(PointerEventData& e) override {
    log.push_back("click press=" + Name(e.pointerPress) + " click=" + Name(e.pointerClick) + " last=" +
                  Name(EventSystem::current()->lastClickedGameObject()));
  }
};

// Two buttons side by side; A has a label child that covers its middle.
struct Pads {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeElement(canvas, "A", {-200, 0}, {300, 200});
  GameObject* label = MakeElement(a, "Label", {0, 0}, {100, 60});
  GameObject* b = MakeElement(canvas, "B", {200, 0}, {300, 200});
  Pads() {
    for (GameObject* g : {a, b}) {
      AddImage(g);
      g->AddComponent<Button>();
    }
    AddImage(label);
  }
};
constexpr Vector2 kA{540 - 200 + 100, 960};  // on A, beside its label
constexpr Vector2 kLabel{540 - 200, 960};
constexpr Vector2 kB{540 + 200, 960};
constexpr Vector2 kNowhere{540, 1700};

TEST(PointerTargets, EventDataNamesThePressedReleasedAndClickedObjects) {
  struct Case {
    const char* name;
    Vector2 press, release;
    std::vector<std::string> onA;  // what A's recorder saw
    const char* lastClicked;       // "-" for none
    const char* lastPress;
  };
  const Case cases[] = {
      {"press and release on A", kA, kA, {"down press=A raw=A", "up press=A release=A", "click press=A click=A last=A"}, "A", "A"},
      {"on A's label: the button handles it", kLabel, kLabel,
       {"down press=A raw=Label", "up press=A release=Label", "click press=A click=A last=A"}, "A", "A"},
      {"pressed on A, released on B: no click", kA, kB, {"down press=A raw=A", "up press=A release=B"}, "-", "A"},
      {"pressed on A, released on nothing", kA, kNowhere, {"down press=A raw=A", "up press=A release=-"}, "-", "A"},
      {"pressed on B", kB, kB, {}, "B", "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Pads pads;
    auto* seen = pads.a->AddComponent<Seen>();
    e.RunFrames(1);
    Down(e, c.press);
    Move(e, c.release);
    Up(e, c.release);
    EXPECT_EQ(seen->log, c.onA);
    EXPECT_EQ(Seen::Name(EventSystem::current()->lastClickedGameObject()), c.lastClicked);
    const PointerEventData& p = e.Service<UiService>().pointer();
    EXPECT_EQ(Seen::Name(p.lastPress), c.lastPress);
    EXPECT_FALSE(p.pointerPress) << "nothing is pressed once released";
  }
}

// The digit pad: one handler on every button reads the clicked button's name, also after a
// delay, and also when a button is pressed from code.
TEST(PointerTargets, OneHandlerOnManyButtonsReadsTheClickedButtonsName) {
  Engine e;
  GameObject* canvas = MakeCanvas();
  std::string typed;
  std::vector<GameObject*> keys;
  for (int d = 0; d < 3; ++d) {
    GameObject* k = MakeElement(canvas, std::to_string(d), {-300.f + 300 * d, 0}, {200, 200});
    AddImage(k);
    k->AddComponent<Button>()->onClick.AddListener([&typed] {
      if (GameObject* g = EventSystem::current()->lastClickedGameObject()) typed += g->name;
    });
    keys.push_back(k);
  }
  e.RunFrames(1);
  for (int d : {2, 0, 1, 1}) Tap(e, {540.f - 300 + 300 * d, 960});
  EXPECT_EQ(typed, "2011");
  e.RunFrames(6);  // a handler that waits a little still reads the last click
  EXPECT_EQ(EventSystem::current()->lastClickedGameObject(), keys[1]);
  keys[0]->GetComponent<Button>()->Press();
  EXPECT_EQ(typed, "20110");
  // A button that ignores clicks does not become the clicked one.
  keys[2]->GetComponent<Button>()->interactable = false;
  Tap(e, {540 + 300, 960});
  EXPECT_EQ(typed, "20110");
  EXPECT_EQ(EventSystem::current()->lastClickedGameObject(), keys[0]);
  // The last clicked button, destroyed, reads as none.
  Object::DestroyImmediate(keys[0]);
  EXPECT_EQ(EventSystem::current()->lastClickedGameObject(), nullptr);
}

}  // namespace
