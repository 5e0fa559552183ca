#include "shell/motion/Motion.h"

#include <algorithm>

#include "engine/core/Application.h"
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
  if (!Motion::Enabled() || duration <= 0) {
    cam_->rect = to;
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
}
