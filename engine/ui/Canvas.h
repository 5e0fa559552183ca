#pragma once
// A canvas is the root of a tree of UI elements.
//   ScreenSpaceOverlay  drawn over everything after the cameras; world units are virtual-screen
//                       pixels (origin bottom left)
//   ScreenSpaceCamera   placed `planeDistance` in front of `worldCamera` and drawn by it, after
//                       its world objects; without a camera it behaves as an overlay
// Root canvases draw in order of sortingOrder (then hierarchy order) and are hit-tested in the
// reverse order. A nested canvas is an ordinary element unless it sets overrideSorting.
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  bool overrideSorting = false;

  // Pixels of the virtual screen per canvas unit (set from the CanvasScaler).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }
  // A root canvas: no canvas above it, or overrideSorting (drawn and sorted on its own).
  bool isRootCanvas() const;
  // A top canvas: no canvas above it (it is laid out on the screen, not in a parent).
  bool isTopCanvas() const { return parentCanvas() == nullptr; }
  // The canvas this one is nested in (null for a top canvas).
  Canvas* parentCanvas() const;
  // The camera that draws this canvas (null: overlay).
  Camera* drawingCamera() const;
  RectTransform* rectTransform() const;

  // Places the root rect on the screen (overlay) or in front of the camera.
  void UpdateRoot();
  // The canvas's world-space picture of a virtual-screen point: a ray towards its plane.
  Ray ScreenRay(Vector2 screen) const;
  // A world point of this canvas projected to the virtual screen.
  Vector2 WorldToScreen(Vector3 world) const;
  // The view-projection matrix that draws this canvas to the virtual screen.
  Matrix4x4 viewProjection() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Canvas>& r) {
    r.Field("renderMode", &Canvas::renderMode);
    r.Field("worldCamera", &Canvas::worldCamera);
    r.Field("planeDistance", &Canvas::planeDistance);
    r.Field("sortingOrder", &Canvas::sortingOrder);
    r.Field("sortingLayerName", &Canvas::sortingLayerName);
    r.Field("overrideSorting", &Canvas::overrideSorting);
  }

 private:
  float scaleFactor_ = 1;
  // The pose UpdateRoot last gave a parented root, and what it was computed from: placing it
  // through its parent inverts the parent's matrix, which is skipped while none of it changed.
  struct Placed {
    bool valid = false;
    float parent[16];
    Vector3 pos, localPosition, localScale, parentScale;
    Quaternion rot, localRotation, parentRotation;
    float unit = 0;
  } placed_;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets its canvas's scale factor from the virtual screen size. Defaults to scaling with the
// screen size against a 1080 x 1920 portrait reference.
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0: match width, 1: match height
  float scaleFactor = 1;         // ConstantPixelSize
  float referencePixelsPerUnit = 100;

  // The factor for a screen of the given size.
  float ComputeScale(float screenWidth, float screenHeight) const;
  void Apply();
  void Awake() override { Apply(); }

  static void Reflect(Reflector<CanvasScaler>& r) {
    r.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    r.Field("referenceResolution", &CanvasScaler::referenceResolution);
    r.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    r.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    r.Field("scaleFactor", &CanvasScaler::scaleFactor);
    r.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
  }
};

// Fades and switches a subtree: alpha multiplies every graphic below, interactable off
// disables its selectables, blocksRaycasts off lets the pointer through the whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<CanvasGroup>& r) {
    r.Field("alpha", &CanvasGroup::alpha);
    r.Field("interactable", &CanvasGroup::interactable);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
  // The combined values of the groups on `t` and above.
  static float GroupAlpha(const Transform* t);
  static bool GroupInteractable(const Transform* t);
  static bool GroupBlocksRaycasts(const Transform* t);
};

}  // namespace engine

GB_ENUM(engine::RenderMode, {"ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", engine::RenderMode::ScreenSpaceCamera}, {"WorldSpace", engine::RenderMode::WorldSpace})
GB_ENUM(engine::ScaleMode, {"ConstantPixelSize", engine::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", engine::ScaleMode::ScaleWithScreenSize})
GB_ENUM(engine::ScreenMatchMode, {"MatchWidthOrHeight", engine::ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", engine::ScreenMatchMode::Expand}, {"Shrink", engine::ScreenMatchMode::Shrink})
