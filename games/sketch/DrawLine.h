#pragma once
// One stroke with pointer 0: pressed makes a stroke from `linePrefab` (a line renderer with an
// edge collider, tagged "line"), held grows it by every point more than 0.1 from the last one
// (the collider gets the whole list again, so checkpoints along the way are entered), released
// destroys it.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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
  void CreateLine(engine::Vector2 p);
  void UpdateLine(engine::Vector2 p);
  void EndLine();
};

// The pointer's position on the z = 0 plane of the main camera; false without a camera.
bool PointerWorldPosition(engine::Vector2& out);

}  // namespace GameSketch
