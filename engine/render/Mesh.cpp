/*
 * Builds the primitive shapes, looks meshes up by name or from JSON, and computes their bounds. A
 * Mesh is either shared custom data, which takes precedence, or a primitive type whose geometry
 * Build makes on the first call of data() and which is then kept for the whole program. Build
 * composes the shapes from quads, lathed profiles and caps through one Builder. Mesh::bounds()
 * answers for primitives from constants, so it builds nothing.
 */
#include "engine/render/Mesh.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// None has no entry, so name() gives an empty string for it and FromName cannot produce it.
const std::pair<const char*, PrimitiveType> kNames[] = {{"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere},
                                                        {"Cylinder", PrimitiveType::Cylinder}, {"Capsule", PrimitiveType::Capsule},
                                                        {"Plane", PrimitiveType::Plane},       {"Quad", PrimitiveType::Quad}};

struct Builder {
  MeshData d;
  // The returned index has 16 bits, so one mesh can address at most 65536 vertices.
  unsigned short Vertex(Vector3 p, Vector3 n) {
    d.vertices.push_back(p);
    d.normals.push_back(n.normalized());
    return (unsigned short)(d.vertices.size() - 1);
  }
  void Tri(unsigned short a, unsigned short b, unsigned short c) { d.indices.insert(d.indices.end(), {a, b, c}); }
  // The four vertices are not shared with other quads, so each cube face keeps its flat normal: 6
  // faces make 24 vertices.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 e, Vector3 n) {
    auto i0 = Vertex(a, n), i1 = Vertex(b, n), i2 = Vertex(c, n), i3 = Vertex(e, n);
    Tri(i0, i1, i2);
    Tri(i0, i2, i3);
  }
};

// A surface of revolution around y from a profile of (radius, y) points, with normals from the
// profile's own normals.
void Lathe(Builder& b, const std::vector<std::array<float, 4>>& profile, int segments) {
  int rows = (int)profile.size();
  unsigned short base = (unsigned short)b.d.vertices.size();
  // A row has segments + 1 vertices, the last at the place of the first, so the strip closes
  // without wrapping its indices.
  for (int i = 0; i < rows; ++i)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * Mathf::PI * s / segments;
      float c = std::cos(a), sn = std::sin(a);
      auto& p = profile[i];
      b.Vertex({p[0] * c, p[1], p[0] * sn}, {p[2] * c, p[3], p[2] * sn});
    }
  for (int i = 0; i + 1 < rows; ++i)
    for (int s = 0; s < segments; ++s) {
      // c is the same angle one row on. With 24 segments a row is 25 vertices, so i = 1, s = 2
      // gives a = base + 27 and c = base + 52.
      unsigned short a = base + i * (segments + 1) + s, c = a + segments + 1;
      b.Tri(a, c, a + 1);
      b.Tri(a + 1, c, c + 1);
    }
}

// The rim gets its own vertices because its normals point along y, not outwards as on the side; 24
// segments make 26 vertices and 24 triangles.
void Cap(Builder& b, float y, float r, float ny, int segments) {
  unsigned short centre = b.Vertex({0, y, 0}, {0, ny, 0});
  unsigned short first = (unsigned short)b.d.vertices.size();
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * Mathf::PI * s / segments;
    b.Vertex({r * std::cos(a), y, r * std::sin(a)}, {0, ny, 0});
  }
  for (int s = 0; s < segments; ++s) b.Tri(centre, first + s, first + s + 1);
}

MeshData Build(PrimitiveType t) {
  Builder b;
  const int seg = 24;
  switch (t) {
    case PrimitiveType::Cube: {
      float h = 0.5f;
      b.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
      b.Quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
      b.Quad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
      b.Quad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
      b.Quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
      b.Quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
      break;
    }
    case PrimitiveType::Sphere: {
      std::vector<std::array<float, 4>> prof;
      for (int i = 0; i <= 16; ++i) {
        float a = -Mathf::PI / 2 + Mathf::PI * i / 16;
        prof.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
      }
      Lathe(b, prof, seg);
      break;
    }
    case PrimitiveType::Cylinder:
      Lathe(b, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, seg);
      Cap(b, 1, 0.5f, 1, seg);
      Cap(b, -1, 0.5f, -1, seg);
      break;
    case PrimitiveType::Capsule: {
      std::vector<std::array<float, 4>> prof;
      // Two half spheres centred at y -0.5 and 0.5. Lathe joins the last row of the lower one to
      // the first row of the upper one, which forms the straight side.
      for (int i = 0; i <= 8; ++i) {
        float a = -Mathf::PI / 2 + (Mathf::PI / 2) * i / 8;
        prof.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
      }
      for (int i = 0; i <= 8; ++i) {
        float a = (Mathf::PI / 2) * i / 8;
        prof.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
      }
      Lathe(b, prof, seg);
      break;
    }
    case PrimitiveType::Plane:
      b.Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
      break;
    case PrimitiveType::Quad:
      b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
      break;
    case PrimitiveType::None:
      break;
  }
  if (!b.d.vertices.empty()) {
    b.d.bounds = {b.d.vertices[0], {}};
    for (auto& v : b.d.vertices) b.d.bounds.Encapsulate(v);
  }
  return b.d;
}

}  // namespace

std::string Mesh::name() const {
  for (auto& [n, t] : kNames)
    if (t == type) return n;
  return "";
}

bool Mesh::FromName(const std::string& n, Mesh& out) {
  for (auto& [name, t] : kNames)
    if (n == name) { out = Mesh(t); return true; }
  return false;
}

// The data is shared, so copies of the Mesh see the same MeshData; a null pointer leaves a mesh
// that goes by its type.
Mesh Mesh::Custom(std::shared_ptr<MeshData> data) {
  Mesh m;
  m.custom = std::move(data);
  return m;
}

// The constants must match the sizes used in Build; custom data must arrive with its bounds
// already set.
Bounds Mesh::bounds() const {
  if (custom) return custom->bounds;
  switch (type) {
    case PrimitiveType::Cube: return {{}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Sphere: return {{}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Cylinder:
    case PrimitiveType::Capsule: return {{}, {0.5f, 1, 0.5f}};
    case PrimitiveType::Plane: return {{}, {5, 0, 5}};
    case PrimitiveType::Quad: return {{}, {0.5f, 0.5f, 0}};
    case PrimitiveType::None: break;
  }
  return {};
}

const MeshData& Mesh::data() const {
  if (custom) return *custom;
  static std::array<MeshData, 7> cache;
  static std::array<bool, 7> built{};
  int i = (int)type;
  // The type's value is the slot, so a new PrimitiveType needs both arrays enlarged.
  if (!built[i]) { cache[i] = Build(type); built[i] = true; }
  return cache[i];
}

bool FieldCodec<Mesh>::Read(const json& j, Mesh& m, ReadContext& ctx) {
  if (j.is_null()) { m = {}; return true; }
  // Any other JSON becomes an empty name, which matches no mesh and ends in the error below.
  std::string n = j.is_string() ? j.get<std::string>() : (j.is_object() && j.contains("mesh") && j["mesh"].is_string()) ? j["mesh"].get<std::string>() : "";
  if (Mesh::FromName(n, m)) return true;
  ctx.Error("expected a mesh name: Cube, Sphere, Cylinder, Capsule, Plane or Quad");
  return false;
}

Bounds MeshRenderer::bounds() const {
  auto* f = GetComponent<MeshFilter>();
  Transform* t = transform();
  if (!f || !f->mesh) return {t->position(), {}};
  Bounds local = f->mesh.bounds();
  Matrix4x4 m = t->localToWorldMatrix();
  Bounds b{m.MultiplyPoint3x4(local.min()), {}};
  Vector3 lo = local.min(), hi = local.max();
  // The bits of i pick the corner: 5 takes hi.x, lo.y, hi.z. All eight are needed, since a
  // rotation can make any of them the outermost.
  for (int i = 0; i < 8; ++i) b.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return b;
}

// Gives the first enabled light in the search's order, or null when there is none, so callers must
// check.
Light* Light::main() {
  for (auto* l : FindObjectsOfType<Light>())
    if (l->enabled()) return l;
  return nullptr;
}

}  // namespace engine
