/*
 * Gives a UI element its final colour, its cross-fades and its place on the screen. A cross-fade
 * changes fade_ over several updates, and drawColor multiplies it in. Hit tests and screen
 * rectangles go through the nearest enabled canvas, so an element without one is never hit and has
 * an empty rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ComponentOfType.h"
#include "engine/ui/UiService.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

// The search starts at the graphic's own object and passes over disabled canvases.
Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = FirstOfType<Canvas>(t->gameObject()); c && c->enabled()) return c;
  return nullptr;
}

void Graphic::OnEnable() { Engine::Current().Service<UiService>().CandidatesChanged(); }
void Graphic::OnDisable() { UiService::CandidatesChangedIn(Engine::Current()); }

void RectMask2D::OnEnable() { UiService::CandidatesChangedIn(Engine::Current()); }
void RectMask2D::OnDisable() { UiService::CandidatesChangedIn(Engine::Current()); }

Color Graphic::drawColor() const {
  Color c = color * tint_ * fade_;
  c.a *= CanvasGroup::GroupAlpha(transform());
  return c;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Taking the current alpha as the target holds it still, which also halts an alpha fade in
  // progress.
  if (!useAlpha) target.a = fade_.a;
  if (duration <= 0) {
    fade_ = target;
    fadeDuration_ = 0;
    return;
  }
  // Starting from the current value lets a new fade take over from an unfinished one without a
  // jump.
  fadeFrom_ = fade_;
  fadeTo_ = target;
  fadeTime_ = 0;
  fadeDuration_ = duration;
  fadeRealtime_ = ignoreTimeScale;
  ResumeUpdates();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color t = fade_;
  t.a = alpha;
  CrossFadeColor(t, duration, ignoreTimeScale, true);
}

void Graphic::Update() {
  // Only a cross-fade needs the frame's time; without one the graphic leaves the update calls
  // until the next fade starts.
  if (fadeDuration_ <= 0) {
    StopUpdates();
    return;
  }
  auto& tm = Engine::Current().time;
  fadeTime_ += fadeRealtime_ ? tm.unscaledDeltaTime : tm.deltaTime;
  fade_ = Color::Lerp(fadeFrom_, fadeTo_, fadeTime_ / fadeDuration_);
  // Zero marks the fade as done, and the next Update then leaves the update calls.
  if (fadeTime_ >= fadeDuration_) fadeDuration_ = 0;
}

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
  RectTransform* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c) return false;
  Ray ray = c->ScreenRay(screen);
  Vector3 n = rt->forward();
  float denom = Vector3::Dot(ray.direction, n);
  // A ray almost parallel to the element's plane has no usable crossing, and the division below
  // would blow up.
  if (std::fabs(denom) < 1e-6f) return false;
  // Distance along the ray to the plane: an overlay ray from z = -100000 to an unrotated element
  // at z = 0 gives 100000.
  float t = Vector3::Dot(rt->position() - ray.origin, n) / denom;
  Vector3 local = rt->InverseTransformPoint(ray.GetPoint(t));
  return rt->rect().Contains({local.x, local.y});
}

Rect Graphic::screenRect() const {
  RectTransform* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c) return {};
  Vector3 w[4];
  rt->GetWorldCorners(w);
  // The inverted limits make the first corner set both ends.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (auto& p : w) {
    Vector2 s = c->WorldToScreen(p);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
