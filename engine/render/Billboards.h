#pragma once
// A renderer of many small camera-facing quads of one sprite (particles). Each frame the backend
// asks for the quads: a world position, a size in world units, a turn about the view axis and a
// tint. The quads face the camera that draws them, so the same component draws in a 2D scene
// (an orthographic camera looking along z) and in a 3D one.
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace engine {

class BillboardRenderer : public RendererBase {
 public:
  struct Billboard {
    Vector3 position;
    Vector2 size;        // world units
    float rotation = 0;  // degrees, counter-clockwise as seen by the camera
    Color color = Color::white();
  };
  // The sprite every quad shows; empty draws nothing.
  virtual Sprite billboardSprite() const = 0;
  // Appends this frame's quads to `out`.
  virtual void CollectBillboards(std::vector<Billboard>& out) const = 0;
};

}  // namespace engine
