#pragma once
// Builds small UI trees in a fresh engine for the tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"

namespace uitest {

using namespace engine;

inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  GameObject* go = GameObject::Create(name, nullptr, true);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  go->AddComponent<CanvasScaler>();
  c->Awake();
  return go;
}

// A child element of `parent` with its centre at `center` (parent-relative, anchored at the
// parent's centre) and the given size.
inline GameObject* MakeElement(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
  GameObject* go = GameObject::Create(name, nullptr, true);
  go->transform()->SetParent(parent->transform(), false);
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

// Feeds input inside the next frame, the way the window and script feeders do (the engine
// clears last frame's edges before the feeders run).
struct Feed : EngineService {
  explicit Feed(Engine& e) : e(e) {}
  int order() const override { return -100; }
  void BeginFrame() override {
    auto n = std::move(next);
    next.clear();
    for (auto& f : n) f(e.input);
  }
  Engine& e;
  std::vector<std::function<void(InputState&)>> next;
};

inline void Do(Engine& e, std::function<void(InputState&)> f) {
  e.Service<Feed>().next.push_back(std::move(f));
  e.Frame(1.f / 60);
}
inline void Down(Engine& e, Vector2 p) { Do(e, [p](InputState& in) { in.PointerDown(0, p); }); }
inline void Move(Engine& e, Vector2 p) { Do(e, [p](InputState& in) { in.PointerMove(p); }); }
inline void Up(Engine& e, Vector2 p) { Do(e, [p](InputState& in) { in.PointerUp(0, p); }); }
inline void Type(Engine& e, std::string s) { Do(e, [s](InputState& in) { in.Text(s); }); }
inline void Press(Engine& e, KeyCode k) {
  Do(e, [k](InputState& in) { in.Key(k, true); });
  Do(e, [k](InputState& in) { in.Key(k, false); });
}
inline void Tap(Engine& e, Vector2 pos) {
  Down(e, pos);
  Up(e, pos);
}

}  // namespace uitest
