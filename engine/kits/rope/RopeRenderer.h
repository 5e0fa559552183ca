#pragma once
// Draws the Rope on the same object as a smooth tube: a Catmull-Rom curve through the rope's
// centre line (`smoothing` pieces per link), `sides` faces round, as thick as the rope (or
// `width` when above 0). The tube is a code-made mesh of this object's MeshFilter, drawn by its
// MeshRenderer with that renderer's material, opaque and lit like any mesh, so a rope lying on
// another hides it where it is in front. It is rebuilt every frame after the physics, but only
// when something draws it (headless runs skip the work); Rebuild() builds it at once.
#include <memory>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class Rope;

class RopeRenderer : public Component {
 public:
  int sides = 8;
  int smoothing = 3;
  float width = 0;

  void Awake() override;
  void LateUpdate() override;
  void Rebuild();
  // The smoothed centre line of the last build, in world points.
  const std::vector<Vector3>& curve() const { return curve_; }
  const MeshData* mesh() const { return mesh_.get(); }

  static void Reflect(Reflector<RopeRenderer>& r) {
    r.Field("sides", &RopeRenderer::sides);
    r.Field("smoothing", &RopeRenderer::smoothing);
    r.Field("width", &RopeRenderer::width);
  }

 private:
  std::shared_ptr<MeshData> mesh_;
  std::vector<Vector3> curve_;
};

// Points of a Catmull-Rom curve through `points`, `pieces` per span, ends included.
std::vector<Vector3> CatmullRom(const std::vector<Vector3>& points, int pieces);

}  // namespace engine
