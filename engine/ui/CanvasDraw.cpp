/*
 * Hooks the UI into the render world through two callbacks: one lists the root canvases with their
 * cameras, the other turns a single canvas into draw items. Both look up the UI service at each
 * call and add nothing when there is none.
 */
#include "engine/ui/CanvasDraw.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentOfType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiService.h"

namespace engine {

void InstallCanvasDrawing(Engine& e) {
  RenderWorld& world = e.Service<RenderWorld>();
  // The callbacks keep this pointer, so the engine has to outlive them.
  Engine* engine = &e;
  world.canvases.roots = [engine](std::vector<std::pair<const Component*, const Camera*>>& out) {
    auto* ui = engine->FindService<UiService>();
    if (!ui) return;
    for (Canvas* c : ui->RootCanvases()) out.push_back({c, c->drawingCamera()});
  };
  // The graphics of one frame, kept between frames for their capacity.
  auto items = std::make_shared<std::vector<UiService::DrawItem>>();
  // The captured shared pointer keeps the buffer alive after this function returns. Calls share
  // it, so two canvases must not be emitted at the same time.
  world.canvases.emit = [engine, items](DrawList& list, const Component* root) {
    auto* ui = engine->FindService<UiService>();
    if (!ui) return;
    auto* canvas = static_cast<Canvas*>(const_cast<Component*>(root));
    DrawItem& head = list.Add(DrawKind::Canvas, canvas);
    head.transform = canvas->transform();
    head.camera = canvas->drawingCamera();
    head.viewProjection = canvas->viewProjection();
    items->clear();
    ui->CollectGraphics(canvas, *items);
    for (const UiService::DrawItem& it : *items) {
      const Graphic* g = it.graphic;
      if (!g->rectTransform()) continue;
      // A mask that hides its own graphic still clips its children.
      if (auto* mask = FirstOfType<Mask>(g->gameObject()); mask && mask->enabled() && !mask->showMaskGraphic) continue;
      g->AddDraw(list, it.clipped, it.clip);
    }
  };
}

}  // namespace engine
