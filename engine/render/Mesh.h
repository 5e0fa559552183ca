#pragma once
// Primitive meshes and the components that draw them. A mesh is named in content ("Cube",
// "Sphere", "Cylinder", "Capsule", "Plane", "Quad") with the usual unit sizes: the cube, sphere
// (diameter 1), cylinder and capsule (height 2, diameter 1) are centred on the origin; the plane
// is 10 x 10 on XZ; the quad 1 x 1 on XY facing -z. A mesh made by code (a rope's tube) holds its
// own geometry, shared with whoever draws it; whoever changes it bumps its version so that the
// renderer uploads it again.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

enum class PrimitiveType { None, Cube, Sphere, Cylinder, Capsule, Plane, Quad };

struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<unsigned short> indices;
  Bounds bounds;
  unsigned version = 0;  // bumped on each change of a code-made mesh
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(PrimitiveType t) : type(t) {}
  // A mesh of code-made geometry (not written to content: it is made again by its code).
  static Mesh Custom(std::shared_ptr<MeshData> data);
  PrimitiveType type = PrimitiveType::None;
  std::shared_ptr<MeshData> custom;
  std::string name() const;
  static bool FromName(const std::string& n, Mesh& out);
  // Local bounds, known without building the geometry.
  Bounds bounds() const;
  // Geometry, built once per primitive type and shared.
  const MeshData& data() const;
  explicit operator bool() const { return type != PrimitiveType::None || (custom && !custom->indices.empty()); }
};

template <>
struct FieldCodec<Mesh> {
  static bool Read(const json& j, Mesh& m, ReadContext& ctx);
  static json Write(const Mesh& m) { return m.type != PrimitiveType::None ? json(m.name()) : json(nullptr); }
};

class MeshFilter : public Component {
 public:
  Mesh mesh;
  static void Reflect(Reflector<MeshFilter>& r) { r.Field("mesh", &MeshFilter::mesh); }
};

class MeshRenderer : public RendererBase {
 public:
  Material material;
  bool receiveLight = true;
  // World bounds of the mesh of this object's MeshFilter.
  Bounds bounds() const override;
  void SetColor(const std::string& property, Color c) { material.SetColor(property, c); }
  Color GetColor(const std::string& property) const { return material.GetColor(property); }

  static void Reflect(Reflector<MeshRenderer>& r) {
    r.Base<RendererBase>();
    r.Field("material", &MeshRenderer::material);
  }
};

// A directional light: parallel rays along the transform's forward.
class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;
  Color ambient{0.35f, 0.35f, 0.4f, 1};
  static Light* main();  // the first enabled light, or null
  static void Reflect(Reflector<Light>& r) {
    r.Field("color", &Light::color);
    r.Field("intensity", &Light::intensity);
    r.Field("ambient", &Light::ambient);
  }
};

}  // namespace engine
