// The layout recomputes only what changed: every way a rectangle can change must reach the
// elements that depend on it by the next frame. Each case changes a laid-out screen and checks,
// after the frames, that every probe sits where a screen built fresh in the changed state puts it
// (and that the change did move something, so the case is not vacuous). Positions are read from
// the transforms as the frame left them, without asking the layout to sync.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/anim/Tween.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Canvas
//   Panel   600 x 800 at the centre, a vertical group (padding 20, spacing 10, controls heights)
//     Label  a text whose height the group takes
//     Box    an image 200 x 100 with a layout element
//     Last   an image 300 x 50
//   Side    100 x 100 in the top-right corner
//     Inner  stretched with 10 margins
//   Fitted  a horizontal group sized to its children by a content size fitter
//     A, B   images 80 x 40
struct Screen {
  GameObject *canvas, *panel, *label, *box, *last, *side, *inner, *fitted, *a, *b;
  VerticalLayoutGroup* group;
  Text* text;
  LayoutElement* element;

  Screen() {
    canvas = MakeCanvas();
    panel = MakeElement(canvas, "Panel", {0, 0}, {600, 800});
    group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = {20, 20, 20, 20};
    group->spacing = 10;
    group->childControlHeight = true;
    label = MakeElement(panel, "Label", {}, {560, 10});
    text = label->AddComponent<Text>();
    text->text = "短";
    text->fontSize = 40;
    box = MakeElement(panel, "Box", {}, {200, 100});
    AddImage(box);
    element = box->AddComponent<LayoutElement>();
    element->preferredHeight = 120;
    last = MakeElement(panel, "Last", {}, {300, 50});
    AddImage(last);
    side = MakeElement(canvas, "Side", {-50, -50}, {100, 100});
    RT(side)->anchorMin = RT(side)->anchorMax = {1, 1};
    inner = MakeElement(side, "Inner", {}, {});
    RT(inner)->Stretch(10, 10, 10, 10);
    AddImage(inner);
    fitted = MakeElement(canvas, "Fitted", {0, -700}, {10, 10});
    auto* h = fitted->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 5;
    auto* fit = fitted->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    a = MakeElement(fitted, "A", {}, {80, 40});
    AddImage(a);
    b = MakeElement(fitted, "B", {}, {80, 40});
    AddImage(b);
  }

  // Every element's world position and rectangle, as the frame left them (zeros for an element
  // that is not shown: an inactive one keeps whatever it had).
  std::vector<float> Probe() const {
    std::vector<float> out;
    for (GameObject* go : {panel, label, box, last, side, inner, fitted, a, b}) {
      if (!go->activeInHierarchy()) {
        out.insert(out.end(), 6, 0.f);
        continue;
      }
      Vector3 p = go->transform()->position();
      Rect r = RT(go)->rect();
      out.insert(out.end(), {p.x, p.y, r.x, r.y, r.width, r.height});
    }
    return out;
  }
};

bool WriteField(Component* c, const std::string& field, const json& value) {
  const TypeInfo* info = Registry::Get().Of(c);
  const FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f) return false;
  ReadContext ctx;
  std::vector<std::string> errors;
  ctx.errors = &errors;
  return f->read(info->self(c), value, ctx) && errors.empty();
}

void Frames(Engine& e, int n = 2) {
  for (int i = 0; i < n; ++i) e.Frame(1.f / 60);
}

void ExpectSame(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << "element " << i / 6 << " value " << i % 6;
}

struct Case {
  const char* name;
  std::function<void(Engine&, Screen&)> change;  // on the laid-out screen
  // The changed state for the fresh screen (default: the change itself, before any frame).
  std::function<void(Engine&, Screen&)> state;
};

TEST(LayoutInvalidation, EveryChangeReachesItsDependentsByTheNextFrame) {
  const Case cases[] = {
      {"size set as a field by name, as content and animator curves write it",
       [](Engine&, Screen& s) { ASSERT_TRUE(WriteField(RT(s.panel), "sizeDelta", json::array({500, 700}))); }, nullptr},
      {"anchored position set as a field by name",
       [](Engine&, Screen& s) { ASSERT_TRUE(WriteField(RT(s.side), "anchoredPosition", json::array({-70, -90}))); }, nullptr},
      {"pivot written directly", [](Engine&, Screen& s) { RT(s.panel)->pivot = {0, 0}; }, nullptr},
      {"anchors written directly",
       [](Engine&, Screen& s) {
         RT(s.side)->anchorMin = {0, 0};
         RT(s.side)->anchorMax = {0.5f, 0.5f};
       },
       nullptr},
      {"one component of a vector written", [](Engine&, Screen& s) { RT(s.panel)->sizeDelta.y += 40; }, nullptr},
      {"a tween on the anchored position",
       [](Engine&, Screen& s) {
         RectTransform* rt = RT(s.panel);
         DOFloat(rt, [rt] { return rt->anchoredPosition.x; }, [rt](float x) { rt->anchoredPosition.x = x; }, 120, 0.001f);
       },
       [](Engine&, Screen& s) { RT(s.panel)->anchoredPosition.x = 120; }},
      {"the element moved through its transform",
       [](Engine&, Screen& s) { s.side->transform()->localPosition.x -= 30; },
       [](Engine&, Screen& s) { RT(s.side)->anchoredPosition.x -= 30; }},
      {"a new parent",
       [](Engine&, Screen& s) { s.inner->transform()->SetParent(s.panel->transform(), false); }, nullptr},
      {"a child deactivated in a group", [](Engine&, Screen& s) { s.label->SetActive(false); }, nullptr},
      {"a child added to a group",
       [](Engine&, Screen& s) {
         GameObject* extra = MakeElement(s.panel, "Extra", {}, {100, 70});
         AddImage(extra);
         extra->transform()->SetAsFirstSibling();
       },
       nullptr},
      {"a child of a group destroyed",
       [](Engine&, Screen& s) {
         Object::DestroyImmediate(s.box);
         s.box = s.label;  // keeps the probe list whole
       },
       nullptr},
      {"children reordered", [](Engine&, Screen& s) { s.last->transform()->SetAsFirstSibling(); }, nullptr},
      {"a group's spacing", [](Engine&, Screen& s) { s.group->spacing = 40; }, nullptr},
      {"a group's padding", [](Engine&, Screen& s) { s.group->padding.top = 60; }, nullptr},
      {"a group disabled and enabled again with new settings",
       [](Engine& e, Screen& s) {
         s.group->SetEnabled(false);
         e.Frame(1.f / 60);
         s.group->childAlignment = TextAnchor::MiddleCenter;
         s.group->SetEnabled(true);
       },
       [](Engine&, Screen& s) { s.group->childAlignment = TextAnchor::MiddleCenter; }},
      {"a layout element's preferred height", [](Engine&, Screen& s) { s.element->preferredHeight = 300; }, nullptr},
      {"a child leaving the layout", [](Engine&, Screen& s) { s.label->AddComponent<LayoutElement>()->ignoreLayout = true; },
       [](Engine&, Screen& s) {
         // The label stays where the group had put it; the others close up.
         s.label->AddComponent<LayoutElement>()->ignoreLayout = true;
         RectTransform* rt = RT(s.label);
         rt->anchorMin = rt->anchorMax = {0, 1};
         rt->sizeDelta = {560, 0};
         rt->sizeDelta.y = s.text->preferredHeight();
         rt->anchoredPosition = {20 + 280, -(20 + rt->sizeDelta.y / 2)};
       }},
      {"a text that wraps to more lines",
       [](Engine&, Screen& s) { s.text->text = "这是一段很长的文字，它会在面板的宽度处换行，占用好几行的高度，把下面的元素推下去。"; }, nullptr},
      {"a text's font size", [](Engine&, Screen& s) { s.text->fontSize = 90; }, nullptr},
      {"an image sized to its sprite",
       [](Engine&, Screen& s) {
         auto* img = s.a->GetComponent<Image>();
         img->sprite = Sprite::Shape(ShapeType::Rect, {150, 60}, Color::white());
         img->SetNativeSize();
       },
       nullptr},
      {"a child of a fitted group resized", [](Engine&, Screen& s) { RT(s.b)->sizeDelta = {200, 90}; }, nullptr},
      {"the screen size",
       [](Engine& e, Screen&) {
         e.config.screenWidth = 1440;
         e.config.screenHeight = 2960;
       },
       nullptr},
      {"the canvas scaler's reference resolution",
       [](Engine&, Screen& s) { s.canvas->GetComponent<CanvasScaler>()->referenceResolution = {540, 960}; }, nullptr},
      {"the canvas scaler's match on a screen of another shape",
       [](Engine& e, Screen& s) {
         e.config.screenWidth = 1080;
         e.config.screenHeight = 2400;
         s.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> before, after, fresh;
    {
      Engine e;
      Screen s;
      Frames(e);
      before = s.Probe();
      c.change(e, s);
      Frames(e);
      after = s.Probe();
    }
    {
      Engine e;
      Screen s;
      (c.state ? c.state : c.change)(e, s);
      Frames(e);
      fresh = s.Probe();
    }
    EXPECT_NE(after, before) << "the change moved nothing";
    ExpectSame(after, fresh);
  }
}

// A frame in which nothing changed leaves a group's children as the group left them, and a
// script's move of an arranged child is undone by the group in the next frame, as before.
TEST(LayoutInvalidation, AGroupKeepsItsChildrenArranged) {
  Engine e;
  Screen s;
  Frames(e);
  std::vector<float> settled = s.Probe();
  Frames(e, 3);
  ExpectSame(s.Probe(), settled);
  RT(s.last)->anchoredPosition = {400, 400};
  s.a->transform()->localPosition.y += 70;
  Frames(e, 1);
  ExpectSame(s.Probe(), settled);
}

// The rectangle read in the middle of a frame, right after a write, is the new one: the cache
// never hands out a stale rectangle, down a chain of parents.
TEST(LayoutInvalidation, RectIsCurrentRightAfterAWrite) {
  Engine e;
  Screen s;
  Frames(e);
  EXPECT_FLOAT_EQ(RT(s.inner)->rect().width, 80);
  RT(s.side)->sizeDelta = {300, 100};
  EXPECT_FLOAT_EQ(RT(s.inner)->rect().width, 280);
  s.canvas->GetComponent<CanvasScaler>()->referenceResolution = {540, 960};
  s.canvas->GetComponent<CanvasScaler>()->Apply();
  EXPECT_FLOAT_EQ(RT(s.canvas)->rect().width, 540);
  EXPECT_FLOAT_EQ(RT(s.inner)->rect().width, 280);  // fixed size under a corner anchor
  RT(s.side)->anchorMin = {0, 1};
  EXPECT_FLOAT_EQ(RT(s.inner)->rect().width, 540 + 300 - 20);
}

}  // namespace

namespace {

// An overlay canvas under a plain object (the hub manager's canvas) is placed on the screen
// through its parent: when the parent moves, turns or scales, the canvas is placed again, and
// when nothing changed it stays as it was.
TEST(LayoutInvalidation, ACanvasUnderAMovingParentStaysOnTheScreen) {
  Engine e;
  GameObject* holder = GameObject::Create("Holder");
  GameObject* canvas = MakeCanvas();
  canvas->transform()->SetParent(holder->transform(), false);
  GameObject* corner = MakeElement(canvas, "Corner", {}, {100, 100});
  RT(corner)->anchorMin = RT(corner)->anchorMax = {0, 0};
  RT(corner)->pivot = {0, 0};
  auto cornerAt = [&] {
    Vector3 p = corner->transform()->position();
    return Vector2{p.x, p.y};
  };
  Frames(e);
  EXPECT_NEAR(cornerAt().x, 0, 1e-3f);
  EXPECT_NEAR(cornerAt().y, 0, 1e-3f);
  const std::function<void()> moves[] = {
      [&] { holder->transform()->localPosition = {300, -200, 5}; },
      [&] { holder->transform()->localRotation = Quaternion::Euler(0, 0, 30); },
      [&] { holder->transform()->localScale = {2, 2, 1}; },
      [&] { canvas->transform()->localPosition.x += 40; },
  };
  for (auto& move : moves) {
    move();
    Frames(e, 1);
    EXPECT_NEAR(cornerAt().x, 0, 1e-2f);
    EXPECT_NEAR(cornerAt().y, 0, 1e-2f);
    EXPECT_NEAR(canvas->transform()->position().x, 540, 1e-2f);
    EXPECT_NEAR(canvas->transform()->position().y, 960, 1e-2f);
  }
}

}  // namespace
