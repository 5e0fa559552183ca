#pragma once
// One stroke with pointer 0 (the shared growing stroke, engine/kits/stroke): pressed makes a
// stroke from `linePrefab` (a line renderer with an edge collider, tagged "Line"), held grows it
// by every point more than 0.1 from the last one with the looping draw sound, released clears the
// checkpoint count, stops the sound and destroys the stroke. It runs after the GameManager, whose
// success test reads the count first.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/kits/stroke/GrowingStroke.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"

namespace GameInk {

class DrawLine : public engine::Component {
 public:
  engine::Prefab linePrefab;
  engine::Ref<engine::GameObject> currentLine;
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::EdgeCollider2D> edgeCollider2d;
  std::vector<engine::Vector2> pointsList;

  void Update() override;

  static void Reflect(engine::Reflector<DrawLine>& r) {
    r.Field("linePrefab", &DrawLine::linePrefab);
    r.Field("currentLine", &DrawLine::currentLine);
    r.Field("lineRenderer", &DrawLine::lineRenderer);
    r.Field("edgeCollider2d", &DrawLine::edgeCollider2d);
    r.Field("pointsList", &DrawLine::pointsList);
  }

 private:
  engine::GrowingStroke Stroke() { return {currentLine, lineRenderer, edgeCollider2d, pointsList}; }
};

}  // namespace GameInk
