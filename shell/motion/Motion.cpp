#include "shell/motion/Motion.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

bool Motion::Enabled() {
  Engine* e = Engine::CurrentOrNull();
  return !(e && e->settings.GetBool("reduceMotion"));
}

void PopIn::Awake() { base_ = transform()->localScale; }

void PopIn::OnEnable() {
  tween_.Kill();
  transform()->localScale = base_;
  if (!Motion::Enabled() || duration <= 0) return;
  transform()->localScale = base_ * from;
  tween_ = DOScale(transform(), base_, duration).SetEase(Ease::OutBack).SetUpdate(true);
}

void PopIn::OnDisable() {
  tween_.Kill();
  transform()->localScale = base_;
}

void ButtonSquash::Awake() { base_ = transform()->localScale; }

void ButtonSquash::OnDisable() {
  tween_.Kill();
  transform()->localScale = base_;
}

void ButtonSquash::OnPointerDown(PointerEventData&) {
  if (!Motion::Enabled()) return;
  tween_.Kill();
  tween_ = DOScale(transform(), base_ * pressedScale, 0.06f).SetEase(Ease::OutQuad).SetUpdate(true);
}

void ButtonSquash::OnPointerUp(PointerEventData&) {
  tween_.Kill();
  if (!Motion::Enabled()) {
    transform()->localScale = base_;
    return;
  }
  tween_ = DOScale(transform(), base_, 0.16f).SetEase(Ease::OutBack).SetUpdate(true);
}

void IdleMotion::Start() {
  started_ = true;
  base_ = transform()->localScale;
  position_ = transform()->localPosition;
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) anchored_ = rt->anchoredPosition;
  Begin();
}

void IdleMotion::OnEnable() {
  if (started_) Begin();
}

void IdleMotion::Begin() {
  tween_.Kill();
  if (!Motion::Enabled() || period <= 0) return;
  float half = period / 2;
  if (mode == Mode::Breathe) {
    tween_ = DOScale(transform(), base_ * (1 + amount), half).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
    return;
  }
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
    Ref<RectTransform> ref(rt);
    float y0 = anchored_.y;
    tween_ = DOFloat(
                 gameObject(), [ref, y0] { return ref ? ref->anchoredPosition.y : y0; },
                 [ref](float y) {
                   if (ref) ref->anchoredPosition.y = y;
                 },
                 y0 + amount, half)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetUpdate(true);
  } else {
    tween_ = DOLocalMoveY(transform(), position_.y + amount, half)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetUpdate(true);
  }
}

void IdleMotion::OnDisable() {
  tween_.Kill();
  if (!started_) return;
  // Back to the authored place and size, so a screen shown again starts from rest.
  transform()->localScale = base_;
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->anchoredPosition = anchored_;
  else transform()->localPosition = position_;
}

Rect ViewAbove::Target() {
  const float H = static_cast<float>(Screen::height());
  if (H <= 0 || !transform()->isRectTransform()) return {0, 0, 1, 1};
  auto* panel = static_cast<RectTransform*>(transform());
  panel->SyncLayout();
  Vector3 c[4];
  panel->GetWorldCorners(c);
  float bottom = std::max(c[0].y, c[1].y) + gap;
  float top = H;
  if (topBar) {
    topBar->SyncLayout();
    topBar->GetWorldCorners(c);
    top = std::min(c[0].y, c[1].y);
  }
  // Shrunk evenly (the view keeps its shape) into the band, centred across the screen.
  float s = std::clamp((top - bottom) / H, 0.1f, 1.f);
  return {(1 - s) / 2, std::clamp(bottom / H, 0.f, 1 - s), s, s};
}

void ViewAbove::OnEnable() {
  tween_.Kill();
  cam_ = Camera::main();
  if (!cam_) return;
  saved_ = cam_->rect;
  Rect to = Target();
  ShowBackdrop();
  if (!Motion::Enabled() || duration <= 0) {
    cam_->rect = to;
    PlaceBackdrop(to);
    return;
  }
  Ref<Camera> cam = cam_;
  Rect from = saved_;
  tween_ = DOFloat(
               gameObject(), [] { return 0.f; },
               [cam, from, to](float t) {
                 if (!cam) return;
                 cam->rect = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.width + (to.width - from.width) * t,
                              from.height + (to.height - from.height) * t};
               },
               1.f, duration)
               .SetEase(Ease::OutCubic)
               .SetUpdate(true);
}

void ViewAbove::OnDisable() {
  tween_.Kill();
  if (cam_) cam_->rect = saved_;
  cam_ = nullptr;
  if (backdrop_) backdrop_->SetActive(false);
}

void ViewAbove::LateUpdate() {
  // Follows the view while it eases in (and whatever else moves the camera's viewport).
  if (cam_ && backdrop_ && backdrop_->activeSelf()) PlaceBackdrop(cam_->rect);
}

// Three shade strips cover the screen beside and below the view, three white strips frame it (the
// top bar above it is its top edge). They live under the root canvas the panel is on, drawn just
// before the panel, so the panel and the top bar stay on top while the level's other controls are
// shaded over; like a dialog's dim, the shade takes the presses meant for what it covers.
void ViewAbove::ShowBackdrop() {
  if (!backdrop_) {
    Transform* root = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
      if (t->gameObject()->GetComponent<Canvas>()) root = t;
    if (!root) return;
    Transform* under = transform();  // the panel's ancestor that is a child of the root
    while (under->parent() && under->parent() != root) under = under->parent();
    GameObject* go = GameObject::Create("ViewBackdrop", gameObject()->scene(), true);
    go->transform()->SetParent(root, false);
    go->transform()->SetSiblingIndex(under->parent() == root ? under->GetSiblingIndex() : 0);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    Color b = cam_->backgroundColor;
    const Color shaded{b.r * shade, b.g * shade, b.b * shade, 1};
    for (const char* name : {"ShadeLeft", "ShadeRight", "ShadeBelow", "FrameLeft", "FrameRight", "FrameBelow"}) {
      GameObject* strip = GameObject::Create(name, gameObject()->scene(), true);
      strip->transform()->SetParent(go->transform(), false);
      auto* img = strip->AddComponent<Image>();
      bool isShade = name[0] == 'S';
      img->color = isShade ? shaded : Color::white();
      img->raycastTarget = isShade;
    }
    backdrop_ = go;
  }
  backdrop_->SetActive(true);
  placed_ = {-1, -1, -1, -1};
  PlaceBackdrop(cam_->rect);
}

void ViewAbove::PlaceBackdrop(const Rect& v) {
  if (!backdrop_ || (v.x == placed_.x && v.y == placed_.y && v.width == placed_.width && v.height == placed_.height)) return;
  placed_ = v;
  const float x0 = v.x, y0 = v.y, x1 = v.x + v.width, y1 = v.y + v.height, f = frame;
  struct Place {
    Vector2 min, max, pivot, size;
  };
  const Place places[6] = {
      {{0, 0}, {x0, y1}, {0.5f, 0.5f}, {0, 0}},    // shade left of the view
      {{x1, 0}, {1, y1}, {0.5f, 0.5f}, {0, 0}},    // right of it
      {{x0, 0}, {x1, y0}, {0.5f, 0.5f}, {0, 0}},   // below it
      {{x0, y0}, {x0, y1}, {1, 1}, {f, f}},        // frame along its left edge, down past its bottom
      {{x1, y0}, {x1, y1}, {0, 1}, {f, f}},        // right edge
      {{x0, y0}, {x1, y0}, {0.5f, 1}, {2 * f, f}}, // bottom edge
  };
  const auto& strips = backdrop_->transform()->children();
  for (size_t i = 0; i < 6 && i < strips.size(); ++i) {
    auto* rt = static_cast<RectTransform*>(strips[i]);
    rt->anchorMin = places[i].min;
    rt->anchorMax = places[i].max;
    rt->pivot = places[i].pivot;
    rt->sizeDelta = places[i].size;
    rt->anchoredPosition = {0, 0};
  }
}
