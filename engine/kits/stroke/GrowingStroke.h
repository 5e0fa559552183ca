#pragma once
// The growing stroke of the line games: one finger draws a line that is seen (a LineRenderer)
// and felt (an EdgeCollider2D, so the triggers it passes through notice it).
//
// A stroke is an instance of a template holding both components. Pressed, the stroke starts with
// two points at the pointer; held, it takes every pointer position more than `minSpacing` world
// units from its last point; released, it is destroyed. The renderer and the collider each grow
// by the new point only (the 2D world then adds only the new segment to its chain), so a long
// stroke costs no more per frame than a short one. The triggers a new segment reaches are told
// at once, not at the next physics step: a checkpoint reached in the frame before the finger
// lifts counts even when the release's frame runs no step.
//
// The stroke keeps its state in the owner's fields (their names are the owner's own), so a
// component uses it as a view over its members:
//   engine::GrowingStroke Stroke() { return {currentLine, lineRenderer, edgeCollider, points}; }
//   void Update() override {
//     auto step = Stroke().FollowPointer(linePrefab);
//     if (step.grew) ...;   // a sound while drawing
//   }
#include <optional>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"

namespace engine {

// Where pointer 0 is on the plane z = `planeZ`, seen through the main camera (which looks along
// +z from its own z); empty without a main camera.
std::optional<Vector2> PointerOnPlane(float planeZ = 0);

class GrowingStroke {
 public:
  GrowingStroke(Ref<GameObject>& line, Ref<LineRenderer>& renderer, Ref<EdgeCollider2D>& collider, std::vector<Vector2>& points,
                float minSpacing = 0.1f)
      : line_(line), renderer_(renderer), collider_(collider), points_(points), minSpacing_(minSpacing) {}

  // Starts a new stroke from `linePrefab` at `p` (a stroke still there, whose release was never
  // seen, goes first). False, logged, without a template.
  bool Begin(const Prefab& linePrefab, Vector2 p);
  // Adds `p` when it is more than minSpacing from the last point; true when it did.
  bool Extend(Vector2 p);
  // Destroys the stroke (at the end of the frame).
  void End();

  // What the pointer did this frame.
  struct Step {
    bool began = false;  // pressed: a stroke was started
    bool grew = false;   // held: the stroke took a point
    bool ended = false;  // released (whether or not there was a stroke)
  };
  // Pressed begins, held extends, released ends, with the pointer on the plane z = 0.
  Step FollowPointer(const Prefab& linePrefab);

 private:
  Ref<GameObject>& line_;
  Ref<LineRenderer>& renderer_;
  Ref<EdgeCollider2D>& collider_;
  std::vector<Vector2>& points_;
  float minSpacing_;
};

}  // namespace engine
