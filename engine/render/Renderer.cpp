/*
 * Turns the scene into one ordered list of draw items per frame and hands it to a backend hook.
 * Render() fixes the sequence: the scene's items are listed, overlay callbacks append theirs, then
 * Execute receives the result. Renderers are searched for only when a version counter changes,
 * filtered each frame into candidates, and sorted anew for each camera. Sorting layers come from
 * RenderWorld, which reads them from content when constructed and keeps a Default layer to fall
 * back on.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/render/Billboards.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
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
  // Set before any early return: with no file, or one that is not a list, Default alone stays in
  // force, and SortingLayerIndex needs it to exist.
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
    // A bad entry is reported and left out, and the rest close up: ["A", 5, "B"] gives A and B
    // neighbouring indices.
    if (j[i].is_string()) names.push_back(j[i].get<std::string>());
    else e_.ReportContentError("sorting_layers.json: [" + std::to_string(i) + "]: a layer name must be a text, got " + JsonExcerpt(j[i]));
  }
  SetSortingLayers(std::move(names));
}

// The position in the list is the drawing order, lower first. Default keeps its place when listed,
// so ["Background", "Default"] gives it index 1; otherwise it goes in front, and ["Background"]
// becomes Default 0, Background 1.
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
  // The lookup runs per sorted renderer, camera and frame, so without warned_ one misspelt name
  // would flood the log.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    Debug::LogWarning("unknown sorting layer \"" + name + "\"; drawn as Default");
  }
  // Recurses once at most, because the Default branch above returns directly.
  return SortingLayerIndex("Default");
}

void RenderWorld::AddCamera(Camera* c) {
  for (auto& r : cameras_)
    if (r.get() == c) return;
  cameras_.push_back(c);
}

void RenderWorld::RemoveCamera(Camera* c) {
  // Also sweeps out references whose camera is gone.
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [c](auto& r) { return !r || r.get() == c; }), cameras_.end());
}

// Dead references are dropped on each call. The result refers to the member itself, so a caller
// must not add or remove cameras while iterating over it.
const std::vector<Ref<Camera>>& RenderWorld::cameras() {
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](auto& r) { return !r; }), cameras_.end());
  return cameras_;
}

// ---------------------------------------------------------------------------------------------
void Renderer::Render() {
  ++frames_;
  BuildDrawList();
  RunOverlays();
  Execute(list_);
}

// found_ holds raw pointers, to be used only while both version counters still match the values
// stored here; BuildDrawList compares them before it reads the list.
void Renderer::FindRenderers() {
  found_.clear();
  foundHierarchy_ = e_.hierarchyVersion();
  foundComponents_ = e_.componentsVersion();
  InHierarchyOrder(e_, [&](Transform* t) {
    GameObject* go = t->gameObject();
    for (auto& up : go->components()) {
      const Component* c = up.get();
      Drawn drawn;
      // Classify costs up to four dynamic_casts, so its answer is kept per registered type. A
      // component without type info has no key to keep it under and is classified again on each
      // walk.
      if (const void* type = c->typeInfo()) {
        auto known = drawnByType_.find(type);
        if (known == drawnByType_.end()) known = drawnByType_.emplace(type, Classify(c)).first;
        drawn = known->second;
      } else {
        drawn = Classify(c);
      }
      if (drawn != Drawn::Nothing) found_.push_back({static_cast<const RendererBase*>(c), t, go, drawn});
    }
    return true;
  });
}

void Renderer::BuildDrawList() {
  list_.Clear();
  // The renderers that draw now, in hierarchy order (an inactive object hides its subtree).
  if (foundHierarchy_ != e_.hierarchyVersion() || foundComponents_ != e_.componentsVersion()) FindRenderers();
  // Enabled and active states are tested every frame, so switching a renderer or an object on or
  // off needs no new search.
  candidates_.clear();
  for (const Found& f : found_)
    if (f.renderer->enabled() && f.object->activeInHierarchy())
      candidates_.push_back({f.renderer, f.transform, f.object->layer, f.drawn});
  roots_.clear();
  auto* world = e_.FindService<RenderWorld>();
  // roots_ stays empty without a world or a roots callback, which is why the loops below use world
  // unchecked. Whoever sets roots must set emit too.
  if (world && world->canvases.roots) world->canvases.roots(roots_);
  for (Camera* cam : Camera::allCameras()) {
    Rect pr = cam->pixelRect();
    // A camera with no area is skipped together with the canvases assigned to it, since the last
    // loop takes only canvases with a null camera.
    if (pr.width <= 0 || pr.height <= 0) continue;
    AddCamera(cam);
    for (auto& [canvas, by] : roots_)
      if (by == cam) world->canvases.emit(list_, canvas);
  }
  for (auto& [canvas, by] : roots_)
    if (!by) world->canvases.emit(list_, canvas);
}

// The first match wins, so a class derived from one of these is drawn as its base. AddCamera
// relies on the answer for its static_casts: a new kind needs a test here, a Drawn value and a
// case in that switch.
Renderer::Drawn Renderer::Classify(const Component* c) {
  if (dynamic_cast<const SpriteRenderer*>(c)) return Drawn::Sprite;
  if (dynamic_cast<const LineRenderer*>(c)) return Drawn::Line;
  if (dynamic_cast<const MeshRenderer*>(c)) return Drawn::Mesh;
  if (dynamic_cast<const BillboardRenderer*>(c)) return Drawn::Billboards;
  return Drawn::Nothing;
}

// Appends one camera's block: the Camera item, opaque meshes in hierarchy order, then the sorted
// rest. candidates_ is shared by all cameras, while sorted_ is refilled for each.
void Renderer::AddCamera(const Camera* cam) {
  DrawItem& head = list_.Add(DrawKind::Camera, cam);
  head.camera = cam;
  head.transform = cam->transform();
  head.rect = cam->pixelRect();
  head.clearFlags = cam->clearFlags;
  head.background = cam->backgroundColor;
  head.viewProjection = cam->viewProjectionMatrix();
  auto* world = e_.FindService<RenderWorld>();
  Vector3 camPos = cam->transform()->position(), fwd = cam->transform()->forward();
  // Adds nothing for an object without a MeshFilter or with an empty mesh. The item points at the
  // filter's mesh instead of copying it, so it must not be used after the component is gone.
  auto addMesh = [&](const MeshRenderer* mr, const Transform* t, bool opaque) {
    const auto* f = mr->gameObject()->GetComponent<MeshFilter>();
    if (!f || !f->mesh) return;
    DrawItem& d = list_.Add(DrawKind::Mesh, mr);
    d.transform = t;
    d.meshRenderer = mr;
    d.mesh = &f->mesh;
    d.opaque = opaque;
  };
  // Opaque meshes first, with depth written; the rest sorted, farther first.
  sorted_.clear();
  int index = 0;
  for (const Candidate& c : candidates_) {
    if (cam->Culls(c.layer)) continue;
    const RendererBase* r = c.renderer;
    if (c.drawn == Drawn::Mesh) {
      auto* mr = static_cast<const MeshRenderer*>(r);
      // Alpha 1 goes straight to the list, ignoring sorting layer and order; alpha 0.99 falls
      // through and is sorted among the sprites and lines.
      if (mr->material.color.a >= 0.999f) {
        addMesh(mr, c.transform, true);
        continue;
      }
    }
    int layer = world ? world->SortingLayerIndex(r->sortingLayerName) : 0;
    // Distance along the view direction only: with the camera at (0, 0, -10) looking along +z, an
    // object at (3, 4, 5) has depth 15, whatever its sideways offset.
    float depth = Vector3::Dot(c.transform->position() - camPos, fwd);
    // Keeps a pointer into candidates_, which must stay unchanged until the loop below has
    // finished.
    sorted_.push_back({&c, layer, r->sortingOrder, depth, index++});
  }
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (std::fabs(a.depth - b.depth) > 1e-5f) return a.depth > b.depth;  // farther first
    return a.index < b.index;
  });
  for (const Sorted& s : sorted_) {
    const Candidate& c = *s.candidate;
    switch (c.drawn) {
      case Drawn::Sprite: {
        auto* sr = static_cast<const SpriteRenderer*>(c.renderer);
        if (!sr->sprite || sr->color.a <= 0.001f) break;
        DrawItem& d = list_.Add(DrawKind::Sprite, sr);
        d.transform = c.transform;
        d.sprite = sr->sprite;
        d.rect = sr->localRect();
        d.color = sr->color;
        d.flipX = sr->flipX;
        d.flipY = sr->flipY;
        d.shapeSize = sr->sprite.pixelSize();
        // An explicit size is in world units and replaces the pixel size only when both sides are
        // positive: 2 x 1 at 100 pixels per unit gives 200 x 100.
        if (sr->size.x > 0 && sr->size.y > 0) d.shapeSize = sr->size * sr->sprite.pixelsPerUnit();
        break;
      }
      case Drawn::Line: {
        auto* lr = static_cast<const LineRenderer*>(c.renderer);
        if (lr->positionCount() < 2) break;
        DrawItem& d = list_.Add(DrawKind::Line, lr);
        d.transform = c.transform;
        d.line = lr;
        d.color = lr->startColor;
        break;
      }
      case Drawn::Mesh: addMesh(static_cast<const MeshRenderer*>(c.renderer), c.transform, false); break;
      case Drawn::Billboards: {
        auto* br = static_cast<const BillboardRenderer*>(c.renderer);
        Sprite sprite = br->billboardSprite();
        if (!sprite) break;
        DrawItem& d = list_.Add(DrawKind::Billboards, br);
        d.transform = c.transform;
        d.billboards = br;
        d.sprite = std::move(sprite);
        break;
      }
      case Drawn::Nothing: break;
    }
  }
}

// Callbacks fill commands_ through DrawRect and DrawText, and the commands are then copied into
// the list as items with no source component. commands_ itself is kept until the next frame for
// overlayCommands().
void Renderer::RunOverlays() {
  commands_.clear();
  auto list = overlays_;  // a callback may add or remove overlays
  // Running from the copy means that an overlay removed by an earlier callback still draws this
  // frame, and one added now starts with the next.
  for (auto& o : list) o.draw(*this);
  for (const DrawCommand& c : commands_) {
    DrawItem& d = list_.Add(c.kind == DrawCommand::Kind::Rect ? DrawKind::Rect : DrawKind::Label, nullptr);
    d.rect = c.rect;
    d.color = c.color;
    d.radius = c.radius;
    if (c.kind == DrawCommand::Kind::Text) {
      d.text = c.text;
      d.fontSize = c.size;
      d.align = c.align;
    }
  }
}

// ---------------------------------------------------------------------------------------------
const char* DrawKindName(DrawKind k) {
  switch (k) {
    case DrawKind::Camera: return "Camera";
    case DrawKind::Mesh: return "Mesh";
    case DrawKind::Sprite: return "Sprite";
    case DrawKind::Line: return "Line";
    case DrawKind::Billboards: return "Billboards";
    case DrawKind::Canvas: return "Canvas";
    case DrawKind::Image: return "Image";
    case DrawKind::Text: return "Text";
    case DrawKind::Rect: return "Rect";
    case DrawKind::Label: return "Label";
  }
  return "?";
}

// Reuses slots from earlier frames before growing items_. The assignment resets only the
// DrawItemFields part, so text and font are cleared separately. Fill the returned item before
// calling Add again, as growth may move it.
DrawItem& DrawList::Add(DrawKind kind, const Component* source) {
  if (size_ == items_.size()) items_.emplace_back();
  DrawItem& d = items_[size_++];
  // Back to the defaults, keeping the strings' buffers.
  static const DrawItemFields kDefaults;
  static_cast<DrawItemFields&>(d) = kDefaults;
  d.text.clear();
  d.font.clear();
  d.kind = kind;
  d.source = source;
  return d;
}

size_t DrawList::Count(DrawKind kind) const {
  size_t n = 0;
  for (const DrawItem& d : *this) n += d.kind == kind;
  return n;
}

int Renderer::AddOverlay(std::function<void(Renderer&)> draw, int order) {
  int id = nextId_++;
  // upper_bound places a new overlay after those of equal order: adding order 0 to orders 0, 0, 10
  // puts it third, so it draws over the earlier two.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int v, const Overlay& x) { return v < x.order; });
  overlays_.insert(at, Overlay{id, order, std::move(draw)});
  return id;
}

void Renderer::TakeOverlaysFrom(Renderer& other) {
  for (auto& o : other.overlays_) {
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), o.order, [](int v, const Overlay& x) { return v < x.order; });
    overlays_.insert(at, o);
  }
  // Ids handed out from now on must not repeat one taken over: if the other renderer would have
  // given 5 next and this one 1, this one continues at 5.
  nextId_ = std::max(nextId_, other.nextId_);
  other.overlays_.clear();
}

void Renderer::RemoveOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](auto& o) { return o.id == id; }), overlays_.end());
}

// For use inside an overlay callback: RunOverlays empties commands_ before the callbacks run, so a
// command queued at another time never reaches the list.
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
