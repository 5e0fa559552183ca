#pragma once
// A UI picture: a sprite drawn into the element's rectangle. Simple stretches it (or fits it,
// with preserveAspect); Sliced keeps the sprite's borders; Filled draws a part of it, a
// fillAmount of 0..1 along fillMethod (a progress bar, a radial timer). Without a sprite the
// rectangle is filled with `color`.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Sizes the rect to the sprite's pixel size.
  void SetNativeSize();
  // The rectangle, in local space, that the sprite covers (fitted with preserveAspect).
  Rect drawRect() const;
  void AddDraw(DrawList& list, bool clipped, const Rect& clip) const override;

  static void Reflect(Reflector<Image>& r) {
    r.Base<Graphic>();
    r.Field("sprite", &Image::sprite);
    // "type" names the component in content, so the image type is read as "imageType".
    r.Field("imageType", &Image::type);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillAmount", &Image::fillAmount);
    r.Field("fillOrigin", &Image::fillOrigin);
    r.Field("fillClockwise", &Image::fillClockwise);
    r.Field("preserveAspect", &Image::preserveAspect);
    r.Method("SetNativeSize", &Image::SetNativeSize);
  }
};

}  // namespace engine

GB_ENUM(engine::Image::Type, {"Simple", engine::Image::Type::Simple}, {"Sliced", engine::Image::Type::Sliced},
        {"Tiled", engine::Image::Type::Tiled}, {"Filled", engine::Image::Type::Filled})
GB_ENUM(engine::Image::FillMethod, {"Horizontal", engine::Image::FillMethod::Horizontal},
        {"Vertical", engine::Image::FillMethod::Vertical}, {"Radial90", engine::Image::FillMethod::Radial90},
        {"Radial180", engine::Image::FillMethod::Radial180}, {"Radial360", engine::Image::FillMethod::Radial360})
