#pragma once
// One stroke with pointer 0 (the shared growing stroke, engine/kits/stroke): pressed makes a
// stroke from `linePrefab` (a line renderer with an edge collider, tagged "line"), held grows it
// by every point more than 0.1 from the last one (so checkpoints along the way are entered),
// released destroys it.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/kits/stroke/GrowingStroke.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"

namespace GameSketch {

class DrawLine : public engine::Component {
 public:
  engine::Prefab linePrefab;
  engine::Ref<engine::GameObject> currentLine;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<engine::Vector2> fingerPositions;
  engine::Ref<engine::EdgeCollider2D> edgeCollider;
  // A pencil sound looping while the stroke grows; empty keeps the stroke silent.
  engine::Ref<engine::AudioSource> drawSound;

  void Update() override;

  static void Reflect(engine::Reflector<DrawLine>& r) {
    r.Field("linePrefab", &DrawLine::linePrefab);
    r.Field("currentLine", &DrawLine::currentLine);
    r.Field("lineRenderer", &DrawLine::lineRenderer);
    r.Field("fingerPositions", &DrawLine::fingerPositions);
    r.Field("edgeCollider", &DrawLine::edgeCollider);
    r.Field("drawSound", &DrawLine::drawSound);
  }

 private:
  engine::GrowingStroke Stroke() { return {currentLine, lineRenderer, edgeCollider, fingerPositions}; }
};

}  // namespace GameSketch
