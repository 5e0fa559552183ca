#pragma once
// A camera: draws the objects whose layer is in its culling mask into its viewport of the
// virtual screen (Screen::width() x Screen::height(), origin at the bottom left). Cameras draw in
// order of `depth`; the camera's forward (+z of its transform) is the view direction.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  // Values of clearFlags.
  static constexpr int Skybox = 1;      // drawn as a clear with backgroundColor
  static constexpr int SolidColor = 2;
  static constexpr int Depth = 3;       // keeps colour, clears depth
  static constexpr int Nothing = 4;

  bool orthographic = true;
  float orthographicSize = 5;  // half the view height, world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int clearFlags = SolidColor;
  float depth = 0;
  int cullingMask = -1;
  Rect rect{0, 0, 1, 1};  // normalised viewport

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();
  // Every enabled camera, in drawing order (depth, then creation).
  static std::vector<Camera*> allCameras();

  // The viewport in virtual-screen pixels, and its width / height.
  Rect pixelRect() const;
  float aspect() const;

  // Screen point (x, y in pixels; z = distance in front of the camera) to world and back.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // GL-convention matrices: camera space looks down -z.
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  bool Culls(int layer) const { return (cullingMask & (1 << (layer & 31))) == 0; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Camera>& r) {
    r.Field("orthographic", &Camera::orthographic);
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("nearClipPlane", &Camera::nearClipPlane);
    r.Field("farClipPlane", &Camera::farClipPlane);
    r.Field("backgroundColor", &Camera::backgroundColor);
    r.Field("clearFlags", &Camera::clearFlags);
    r.Field("depth", &Camera::depth);
    r.Field("cullingMask", &Camera::cullingMask);
    r.Field("rect", &Camera::rect);
  }
};

template <>
struct FieldCodec<Rect> {
  // [x, y, width, height] or {"x", "y", "width", "height"}.
  static bool Read(const json& j, Rect& r, ReadContext& ctx);
  static json Write(const Rect& r) { return json::array({r.x, r.y, r.width, r.height}); }
};

}  // namespace engine
