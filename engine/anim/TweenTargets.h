#pragma once
// Colour and fade tweens for the things that have colours: mesh renderers (a material colour),
// sprite renderers, UI graphics (images, texts) and canvas groups. Header-only, so the tween
// library itself needs neither the render nor the UI module; whoever includes this links them.
// Each tween dies with the component it colours.
#include <string>

#include "engine/anim/Tween.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

inline Tween DOColor(MeshRenderer* r, Color to, float duration, const std::string& property = "_Color") {
  if (!r) return DOColorFn(nullptr, nullptr, nullptr, to, duration);
  return DOColorFn(
      r, [r, property] { return r->GetColor(property); }, [r, property](Color c) { r->SetColor(property, c); }, to, duration);
}
inline Tween DOFade(MeshRenderer* r, float alpha, float duration, const std::string& property = "_Color") {
  if (!r) return DOFadeFn(nullptr, nullptr, nullptr, alpha, duration);
  return DOFadeFn(
      r, [r, property] { return r->GetColor(property); }, [r, property](Color c) { r->SetColor(property, c); }, alpha, duration);
}

inline Tween DOColor(SpriteRenderer* r, Color to, float duration) {
  if (!r) return DOColorFn(nullptr, nullptr, nullptr, to, duration);
  return DOColorFn(
      r, [r] { return r->color; }, [r](Color c) { r->color = c; }, to, duration);
}
inline Tween DOFade(SpriteRenderer* r, float alpha, float duration) {
  if (!r) return DOFadeFn(nullptr, nullptr, nullptr, alpha, duration);
  return DOFadeFn(
      r, [r] { return r->color; }, [r](Color c) { r->color = c; }, alpha, duration);
}

inline Tween DOColor(Graphic* g, Color to, float duration) {
  if (!g) return DOColorFn(nullptr, nullptr, nullptr, to, duration);
  return DOColorFn(
      g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}
inline Tween DOFade(Graphic* g, float alpha, float duration) {
  if (!g) return DOFadeFn(nullptr, nullptr, nullptr, alpha, duration);
  return DOFadeFn(
      g, [g] { return g->color; }, [g](Color c) { g->color = c; }, alpha, duration);
}

inline Tween DOFade(CanvasGroup* g, float alpha, float duration) {
  if (!g) return DOFloat(nullptr, nullptr, nullptr, alpha, duration);
  return DOFloat(
      g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, std::clamp(alpha, 0.f, 1.f), duration);
}

}  // namespace engine
