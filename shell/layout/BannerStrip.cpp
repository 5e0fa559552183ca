#include "shell/layout/BannerStrip.h"

#include <algorithm>

#include "ads/AdArea.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

using namespace engine;

Rect BannerStrip::Strip() { return {0, 0, static_cast<float>(Screen::width()), AdArea::kBannerClear}; }

void BannerStrip::Start() {
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt || rt->anchorMin.y != 0 || rt->anchorMax.y != 0) continue;
    // Pictures and labels may run under the banner; only what a finger must reach is raised.
    if (!rt->gameObject()->GetComponentInChildren<Selectable>(true)) continue;
    lifted_.push_back({Ref<RectTransform>(rt), rt->anchoredPosition});
  }
  Apply();
}

float BannerStrip::CanvasScale() const {
  Canvas* c = GetComponentInParent<Canvas>();
  while (c && c->parentCanvas()) c = c->parentCanvas();
  return c ? c->scaleFactor() : 1;
}

void BannerStrip::LateUpdate() {
  // Again whenever the screen or the canvas's scale changes (the scaler may settle after Start).
  if (Screen::width() != screenW_ || Screen::height() != screenH_ || CanvasScale() != scale_) Apply();
}

void BannerStrip::Apply() {
  screenW_ = Screen::width();
  screenH_ = Screen::height();
  scale_ = CanvasScale();
  for (Lifted& l : lifted_) {
    if (!l.rt) continue;
    RectTransform* rt = l.rt.get();
    rt->anchoredPosition = l.authored;
    rt->SyncLayout();
    Canvas* canvas = rt->GetComponentInParent<Canvas>();
    if (!canvas) continue;
    Vector3 w[4];
    rt->GetWorldCorners(w);  // bottom-left, top-left, top-right, bottom-right
    float bottom = std::min(canvas->WorldToScreen(w[0]).y, canvas->WorldToScreen(w[3]).y);
    float top = std::max(canvas->WorldToScreen(w[1]).y, canvas->WorldToScreen(w[2]).y);
    float height = rt->rect().height;
    if (bottom >= AdArea::kBannerClear || height <= 0 || top <= bottom) continue;
    // Screen pixels to the element's own units, from its drawn height.
    float perUnit = (top - bottom) / height;
    rt->anchoredPosition.y += (AdArea::kBannerClear - bottom) / perUnit;
    rt->SyncLayout();
  }
}
