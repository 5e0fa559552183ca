#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ComponentOfType.h"
#include "engine/ui/UiService.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

void Canvas::Awake() {
  if (auto* rt = rectTransform()) rt->SetCanvasDriven(this);
  else Debug::LogError("Canvas on \"" + transform()->path() + "\" needs a RectTransform (give the object a \"rect\")");
  if (auto* s = GetComponent<CanvasScaler>()) s->Apply();
}

void Canvas::OnEnable() { Engine::Current().Service<UiService>().CandidatesChanged(); }
void Canvas::OnDisable() { UiService::CandidatesChangedIn(Engine::Current()); }

void CanvasGroup::OnEnable() { UiService::CandidatesChangedIn(Engine::Current()); }
void CanvasGroup::OnDisable() { UiService::CandidatesChangedIn(Engine::Current()); }

Canvas* Canvas::parentCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = FirstOfType<Canvas>(t->gameObject()); c && c->enabled()) return c;
  return nullptr;
}

bool Canvas::isRootCanvas() const { return overrideSorting || parentCanvas() == nullptr; }

Camera* Canvas::drawingCamera() const {
  if (Canvas* p = parentCanvas()) return p->drawingCamera();  // a nested canvas draws with its top canvas
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
  if (renderMode == RenderMode::WorldSpace) return Camera::main();
  return nullptr;
}

void Canvas::UpdateRoot() {
  RectTransform* rt = rectTransform();
  if (!rt || !isTopCanvas()) return;  // a nested canvas is laid out in its parent
  if (auto* s = FirstOfType<CanvasScaler>(gameObject())) s->Apply();
  if (renderMode == RenderMode::WorldSpace) return;  // placed by its own transform
  float s = scaleFactor_;
  rt->pivot = {0.5f, 0.5f};
  Camera* cam = drawingCamera();
  Vector3 pos;
  Quaternion rot;
  float unit = s;
  if (cam) {
    Transform* ct = cam->transform();
    float d = planeDistance;
    if (cam->orthographic || d < cam->nearClipPlane || d > cam->farClipPlane) d = std::clamp(d, cam->nearClipPlane, cam->farClipPlane);
    pos = ct->position() + ct->forward() * d;
    rot = ct->rotation();
    float h = cam->pixelRect().height > 0 ? cam->pixelRect().height : (float)Screen::height();
    float worldH = cam->orthographic ? 2 * cam->orthographicSize : 2 * std::tan(cam->fieldOfView * Mathf::Deg2Rad / 2) * d;
    unit = worldH / h * s;
    // The canvas covers the camera's viewport; centre it there.
    Rect pr = cam->pixelRect();
    Vector2 off{pr.x + pr.width / 2 - Screen::width() / 2.f, pr.y + pr.height / 2 - Screen::height() / 2.f};
    pos += rot * Vector3{off.x * worldH / h, off.y * worldH / h, 0};
  } else {
    pos = {Screen::width() / 2.f, Screen::height() / 2.f, 0};
  }
  if (rt->parent()) {
    Matrix4x4 pm = rt->parent()->localToWorldMatrix();
    Quaternion prot = rt->parent()->rotation();
    Vector3 ps = rt->parent()->lossyScale();
    Placed& p = placed_;
    if (p.valid && std::memcmp(p.parent, pm.m, sizeof pm.m) == 0 && p.parentRotation == prot && p.parentScale == ps && p.pos == pos &&
        p.rot == rot && p.unit == unit &&
        rt->localPosition == p.localPosition && rt->localRotation == p.localRotation && rt->localScale == p.localScale)
      return;
    rt->SetPosition(pos);
    rt->SetRotation(rot);
    rt->localScale = {unit / (ps.x ? ps.x : 1), unit / (ps.y ? ps.y : 1), unit / (ps.z ? ps.z : 1)};
    p.valid = true;
    std::memcpy(p.parent, pm.m, sizeof pm.m);
    p.parentRotation = prot;
    p.parentScale = ps;
    p.pos = pos;
    p.rot = rot;
    p.unit = unit;
    p.localPosition = rt->localPosition;
    p.localRotation = rt->localRotation;
    p.localScale = rt->localScale;
  } else {
    rt->localPosition = pos;
    rt->localRotation = rot;
    rt->localScale = {unit, unit, unit};
  }
}

Ray Canvas::ScreenRay(Vector2 screen) const {
  if (Camera* cam = drawingCamera()) return cam->ScreenPointToRay({screen.x, screen.y, 0});
  Ray r;
  r.origin = {screen.x, screen.y, -100000.f};
  r.direction = {0, 0, 1};
  return r;
}

Vector2 Canvas::WorldToScreen(Vector3 w) const {
  const Canvas* root = this;
  while (Canvas* p = root->parentCanvas()) root = p;
  if (Camera* cam = root->drawingCamera()) {
    Vector3 s = cam->WorldToScreenPoint(w);
    return {s.x, s.y};
  }
  return {w.x, w.y};
}

Matrix4x4 Canvas::viewProjection() const {
  const Canvas* root = this;
  while (Canvas* p = root->parentCanvas()) root = p;
  if (Camera* cam = root->drawingCamera()) return cam->viewProjectionMatrix();
  return Matrix4x4::Ortho(0, (float)Screen::width(), 0, (float)Screen::height(), -100000.f, 100000.f);
}

// ---------------------------------------------------------------------------------------------
float CanvasScaler::ComputeScale(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1, rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
  float sw = w / rw, sh = h / rh;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sw, sh);
    case ScreenMatchMode::Shrink: return std::max(sw, sh);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blend in log space so that matching halfway between a screen twice as wide and one half as
  // tall gives the reference scale.
  float t = Mathf::Clamp01(matchWidthOrHeight);
  float lw = std::log2(sw), lh = std::log2(sh);
  float blended = std::pow(2.f, lw + (lh - lw) * t);
  // A screen of another shape than the reference (a tall 9:20 phone, a 3:4 tablet) still shows
  // the whole reference area: the blend alone would make the canvas narrower or shorter than
  // the layout was made for and cut off its sides or push its rows into each other. The extra
  // room goes to the long side, where edge-anchored bars stretch.
  return std::min(blended, std::min(sw, sh));
}

void CanvasScaler::Apply() {
  if (auto* c = FirstOfType<Canvas>(gameObject())) c->SetScaleFactor(ComputeScale((float)Screen::width(), (float)Screen::height()));
}

// ---------------------------------------------------------------------------------------------
namespace {
// Walks the enabled groups from `t` up, nearest first, until `step` returns false or a group
// ignores its parents. Runs for every selectable and graphic each frame, so it neither allocates
// nor casts.
template <class F>
void ForEachGroupUp(const Transform* t, F&& step) {
  for (; t; t = t->parent()) {
    bool stop = false;
    ForEachOfType<CanvasGroup>(t->gameObject(), [&](CanvasGroup* g) {
      if (stop || !g->enabled()) return;
      if (!step(*g) || g->ignoreParentGroups) stop = true;
    });
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const Transform* t) {
  float a = 1;
  ForEachGroupUp(t, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::GroupInteractable(const Transform* t) {
  bool on = true;
  ForEachGroupUp(t, [&](const CanvasGroup& g) { return on = g.interactable; });
  return on;
}

bool CanvasGroup::GroupBlocksRaycasts(const Transform* t) {
  bool on = true;
  ForEachGroupUp(t, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
  return on;
}

}  // namespace engine
