#include "games/ink/DrawLine.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "games/ink/GameManager.h"
#include "games/ink/soundmanager.h"

namespace GameInk {
namespace {
bool PointerWorld(engine::Vector2& out) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vector3 m = engine::Input::mousePosition();
  float depth = -cam->transform()->position().z;
  engine::Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, depth > 0 ? depth : 10.f});
  out = {w.x, w.y};
  return true;
}
}  // namespace

void DrawLine::Update() {
  engine::Vector2 p;
  if (engine::Input::GetMouseButtonDown(0)) {
    if (PointerWorld(p)) CreateLine(p);
  } else if (engine::Input::GetMouseButton(0)) {
    if (PointerWorld(p)) UpdateLine(p);
  }
  if (engine::Input::GetMouseButtonUp(0)) EndLine();
}

void DrawLine::CreateLine(engine::Vector2 p) {
  if (currentLine) engine::Object::Destroy(currentLine.get());
  currentLine = nullptr;
  if (!linePrefab) {
    engine::Debug::LogWarning("DrawLine: no stroke template");
    return;
  }
  currentLine = engine::Instantiate(linePrefab, engine::Vector3::zero(), engine::Quaternion::identity());
  if (!currentLine) return;
  lineRenderer = currentLine->GetComponent<engine::LineRenderer>();
  edgeCollider2d = currentLine->GetComponent<engine::EdgeCollider2D>();
  pointsList.clear();
  pointsList.push_back(p);
  pointsList.push_back(p);
  if (lineRenderer) {
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, engine::Vector3(p));
    lineRenderer->SetPosition(1, engine::Vector3(p));
  }
  if (edgeCollider2d) edgeCollider2d->SetPoints(pointsList);
}

void DrawLine::UpdateLine(engine::Vector2 p) {
  if (!currentLine || pointsList.empty()) return;
  if (engine::Vector2::Distance(p, pointsList.back()) <= 0.1f) return;
  pointsList.push_back(p);
  if (lineRenderer) {
    int n = lineRenderer->positionCount();
    lineRenderer->SetPositionCount(n + 1);
    lineRenderer->SetPosition(n, engine::Vector3(p));
  }
  if (edgeCollider2d) edgeCollider2d->SetPoints(pointsList);
  soundmanager* sm = soundmanager::instance.get();
  if (sm && sm->As && !sm->As->isPlaying()) {
    sm->As->clip = sm->draw;
    sm->As->loop = true;
    sm->As->Play();
  }
}

void DrawLine::EndLine() {
  if (GameManager::instance) GameManager::instance->pointsCounter = 0;
  if (soundmanager* sm = soundmanager::instance.get(); sm && sm->As) {
    sm->As->Stop();
    sm->As->loop = false;
  }
  if (currentLine) engine::Object::Destroy(currentLine.get());
  currentLine = nullptr;
}

}  // namespace GameInk
