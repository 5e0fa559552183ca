/*
 * Gives the UI tests short calls to build a canvas with elements in it and to feed pointer and
 * keyboard input. The builders take no Engine, so a test creates its engine first, then a canvas,
 * then children under it. The input helpers take the engine and hand each step to the test feed.
 */
#pragma once
// Builds small UI trees in a fresh engine for the tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "tests/support/InputFeed.h"

namespace uitest {

using namespace engine;

inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  GameObject* go = GameObject::Create(name, nullptr, true);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  go->AddComponent<CanvasScaler>();
  // Called by hand once sortingOrder and the scaler are in place, so the canvas is set up before
  // elements are added.
  c->Awake();
  return go;
}

// A child element of `parent` with its centre at `center` (parent-relative, anchored at the
// parent's centre) and the given size.
inline GameObject* MakeElement(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
  GameObject* go = GameObject::Create(name, nullptr, true);
  go->transform()->SetParent(parent->transform(), false);
  // The cast is unchecked and relies on the true passed to Create, which gives the object a
  // RectTransform.
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->anchoredPosition = center;
  rt->sizeDelta = size;
  return go;
}

inline Image* AddImage(GameObject* go, Color c = Color::white()) {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  return img;
}

inline void Do(Engine& e, std::function<void(InputState&)> f) { testsupport::FeedFrame(e, std::move(f)); }
inline void Down(Engine& e, Vector2 p) { testsupport::PointerDown(e, p); }
inline void Move(Engine& e, Vector2 p) { testsupport::PointerMove(e, p); }
inline void Up(Engine& e, Vector2 p) { testsupport::PointerUp(e, p); }
inline void Type(Engine& e, std::string s) { Do(e, [s](InputState& in) { in.Text(s); }); }
// Key down and key up go in as two separate feeds, so the press is seen before the release.
inline void Press(Engine& e, KeyCode k) {
  Do(e, [k](InputState& in) { in.Key(k, true); });
  Do(e, [k](InputState& in) { in.Key(k, false); });
}
inline void Tap(Engine& e, Vector2 pos) {
  Down(e, pos);
  Up(e, pos);
}

}  // namespace uitest
