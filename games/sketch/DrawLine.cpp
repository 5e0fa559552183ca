#include "games/sketch/DrawLine.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"

namespace GameSketch {

bool PointerWorldPosition(engine::Vector2& out) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vector3 m = engine::Input::mousePosition();
  // The drawing plane is z = 0; the camera looks along +z from its own z.
  float depth = -cam->transform()->position().z;
  engine::Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, depth > 0 ? depth : 10.f});
  out = {w.x, w.y};
  return true;
}

void DrawLine::Update() {
  engine::Vector2 p;
  if (engine::Input::GetMouseButtonDown(0)) {
    if (PointerWorldPosition(p)) CreateLine(p);
  } else if (engine::Input::GetMouseButton(0)) {
    if (PointerWorldPosition(p)) UpdateLine(p);
  }
  if (engine::Input::GetMouseButtonUp(0)) EndLine();
}

void DrawLine::CreateLine(engine::Vector2 p) {
  // A stroke whose release was never seen (focus lost mid-stroke) goes before a new one starts.
  if (currentLine) engine::Object::Destroy(currentLine.get());
  currentLine = nullptr;
  if (!linePrefab) {
    engine::Debug::LogWarning("DrawLine: no stroke template");
    return;
  }
  currentLine = engine::Instantiate(linePrefab, engine::Vector3::zero(), engine::Quaternion::identity());
  if (!currentLine) return;
  lineRenderer = currentLine->GetComponent<engine::LineRenderer>();
  edgeCollider = currentLine->GetComponent<engine::EdgeCollider2D>();
  fingerPositions.clear();
  fingerPositions.push_back(p);
  fingerPositions.push_back(p);
  if (lineRenderer) {
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, engine::Vector3(fingerPositions[0]));
    lineRenderer->SetPosition(1, engine::Vector3(fingerPositions[1]));
  }
  if (edgeCollider) edgeCollider->SetPoints(fingerPositions);
}

void DrawLine::UpdateLine(engine::Vector2 p) {
  if (!currentLine || fingerPositions.empty()) return;
  if (engine::Vector2::Distance(p, fingerPositions.back()) <= 0.1f) return;
  fingerPositions.push_back(p);
  if (lineRenderer) {
    int n = lineRenderer->positionCount();
    lineRenderer->SetPositionCount(n + 1);
    lineRenderer->SetPosition(n, engine::Vector3(p));
  }
  if (edgeCollider) edgeCollider->SetPoints(fingerPositions);
  if (drawSound && !drawSound->isPlaying()) {
    drawSound->loop = true;
    drawSound->Play();
  }
}

void DrawLine::EndLine() {
  if (drawSound) {
    drawSound->Stop();
    drawSound->loop = false;
  }
  if (currentLine) engine::Object::Destroy(currentLine.get());
  currentLine = nullptr;
}

}  // namespace GameSketch
