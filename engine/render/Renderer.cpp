#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

RenderWorld::RenderWorld(Engine& e) : e_(e) {
  // Scripted taps on world objects land where the main camera shows them: a renderer's bounds
  // centre, else the object's position. UI elements are located by the UI.
  e_.screenLocators.push_back([](GameObject* go) -> std::optional<Vector2> {
    if (!go || go->transform()->isRectTransform()) return std::nullopt;
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 p = go->transform()->position();
    if (auto* r = go->GetComponent<RendererBase>(); r && r->enabled()) p = r->bounds().center;
    Vector3 s = cam->WorldToScreenPoint(p);
    if (s.z <= 0) return std::nullopt;  // behind the camera
    return Vector2{s.x, s.y};
  });
  layers_ = {"Default"};
  auto text = Resources::LoadText("sorting_layers");
  if (!text) return;
  // A damaged file is a content error like any other: the run says so and ends with exit 4.
  json j;
  std::string why;
  if (!ParseJsonBounded(*text, kContentJsonDepth, j, why) || !j.is_array()) {
    e_.ReportContentError("sorting_layers.json: expected a list of layer names" + (why.empty() ? std::string() : " (" + why + ")"));
    return;
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < j.size(); ++i) {
    if (j[i].is_string()) names.push_back(j[i].get<std::string>());
    else e_.ReportContentError("sorting_layers.json: [" + std::to_string(i) + "]: a layer name must be a text, got " + JsonExcerpt(j[i]));
  }
  SetSortingLayers(std::move(names));
}

void RenderWorld::SetSortingLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  layers_ = std::move(names);
}

int RenderWorld::SortingLayerIndex(const std::string& name) {
  if (name.empty() || name == "Default") {
    auto it = std::find(layers_.begin(), layers_.end(), "Default");
    return (int)(it - layers_.begin());
  }
  auto it = std::find(layers_.begin(), layers_.end(), name);
  if (it != layers_.end()) return (int)(it - layers_.begin());
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    Debug::LogWarning("unknown sorting layer \"" + name + "\"; drawn as Default");
  }
  return SortingLayerIndex("Default");
}

void RenderWorld::AddCamera(Camera* c) {
  for (auto& r : cameras_)
    if (r.get() == c) return;
  cameras_.push_back(c);
}

void RenderWorld::RemoveCamera(Camera* c) {
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [c](auto& r) { return !r || r.get() == c; }), cameras_.end());
}

const std::vector<Ref<Camera>>& RenderWorld::cameras() {
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](auto& r) { return !r; }), cameras_.end());
  return cameras_;
}

// ---------------------------------------------------------------------------------------------
void Renderer::Render() {
  ++frames_;
  DrawScene();
  RunOverlays();
}

void Renderer::RunOverlays() {
  commands_.clear();
  auto list = overlays_;  // a callback may add or remove overlays
  for (auto& o : list) o.draw(*this);
}

int Renderer::AddOverlay(std::function<void(Renderer&)> draw, int order) {
  int id = nextId_++;
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int v, const Overlay& x) { return v < x.order; });
  overlays_.insert(at, Overlay{id, order, std::move(draw)});
  return id;
}

void Renderer::TakeOverlaysFrom(Renderer& other) {
  for (auto& o : other.overlays_) {
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), o.order, [](int v, const Overlay& x) { return v < x.order; });
    overlays_.insert(at, o);
  }
  nextId_ = std::max(nextId_, other.nextId_);
  other.overlays_.clear();
}

void Renderer::RemoveOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](auto& o) { return o.id == id; }), overlays_.end());
}

void Renderer::DrawRect(Rect r, Color c, float radius) {
  DrawCommand d;
  d.kind = DrawCommand::Kind::Rect;
  d.rect = r;
  d.color = c;
  d.radius = radius;
  commands_.push_back(std::move(d));
}

void Renderer::DrawText(const std::string& text, Rect r, float size, Color c, TextAnchor align) {
  DrawCommand d;
  d.kind = DrawCommand::Kind::Text;
  d.rect = r;
  d.color = c;
  d.text = text;
  d.size = size;
  d.align = align;
  commands_.push_back(std::move(d));
}

}  // namespace engine
