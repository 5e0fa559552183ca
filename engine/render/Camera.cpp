/*
 * Registers cameras with the engine's RenderWorld, picks among them, and turns a camera's
 * placement and settings into matrices and point conversions. The screen size enters through
 * pixelRect; aspect is derived from it and feeds both the projection and the conversions. Nothing
 * is cached, so a change of screen size, viewport or transform shows at the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

bool FieldCodec<Rect>::Read(const json& j, Rect& r, ReadContext& ctx) {
  if (j.is_array() && j.size() == 4) {
    // All four numbers are checked before r is assigned, so a bad array leaves r as it was.
    float f[4];
    for (int i = 0; i < 4; ++i) {
      if (!NumberFits<float>(j[i])) { ctx.Error("expected [x, y, width, height] of finite numbers"); return false; }
      f[i] = j[i].get<float>();
    }
    r = {f[0], f[1], f[2], f[3]};
    return true;
  }
  // The object form may be partial: members left out keep the value r already had, so {"width":
  // 0.5} changes the width alone.
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      if (!v.is_number()) { ctx.Error("expected numbers in a rect"); return false; }
      if (k == "x") r.x = v.get<float>();
      else if (k == "y") r.y = v.get<float>();
      else if (k == "width") r.width = v.get<float>();
      else if (k == "height") r.height = v.get<float>();
      else { ctx.Error("unknown rect member \"" + k + "\" (x, y, width, height)"); return false; }
    }
    return true;
  }
  ctx.Error("expected [x, y, width, height]");
  return false;
}

void Camera::OnEnable() { Engine::Current().Service<RenderWorld>().AddCamera(this); }
void Camera::OnDisable() {
  // The world may already be gone when a camera is disabled, and then there is no list to leave.
  if (auto* w = Engine::Current().FindService<RenderWorld>()) w->RemoveCamera(this);
}

std::vector<Camera*> Camera::allCameras() {
  auto* w = Engine::Current().FindService<RenderWorld>();
  if (!w) return {};
  std::vector<Camera*> out;
  for (auto& c : w->cameras())
    if (c && c->isActiveAndEnabled()) out.push_back(c.get());
  // The sort is stable so that cameras of equal depth keep their order in the world's list and do
  // not swap between frames.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  auto* w = Engine::Current().FindService<RenderWorld>();
  if (!w) return nullptr;
  Camera* first = nullptr;
  for (auto& r : w->cameras()) {
    Camera* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A tagged camera wins even after an untagged one was seen, so the first untagged camera is
    // only remembered until the loop ends.
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Rect Camera::pixelRect() const {
  float w = (float)Screen::width(), h = (float)Screen::height();
  // Both edges are clamped, not the size, so a viewport hanging off the screen is cropped. With x
  // = -0.25 and width = 0.5 the edges are 0 and 0.25, which is 200 pixels of an 800-pixel screen.
  float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.f;
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  // Far is kept beyond near because equal planes would divide by zero in the matrix.
  float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f);
  if (orthographic) return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f);
  return Matrix4x4::Perspective(std::clamp(fieldOfView, 1e-2f, 179.f), a, std::max(n, 1e-4f), f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The inverse of the camera's placement (without scale), with z flipped so that the camera's
  // forward (+z) becomes GL's -z.
  Transform* t = transform();
  Matrix4x4 flip;
  flip.at(2, 2) = -1;
  return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // Maps 0..1 to -1..1 and scales by the half extents of the view at distance d. Orthographic with
  // size 5 and aspect 2, (1, 0.5, 10) becomes the local point (10, 0, 10).
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1, d = v.z;
  float hy = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad / 2) * d;
  float hx = hy * aspect();
  Transform* t = transform();
  return t->position() + t->rotation() * Vector3{nx * hx, ny * hy, d};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Rect p = pixelRect();
  // An empty viewport has no position to divide by, so its centre is used.
  float vx = p.width > 0 ? (s.x - p.x) / p.width : 0.5f;
  float vy = p.height > 0 ? (s.y - p.y) / p.height : 0.5f;
  return ViewportToWorldPoint({vx, vy, s.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Transform* t = transform();
  Vector3 local = Quaternion::Inverse(t->rotation()) * (w - t->position());
  float d = local.z;
  float hy = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad / 2) * d;
  float hx = hy * aspect();
  // In perspective the view shrinks to a point at the camera itself; the centre is returned
  // instead of dividing by zero.
  if (std::fabs(hy) < 1e-12f) return {0.5f, 0.5f, d};
  return {(local.x / hx + 1) / 2, (local.y / hy + 1) / 2, d};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector3 v = WorldToViewportPoint(w);
  Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
  Vector3 a = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
  Ray r;
  r.origin = a;
  if (orthographic) r.direction = transform()->forward().normalized();
  else r.direction = (ScreenToWorldPoint({s.x, s.y, nearClipPlane + 1}) - a).normalized();
  return r;
}

}  // namespace engine
