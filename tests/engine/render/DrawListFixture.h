#pragma once
// A small scene for the draw list: a camera with sprites over three sorting layers and orders, two
// at one order and different distances, an opaque cube, a line, a canvas drawn by the camera, two
// overlay canvases (one with a mask that hides its own graphic and clips its child, a text run)
// and one overlay rectangle; plus things that draw nothing (disabled, inactive, culled,
// transparent, without a sprite).
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Loader.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace drawfixture {

inline const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 3, "cullingMask": -257}]},
  {"name": "Front", "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [50, 50]}, "sortingOrder": 2}]},
  {"name": "Near", "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [50, 50]}}]},
  {"name": "Far", "transform": {"position": [0, 0, 5]},
   "components": [{"type": "SpriteRenderer", "sprite": {"shape": "circle", "size": [50, 50]}}]},
  {"name": "Mid", "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [50, 50]}, "sortingOrder": 1}]},
  {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [50, 50]},
                                   "sortingLayerName": "Background", "sortingOrder": 9}]},
  {"name": "Box", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"}]},
  {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[-1, -1, 0], [1, -1, 0]], "sortingOrder": 3}]},
  {"name": "Disabled", "components": [{"type": "SpriteRenderer", "enabled": false, "sprite": {"shape": "rect", "size": [50, 50]}}]},
  {"name": "Inactive", "active": false, "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [50, 50]}}]},
  {"name": "Culled", "layer": 8, "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [50, 50]}}]},
  {"name": "Clear", "components": [{"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [50, 50]}, "color": [1, 1, 1, 0]}]},
  {"name": "NoSprite", "components": [{"type": "SpriteRenderer"}]},
  {"name": "Hud", "rect": {}, "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"}, {"type": "CanvasScaler"}],
   "children": [{"name": "HudImage", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}]}]},
  {"name": "Top", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "CanvasScaler"}],
   "children": [{"name": "TopImage", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}]}]},
  {"name": "Overlay", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
     {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 400], "sizeDelta": [200, 100]},
      "components": [{"type": "Image", "color": "#3060C0"}, {"type": "Mask", "showMaskGraphic": false}],
      "children": [{"name": "Inside", "rect": {"sizeDelta": [400, 40]}, "components": [{"type": "Image", "color": "#FF0000"}]}]},
     {"name": "Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120]},
      "components": [{"type": "Text", "text": "关卡 7", "fontSize": 50, "alignment": "MiddleCenter", "color": "#202020"}]},
     {"name": "Faded", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
     {"name": "Gone", "active": false, "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}]}
   ]}
]})";

// Builds the scene into `e` and adds an overlay rectangle; false with the first error.
inline bool Build(engine::Engine& e, std::string& error) {
  using namespace engine;
  e.Service<RenderWorld>().SetSortingLayers({"Background", "Default", "Foreground"});
  std::vector<std::string> errors;
  if (!BuildSceneFromJson(e, e.activeScene(), json::parse(kScene), "drawlist.json", errors) || !errors.empty()) {
    error = errors.empty() ? "the scene was not built" : errors[0];
    return false;
  }
  for (auto* r : e.activeScene().rootObjects()) e.ActivateTree(r);
  GameObject* hud = GameObject::Find("Hud");
  GameObject* cam = GameObject::Find("Main Camera");
  if (!hud || !cam) {
    error = "the fixture's camera or camera canvas is missing";
    return false;
  }
  hud->GetComponent<Canvas>()->worldCamera = cam->GetComponent<Camera>();
  e.Service<Renderer>().AddOverlay([](Renderer& r) { r.DrawRect({10, 10, 40, 40}, Color{1, 0, 1, 1}, 8); });
  return true;
}

// The list as "Kind Name" lines (overlay commands have no name).
inline std::vector<std::string> Trace(const engine::DrawList& list) {
  std::vector<std::string> out;
  for (const engine::DrawItem& d : list) {
    std::string name = d.source ? d.source->gameObject()->name : std::string();
    out.push_back(std::string(engine::DrawKindName(d.kind)) + (name.empty() ? "" : " " + name));
  }
  return out;
}

}  // namespace drawfixture
