/*
 * Turns the rope's centre points into a tube mesh. Each LateUpdate with a real renderer takes
 * Rope::Points(), smooths them with CatmullRom, sweeps a ring of vertices along the curve and
 * joins neighbouring rings with triangles. Awake makes the one MeshData, which Rebuild refills in
 * place, so Rebuild does nothing before Awake.
 */
#include "engine/kits/rope/RopeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/kits/rope/Rope.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<Vector3> CatmullRom(const std::vector<Vector3>& p, int pieces) {
  if (p.size() < 3 || pieces <= 1) return p;
  std::vector<Vector3> out;
  out.reserve((p.size() - 1) * pieces + 1);
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    // Beyond either end the missing neighbour is the inner one mirrored through the end point: 0
    // and 1 give p0 = -1.
    Vector3 p0 = i > 0 ? p[i - 1] : p[i] * 2 - p[i + 1];
    Vector3 p1 = p[i], p2 = p[i + 1];
    Vector3 p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1] * 2 - p[i];
    for (int k = 0; k < pieces; ++k) {
      float t = (float)k / pieces, t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f);
    }
  }
  // The spans stop short of t = 1, so the end is added here: 4 points in 3 pieces give 3 * 3 + 1 =
  // 10.
  out.push_back(p.back());
  return out;
}

void RopeRenderer::Awake() {
  mesh_ = std::make_shared<MeshData>();
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  filter->mesh = Mesh::Custom(mesh_);
}

void RopeRenderer::LateUpdate() {
  auto* r = Engine::Current().FindService<Renderer>();
  if (r && !r->isNull()) Rebuild();
}

void RopeRenderer::Rebuild() {
  auto* rope = GetComponent<Rope>();
  if (!rope || !mesh_) return;
  curve_ = CatmullRom(rope->Points(), std::max(1, smoothing));
  const int sides_ = std::clamp(sides, 3, 32);
  const float r = width > 0 ? width * 0.5f : rope->radius;
  MeshData& d = *mesh_;
  d.vertices.clear();
  d.normals.clear();
  d.indices.clear();
  const size_t rings = curve_.size();
  // Indices are 16-bit: at 8 sides a ring has 9 vertices, so 7222 rings fit. Otherwise the mesh
  // stays empty, and the version still rises to show that.
  if (rings < 2 || rings * (sides_ + 1) > 65000) {
    ++d.version;
    return;
  }
  Transform* t = transform();
  // Ring frames carried along the curve (parallel transport), so the tube does not twist.
  Vector3 tangent = (curve_[1] - curve_[0]).normalized();
  // A helper nearly parallel to the tangent would give a cross product near zero, so steep starts
  // use right.
  Vector3 helper = std::fabs(tangent.y) < 0.9f ? Vector3::up() : Vector3::right();
  Vector3 normal = Vector3::Cross(tangent, helper).normalized();
  for (size_t i = 0; i < rings; ++i) {
    Vector3 next = i + 1 < rings ? curve_[i + 1] : curve_[i];
    Vector3 prev = i > 0 ? curve_[i - 1] : curve_[i];
    Vector3 tan = (next - prev).normalized();
    // Coinciding neighbours give no direction; the previous ring's is kept.
    if (tan.sqrMagnitude() < 0.5f) tan = tangent;
    normal = (normal - tan * Vector3::Dot(normal, tan));
    if (normal.sqrMagnitude() < 1e-8f) normal = Vector3::Cross(tan, helper);
    normal = normal.normalized();
    Vector3 binormal = Vector3::Cross(tan, normal);
    tangent = tan;
    // The first vertex is repeated at s = sides_, which makes the ring stride sides_ + 1.
    for (int s = 0; s <= sides_; ++s) {
      float a = 2 * Mathf::PI * s / sides_;
      Vector3 radial = normal * std::cos(a) + binormal * std::sin(a);
      d.vertices.push_back(t->InverseTransformPoint(curve_[i] + radial * r));
      d.normals.push_back(t->InverseTransformDirection(radial));
    }
  }
  for (size_t i = 0; i + 1 < rings; ++i)
    for (int s = 0; s < sides_; ++s) {
      // With 8 sides, ring 1 and s = 0 give a = 9, b = 18: triangles 9, 18, 10 and 10, 18, 19.
      auto a = (unsigned short)(i * (sides_ + 1) + s), b = (unsigned short)(a + sides_ + 1);
      d.indices.insert(d.indices.end(), {a, b, (unsigned short)(a + 1), (unsigned short)(a + 1), b, (unsigned short)(b + 1)});
    }
  Bounds bounds{d.vertices[0], {}};
  for (auto& v : d.vertices) bounds.Encapsulate(v);
  d.bounds = bounds;
  ++d.version;
}

}  // namespace engine
