#include "shell/motion/Motion.h"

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
