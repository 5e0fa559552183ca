/*
 * Turns an image's fields into at most one draw item per AddDraw call. drawRect fits the sprite
 * into the element's rectangle, and AddDraw sends the result with the colour, clip and fill
 * settings.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  Vector2 px = sprite.pixelSize();
  // With both anchors on one point, sizeDelta is the full size rather than an addition to the
  // parent's span.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = px;
}

Rect Image::drawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  if (!preserveAspect || !sprite || type != Type::Simple) return r;
  Vector2 px = sprite.pixelSize();
  if (px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float sa = px.x / px.y, ra = r.width / r.height;
  // A 200 x 100 sprite in a 100 x 100 rect has sa 2 and ra 1, so h is 50 and a pivot.y of 0.5
  // leaves 25 below it.
  if (sa > ra) {
    float h = r.width / sa;
    return {r.x, r.y + (r.height - h) * rt->pivot.y, r.width, h};
  }
  float w = r.height * sa;
  return {r.x + (r.width - w) * rt->pivot.x, r.y, w, r.height};
}

void Image::AddDraw(DrawList& list, bool clipped, const Rect& clip) const {
  Color c = drawColor();
  if (c.a <= 0.001f) return;
  if (type == Type::Filled && fillAmount <= 0) return;
  DrawItem& d = list.Add(DrawKind::Image, this);
  d.transform = transform();
  d.clipped = clipped;
  d.clip = clip;
  d.color = c;
  d.rect = drawRect();
  d.sprite = sprite;
  d.imageType = type == Type::Filled ? ImageDrawType::Filled : type == Type::Simple ? ImageDrawType::Simple : ImageDrawType::Sliced;
  d.fillMethod = static_cast<ImageFillMethod>(fillMethod);
  d.fillAmount = fillAmount;
  d.fillOrigin = fillOrigin;
  d.fillClockwise = fillClockwise;
}

// AddDraw casts fillMethod by number, so both enums must keep the same order.
static_assert((int)Image::FillMethod::Radial360 == (int)ImageFillMethod::Radial360 &&
                  (int)Image::FillMethod::Horizontal == (int)ImageFillMethod::Horizontal,
              "the draw list's fill methods follow the image's");

}  // namespace engine
