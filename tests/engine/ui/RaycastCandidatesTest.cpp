// The raycast keeps its candidates between frames: every change that decides what a press hits
// must reach the next press. Each case lays out a screen, presses once (so the candidates are
// kept), changes the screen and presses again; the press must reach the element that the same
// press reaches on a screen with the same change on which nothing had been pressed before, and
// that element is named in the case, so a case that changes nothing cannot pass by accident.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using namespace uitest;

namespace {

RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Records the name of each object pressed.
struct PressLog : Component, IPointerDownHandler {
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void OnPointerDown(PointerEventData&) override { Log().push_back(gameObject()->name); }
};

// Canvas (sorting order 0)
//   Nested  a canvas of its own (sorting order 5, not overriding), 300 x 300 at the centre
//   Back    400 x 400 at the centre
//   Clip    600 x 600 at the centre, a RectMask2D
//     Front 200 x 200 at the centre
// Over (a canvas, sorting order -1, so below Canvas)
//   Top     300 x 300 at the centre
// The press lands 60 px right of the centre: inside every element, on Front.
struct Screen {
  GameObject *canvas, *nested, *back, *clip, *front, *over, *top;

  static GameObject* Pressable(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* go = MakeElement(parent, name, {0, 0}, size);
    AddImage(go);
    go->AddComponent<PressLog>();
    return go;
  }

  Screen() {
    canvas = MakeCanvas("Canvas", 0);
    nested = Pressable(canvas, "Nested", {300, 300});
    Canvas* n = nested->AddComponent<Canvas>();
    n->sortingOrder = 5;
    back = Pressable(canvas, "Back", {400, 400});
    clip = MakeElement(canvas, "Clip", {0, 0}, {600, 600});
    clip->AddComponent<RectMask2D>();
    front = Pressable(clip, "Front", {200, 200});
    over = MakeCanvas("Over", -1);
    top = Pressable(over, "Top", {300, 300});
  }
  Canvas* overCanvas() const { return over->GetComponent<Canvas>(); }
};

const Vector2 kPress{540 + 60, 960};

// The name of what a tap at kPress reaches ("" for nothing).
std::string PressedBy(Engine& e) {
  PressLog::Log().clear();
  Tap(e, kPress);
  return PressLog::Log().empty() ? std::string() : PressLog::Log().front();
}

struct Case {
  const char* name;
  std::function<void(Screen&)> change;
  const char* reaches;
  std::function<void(Screen&)> before = nullptr;  // the state the screen starts from
  bool moves = true;  // whether the change takes the press elsewhere
};

TEST(RaycastCandidates, EveryChangeReachesTheNextPress) {
  const Case cases[] = {
      {"an element added on top",
       [](Screen& s) { RT(Screen::Pressable(s.canvas, "New", {50, 50}))->anchoredPosition = {60, 0}; }, "New"},
      {"the element destroyed at the end of the frame", [](Screen& s) { Object::Destroy(s.front); }, "Back"},
      {"the element destroyed at once", [](Screen& s) { Object::DestroyImmediate(s.front); }, "Back"},
      {"its graphic destroyed", [](Screen& s) { Object::DestroyImmediate(s.front->GetComponent<Image>()); }, "Back"},
      {"a disabled graphic destroyed (nothing may still point at it)",
       [](Screen& s) { Object::DestroyImmediate(s.front->GetComponent<Image>()); }, "Back",
       [](Screen& s) { s.front->GetComponent<Image>()->SetEnabled(false); }, false},
      {"its graphic disabled", [](Screen& s) { s.front->GetComponent<Image>()->SetEnabled(false); }, "Back"},
      {"its graphic enabled", [](Screen& s) { s.front->GetComponent<Image>()->SetEnabled(true); }, "Front",
       [](Screen& s) { s.front->GetComponent<Image>()->SetEnabled(false); }},
      {"the element deactivated", [](Screen& s) { s.front->SetActive(false); }, "Back"},
      {"its parent deactivated", [](Screen& s) { s.clip->SetActive(false); }, "Back"},
      {"the element activated", [](Screen& s) { s.front->SetActive(true); }, "Front",
       [](Screen& s) { s.front->SetActive(false); }},
      {"an element reparented above it", [](Screen& s) { s.back->transform()->SetParent(s.front->transform(), true); }, "Back"},
      {"the element reparented below another", [](Screen& s) { s.front->transform()->SetParent(s.nested->transform(), true); },
       "Back"},
      {"siblings reordered", [](Screen& s) { s.clip->transform()->SetAsFirstSibling(); }, "Back"},
      {"the element moved", [](Screen& s) { RT(s.front)->anchoredPosition.x += 300; }, "Back"},
      {"the element moved through its transform", [](Screen& s) { s.front->transform()->localPosition.y += 250; }, "Back"},
      {"the element resized", [](Screen& s) { RT(s.front)->sizeDelta = {100, 100}; }, "Back"},
      {"its parent moved", [](Screen& s) { RT(s.clip)->anchoredPosition.y -= 400; }, "Back"},
      {"the mask shrunk", [](Screen& s) { RT(s.clip)->sizeDelta = {100, 100}; }, "Back"},
      {"the mask disabled", [](Screen& s) { s.clip->GetComponent<RectMask2D>()->SetEnabled(false); }, "Front",
       [](Screen& s) { RT(s.clip)->sizeDelta = {100, 100}; }},
      {"a mask added", [](Screen& s) { s.clip->AddComponent<RectMask2D>(); }, "Back",
       [](Screen& s) {
         Object::DestroyImmediate(s.clip->GetComponent<RectMask2D>());
         RT(s.clip)->sizeDelta = {100, 100};
       }},
      {"raycastTarget off", [](Screen& s) { s.front->GetComponent<Image>()->raycastTarget = false; }, "Back"},
      {"raycastTarget on", [](Screen& s) { s.front->GetComponent<Image>()->raycastTarget = true; }, "Front",
       [](Screen& s) { s.front->GetComponent<Image>()->raycastTarget = false; }},
      {"a canvas group added that does not block", [](Screen& s) { s.clip->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       "Back"},
      {"a canvas group stops blocking", [](Screen& s) { s.clip->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, "Back",
       [](Screen& s) { s.clip->AddComponent<CanvasGroup>(); }},
      {"a canvas group that did not block disabled", [](Screen& s) { s.clip->GetComponent<CanvasGroup>()->SetEnabled(false); },
       "Front", [](Screen& s) { s.clip->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"a canvas group that did not block destroyed",
       [](Screen& s) { Object::DestroyImmediate(s.clip->GetComponent<CanvasGroup>()); }, "Front",
       [](Screen& s) { s.clip->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"a disabled canvas group destroyed (nothing may still point at it)",
       [](Screen& s) { Object::DestroyImmediate(s.clip->GetComponent<CanvasGroup>()); }, "Front",
       [](Screen& s) {
         auto* g = s.clip->AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         g->SetEnabled(false);
       },
       false},
      {"a canvas group no longer interactable (the press still lands)",
       [](Screen& s) { s.clip->GetComponent<CanvasGroup>()->interactable = false; }, "Front",
       [](Screen& s) { s.clip->AddComponent<CanvasGroup>(); }, false},
      {"a canvas's sort order", [](Screen& s) { s.overCanvas()->sortingOrder = 1; }, "Top"},
      {"a canvas disabled", [](Screen& s) { s.overCanvas()->SetEnabled(false); }, "Front",
       [](Screen& s) { s.overCanvas()->sortingOrder = 1; }},
      {"a canvas enabled", [](Screen& s) { s.overCanvas()->SetEnabled(true); }, "Top",
       [](Screen& s) {
         s.overCanvas()->sortingOrder = 1;
         s.overCanvas()->SetEnabled(false);
       }},
      {"a nested canvas that sorts on its own disabled", [](Screen& s) { s.nested->GetComponent<Canvas>()->SetEnabled(false); },
       "Front", [](Screen& s) { s.nested->GetComponent<Canvas>()->overrideSorting = true; }},
      {"a nested canvas sorted on its own", [](Screen& s) { s.nested->GetComponent<Canvas>()->overrideSorting = true; }, "Nested"},
      {"a canvas moved to the persistent scene, above one of the same order",
       [](Screen& s) { Object::DontDestroyOnLoad(s.canvas); }, "Front",
       [](Screen& s) { s.overCanvas()->sortingOrder = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string kept, fresh, start;
    {
      Engine e;
      Screen s;
      if (c.before) c.before(s);
      e.Frame(1.f / 60);
      start = PressedBy(e);
      c.change(s);
      e.Frame(1.f / 60);
      kept = PressedBy(e);
    }
    {
      // Nothing has raycast on this screen before the press.
      Engine e;
      Screen s;
      if (c.before) c.before(s);
      e.Frame(1.f / 60);
      c.change(s);
      e.Frame(1.f / 60);
      fresh = PressedBy(e);
    }
    EXPECT_EQ(fresh, c.reaches) << "the fresh screen";
    EXPECT_EQ(kept, fresh) << "the screen that kept its candidates";
    if (c.moves) EXPECT_NE(start, c.reaches) << "the change moved nothing";
    else EXPECT_EQ(start, c.reaches);
  }
}

}  // namespace
