/*
 * Runs the UI's frame: places rectangles, finds what lies under the pointer and sends the events
 * to it. BeginFrame does layout, pointer and text in that order, and AfterLateUpdate lays out once
 * more. Layout walks a flat list that is rebuilt when the hierarchy version changes. Drawing and
 * raycasts share a cached list of candidates, cand_, while enabled flags, group blocking and mask
 * rectangles are read afresh for each query. The state of a press lives in pointer_ and pressed_
 * from one frame to the next.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDraw.h"
#include "engine/ui/ComponentOfType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Lays out and places a tree from the top down, so each element's parent is current when the
// element is placed. What did not change costs a comparison of its layout fields.
void LayoutTree(Transform* t, const RectTransform* parentRect) {
  if (RectTransform* rt = RectTransform::Of(t)) {
    if (rt->gameObject()->activeInHierarchy()) {
      const RectTransform::LayoutParts& parts = rt->layoutParts();
      // The fitter and the group run before this element's SyncFrom and before its children are
      // visited, so what they change is picked up in the same walk. Inactive elements skip both
      // but are still synced.
      if (ContentSizeFitter* f = parts.fitter) f->Fit();
      if (LayoutGroup* g = parts.group) g->ArrangeIfNeeded();
    }
    rt->SyncFrom(parentRect);
    parentRect = rt;
  } else {
    // A plain Transform breaks the chain: rectangles below it are placed without a parent
    // rectangle.
    parentRect = nullptr;
  }
  for (Transform* c : t->children()) LayoutTree(c, parentRect);
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Disjoint rectangles give an empty one instead of a negative size: spans 0 to 10 and 20 to 30
  // give x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect ScreenRectOf(RectTransform* rt, Canvas* c) {
  Vector3 w[4];
  rt->GetWorldCorners(w);
  // Builds the box around the four projected corners, so a rotated element gets a larger,
  // axis-aligned rectangle. The starting values lie far outside, so the first corner replaces
  // them.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (auto& p : w) {
    Vector2 s = c->WorldToScreen(p);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The clip and blocking state are passed by value: what an element changes reaches its descendants
// but not its siblings. A parent's graphics are added before its children's, which puts children
// in front.
void Collect(Transform* t, Canvas* root, bool clipped, Rect clip, bool blocks, std::vector<UiService::DrawItem>& out, bool isRoot) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (!isRoot)
    if (auto* c = FirstOfType<Canvas>(go); c && c->enabled() && c->overrideSorting) return;  // drawn on its own
  ForEachOfType<CanvasGroup>(go, [&](CanvasGroup* g) {
    if (g->enabled() && !g->blocksRaycasts) blocks = false;
  });
  auto* rt = RectTransform::Of(t);
  // Added before the element's own mask is read, so a mask clips its children and not the graphics
  // beside it.
  for (auto* gr : go->GetComponents<Graphic>())
    if (gr->enabled()) out.push_back({gr, clipped, clip, blocks});
  if (rt)
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
      Rect r = ScreenRectOf(rt, root);
      clip = clipped ? Intersect(clip, r) : r;
      clipped = true;
    }
  for (Transform* c : t->children()) Collect(c, root, clipped, clip, blocks, out, false);
}

}  // namespace

void UiService::CandidatesChangedIn(Engine& e) {
  if (auto* ui = e.FindService<UiService>()) ui->CandidatesChanged();
}

UiService::UiService(Engine& e) : e_(e) {
  e_.screenLocators.push_back([](GameObject* go) { return UiService::Locate(go); });
  InstallCanvasDrawing(e_);
}

void UiService::BuildLayoutOrder() {
  layoutOrder_.clear();
  layoutHierarchy_ = e_.hierarchyVersion();
  InHierarchyOrder(e_, [&](Transform* t) {
    // Inactive elements are listed too; LayoutPass syncs them and skips only their layout
    // components.
    if (RectTransform* rt = RectTransform::Of(t)) layoutOrder_.push_back({rt, RectTransform::Of(t->parent())});
    return true;
  });
}

// One walk of the flat order: what did not change costs the comparison in SyncFrom. False when a
// layout component changed the hierarchy under the walk (the rest of the list is stale then).
bool UiService::LayoutPass() {
  const std::uint64_t built = layoutHierarchy_;
  for (const LayoutEntry& en : layoutOrder_) {
    RectTransform* rt = en.rt;
    const RectTransform::LayoutParts& parts = rt->layoutParts();
    if ((parts.fitter || parts.group) && rt->gameObject()->activeInHierarchy()) {
      if (ContentSizeFitter* f = parts.fitter) f->Fit();
      if (LayoutGroup* g = parts.group) g->ArrangeIfNeeded();
      // Checked before anything else is read from the list, because its raw pointers may no longer
      // match the hierarchy.
      if (e_.hierarchyVersion() != built) return false;
    }
    rt->SyncFrom(en.parent);
  }
  return true;
}

void UiService::UpdateLayout() {
  // A pass that was cut short leaves the version different, so the next attempt rebuilds the list.
  // After three such passes the recursive walk takes over, which needs no list.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (layoutHierarchy_ != e_.hierarchyVersion()) BuildLayoutOrder();
    if (LayoutPass()) return;
  }
  // Layout components that keep changing the hierarchy: follow the tree itself.
  for (Scene* s : e_.loadedScenes())
    for (GameObject* root : s->rootObjects()) LayoutTree(root->transform(), nullptr);
}

void UiService::BeginFrame() {
  // Layout comes first so the raycast tests current rectangles. Text comes after the pointer so
  // that keys go to the object this frame's press has selected.
  UpdateLayout();
  ProcessPointer();
  ProcessText();
}

// Picks up what components moved during LateUpdate, such as the anchors written by Slider::Place.
void UiService::AfterLateUpdate() { UpdateLayout(); }

namespace {
// Root canvases in drawing order: camera canvases with their camera (by depth), then overlays; by
// sorting order within each, hierarchy order between equals.
template <class T, class CanvasOf>
void SortForDrawing(std::vector<T>& v, CanvasOf canvasOf) {
  auto key = [](Canvas* c) {
    Camera* cam = c->drawingCamera();
    // Pairs compare by the first member, so a camera canvas of depth 5, (0, 5), sorts before an
    // overlay, (1, 0).
    return std::make_pair(cam ? 0 : 1, cam ? cam->depth : 0.f);
  };
  std::stable_sort(v.begin(), v.end(), [&](const T& x, const T& y) {
    Canvas *a = canvasOf(x), *b = canvasOf(y);
    auto ka = key(a), kb = key(b);
    if (ka != kb) return ka < kb;
    return a->sortingOrder < b->sortingOrder;
  });
}
}  // namespace

std::vector<Canvas*> UiService::RootCanvases() const {
  // The candidates are rebuilt on demand, so the first query after a change pays for the walk.
  if (!CandidatesCurrent()) BuildCandidates();
  std::vector<Canvas*> out;
  out.reserve(cand_.roots.size());
  for (const RootEntry& r : cand_.roots) out.push_back(r.canvas);
  SortForDrawing(out, [](Canvas* c) { return c; });
  return out;
}

void UiService::CollectGraphics(Canvas* root, std::vector<DrawItem>& out) const {
  if (!CandidatesCurrent()) BuildCandidates();
  const RootEntry* entry = nullptr;
  for (const RootEntry& r : cand_.roots)
    if (r.canvas == root) entry = &r;
  if (!entry) {
    // Not a root canvas now: walk its tree as it is.
    Collect(root->transform(), root, false, {}, true, out, true);
    return;
  }
  std::vector<char> blocks;
  // Worked out for each call, since blocksRaycasts and the enabled flags can change without making
  // the cached list stale.
  GroupsBlock(blocks);
  MaskMemo masks;
  for (std::size_t i = entry->begin; i < entry->end; ++i) {
    const Candidate& g = cand_.graphics[i];
    if (!g.graphic->enabled()) continue;
    Rect clip;
    bool clipped = MaskClip(g.mask, root, masks, clip);
    // A group index of -1 means no CanvasGroup above, so the graphic can be hit.
    out.push_back({g.graphic, clipped, clipped ? clip : Rect{}, g.group < 0 || blocks[g.group] != 0});
  }
}

// The graphics of a root canvas's tree in drawing order, as CollectGraphics gathers them, with
// the canvas groups and masks that decide at each raycast whether they can be hit.
void UiService::CollectCandidates(Transform* t, Canvas* root, int group, int mask, bool isRoot) const {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (!isRoot)
    if (auto* c = FirstOfType<Canvas>(go); c && c->enabled() && c->overrideSorting) return;  // a root of its own
  // Disabled groups, masks and graphics are recorded as well, so switching one on or off needs no
  // rebuild. Several groups on one object form a chain, each the parent of the next, and the
  // children get the last index.
  ForEachOfType<CanvasGroup>(go, [&](CanvasGroup* g) {
    cand_.groups.push_back({g, group});
    group = (int)cand_.groups.size() - 1;
  });
  for (auto* gr : go->GetComponents<Graphic>()) cand_.graphics.push_back({gr, group, mask});
  if (auto* rt = RectTransform::Of(t))
    if (auto* m = go->GetComponent<RectMask2D>()) {
      cand_.masks.push_back({m, rt, mask});
      mask = (int)cand_.masks.size() - 1;
    }
  for (Transform* c : t->children()) CollectCandidates(c, root, group, mask, false);
}

bool UiService::CandidatesCurrent() const {
  // The versions are compared first, and the stored canvas pointers are followed only when both
  // match. Then overrideSorting is checked against the value seen at build time, because a change
  // moves a whole subtree to or from a root of its own.
  if (cand_.hierarchy != e_.hierarchyVersion() || cand_.version != candidatesVersion_) return false;
  for (const CanvasSeen& c : cand_.canvases)
    if (c.canvas->overrideSorting != c.overrideSorting) return false;
  return true;
}

void UiService::BuildCandidates() const {
  cand_.hierarchy = e_.hierarchyVersion();
  cand_.version = candidatesVersion_;
  cand_.roots.clear();
  cand_.graphics.clear();
  cand_.groups.clear();
  cand_.masks.clear();
  cand_.canvases.clear();
  std::vector<Canvas*> roots;
  InHierarchyOrder(e_, [&](Transform* t) {
    GameObject* go = t->gameObject();
    // Returning false keeps the walk out of an inactive subtree.
    if (!go->activeInHierarchy()) return false;
    if (auto* c = FirstOfType<Canvas>(go); c && c->enabled()) {
      cand_.canvases.push_back({c, c->overrideSorting});
      if (c->isRootCanvas()) roots.push_back(c);
    }
    return true;
  });
  for (Canvas* c : roots) {
    // Each root owns a half-open slice of the shared graphics list: a first root with 3 graphics
    // gets 0 to 3, and a second with 2 gets 3 to 5.
    std::size_t begin = cand_.graphics.size();
    CollectCandidates(c->transform(), c, -1, -1, true);
    cand_.roots.push_back({c, begin, cand_.graphics.size()});
  }
}

void UiService::GroupsBlock(std::vector<char>& blocks) const {
  // Parents come before their children in the list.
  blocks.resize(cand_.groups.size());
  for (std::size_t i = 0; i < cand_.groups.size(); ++i) {
    const GroupNode& n = cand_.groups[i];
    // One enabled group that does not block switches off everything below it, whatever the inner
    // groups say. A disabled group passes on its parent's answer. The parent's entry is already
    // final here because of the list order.
    bool above = n.parent < 0 || blocks[n.parent];
    blocks[i] = above && !(n.group->enabled() && !n.group->blocksRaycasts);
  }
}

bool UiService::MaskClip(int m, Canvas* root, MaskMemo& memo, Rect& out) const {
  if (m < 0) return false;
  // In the memo, 0 means not worked out yet, 1 clipped and 2 no enabled mask in the chain. Each
  // mask is projected at most once per query, however many graphics it covers. One memo can serve
  // several roots, because a mask node belongs to the tree of a single root.
  if (memo.state.empty()) {
    memo.state.assign(cand_.masks.size(), 0);
    memo.rect.resize(cand_.masks.size());
  }
  if (memo.state[m] == 0) {
    const MaskNode& n = cand_.masks[m];
    Rect clip;
    // The parent's clip is resolved first and then narrowed. A disabled mask hands it on
    // unchanged.
    bool clipped = MaskClip(n.parent, root, memo, clip);
    if (n.mask->enabled()) {
      Rect r = ScreenRectOf(n.rt, root);
      clip = clipped ? Intersect(clip, r) : r;
      clipped = true;
    }
    memo.state[m] = clipped ? 1 : 2;
    memo.rect[m] = clip;
  }
  out = memo.rect[m];
  return memo.state[m] == 1;
}

std::vector<RaycastResult> UiService::RaycastAll(Vector2 screen) const {
  if (!CandidatesCurrent()) BuildCandidates();
  std::vector<const RootEntry*> order;
  order.reserve(cand_.roots.size());
  for (const RootEntry& r : cand_.roots) order.push_back(&r);
  SortForDrawing(order, [](const RootEntry* r) { return r->canvas; });
  std::vector<char> blocks;
  GroupsBlock(blocks);
  MaskMemo masks;
  std::vector<RaycastResult> out;
  // Both loops run against the drawing order, so the front-most graphic comes first and Raycast
  // can take the first result.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const RootEntry& root = **it;
    // Testing before the decrement keeps the unsigned index from wrapping at 0. A slice from 3 to
    // 5 visits 4, then 3.
    for (std::size_t i = root.end; i-- > root.begin;) {
      const Candidate& g = cand_.graphics[i];
      Graphic* gr = g.graphic;
      if (!gr->enabled() || !gr->raycastTarget) continue;
      if (g.group >= 0 && !blocks[g.group]) continue;
      Rect clip;
      if (MaskClip(g.mask, root.canvas, masks, clip) && !clip.Contains(screen)) continue;
      if (!gr->ContainsScreenPoint(screen)) continue;
      RaycastResult r;
      r.gameObject = gr->gameObject();
      r.graphic = gr;
      r.canvas = root.canvas;
      r.screenPosition = screen;
      r.worldPosition = gr->transform()->position();
      r.index = (int)out.size();
      out.push_back(r);
    }
  }
  return out;
}

RaycastResult UiService::Raycast(Vector2 screen) const {
  auto all = RaycastAll(screen);
  return all.empty() ? RaycastResult{} : all.front();
}

bool UiService::IsPointerOver(int pointerId) const {
  Vector2 pos = e_.input.mousePosition;
  // Ids above 0 are matched with a touch, and an unknown finger is over nothing. Zero and negative
  // ids use the mouse position.
  if (pointerId > 0) {
    bool found = false;
    for (auto& t : e_.input.touches)
      if (t.fingerId == pointerId) { pos = t.position; found = true; }
    if (!found) return false;
  }
  return Raycast(pos).isValid();
}

void UiService::AddEventSystem(EventSystem* es) {
  // Adding a system twice keeps its first place, which matters because currentEventSystem returns
  // the first active one.
  for (auto& r : systems_)
    if (r.get() == es) return;
  systems_.push_back(es);
}

void UiService::RemoveEventSystem(EventSystem* es) {
  // Clears out references that have gone null along with the one being removed.
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [es](auto& r) { return !r || r.get() == es; }), systems_.end());
}

EventSystem* UiService::currentEventSystem() {
  for (auto& r : systems_)
    if (EventSystem* es = r.get(); es && es->isActiveAndEnabled()) return es;
  return nullptr;
}

std::optional<Vector2> UiService::Locate(GameObject* go) {
  auto* rt = go ? RectTransform::Of(go->transform()) : nullptr;
  if (!rt) return std::nullopt;
  Canvas* c = nullptr;
  // The nearest enabled canvas at or above the element does the projection; without one the object
  // has no screen position.
  for (Transform* t = rt; t && !c; t = t->parent())
    if (auto* k = t->gameObject()->GetComponent<Canvas>(); k && k->enabled()) c = k;
  if (!c) return std::nullopt;
  return c->WorldToScreen(rt->worldCenter());
}

// ---------------------------------------------------------------------------------------------
void UiService::ProcessEnter(GameObject* over) {
  GameObject* old = pointer_.pointerEnter.get();
  if (old == over) return;
  // Exit the old chain up to the common ancestor, enter the new one.
  auto chain = [](GameObject* g) {
    std::vector<GameObject*> v;
    for (; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) v.push_back(g);
    return v;
  };
  // Moving from child A to child B of one panel sends exit to A and enter to B, while the panel
  // hears nothing. With nothing under the pointer the new chain is empty, so the whole old chain
  // gets exit.
  auto oldChain = chain(old), newChain = chain(over);
  for (GameObject* g : oldChain)
    if (std::find(newChain.begin(), newChain.end(), g) == newChain.end())
      ExecuteEvent<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
  // Changed between the two loops: exit handlers still read the old object from the event, and
  // enter handlers the new one.
  pointer_.pointerEnter = over;
  for (GameObject* g : newChain)
    if (std::find(oldChain.begin(), oldChain.end(), g) == oldChain.end())
      ExecuteEvent<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
}

void UiService::ProcessPointer() {
  const InputState& in = e_.input;
  PointerEventData& p = pointer_;
  Vector2 pos = in.mousePosition;
  p.delta = pos - p.position;
  p.position = pos;
  p.pointerId = 0;
  p.button = PointerEventData::InputButton::Left;
  bool down = in.mouseDown[0];
  bool up = in.mouseUp[0];
  bool anyPointer = down || up || in.mouseHeld[0] || pressed_ || p.delta.sqrMagnitude() > 0 || in.scrollDelta.sqrMagnitude() > 0;
  // An idle pointer over nothing skips the raycast. While it is over something the raycast runs
  // every frame, so a widget that moves away from under a resting pointer still gets its exit.
  if (!anyPointer && !p.pointerEnter) return;

  p.pointerCurrentRaycast = Raycast(pos);
  GameObject* over = p.pointerCurrentRaycast.gameObject.get();
  ProcessEnter(over);

  if (down) {
    p.used = false;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = pos;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Pressing outside the selected object's hierarchy deselects it.
    EventSystem* es = EventSystem::current();
    GameObject* selectHandler = GetEventHandler<ISelectHandler>(over);
    // This must come before the down handlers: Selectable::OnPointerDown selects its own object,
    // and clearing afterwards would undo that.
    if (es && selectHandler != es->currentSelectedGameObject.get()) es->SetSelectedGameObject(nullptr);
    // The down handlers already see what is pressed.
    GameObject* handler = GetEventHandler<IPointerDownHandler>(over);
    // An object that handles clicks but not presses still counts as pressed, so its click can be
    // matched on release.
    p.pointerPress = handler ? handler : GetEventHandler<IPointerClickHandler>(over);
    p.rawPointerPress = over;
    p.pointerClick = nullptr;
    p.pointerRelease = nullptr;
    Ref<GameObject> rawRef = over;
    if (handler) ExecuteEvent<IPointerDownHandler>(handler, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // A handler may have destroyed what was pressed.
    over = rawRef.get();
    GameObject* pressed = p.pointerPress.get();
    // The gap is measured from the previous press, not from the first of the series: presses on
    // one object at 1.0, 1.2 and 1.6 seconds give counts of 1, 2 and 1.
    double now = e_.time.unscaledTime;
    // Presses on the same object in quick succession count up (double taps).
    if (pressed && pressed == lastPress_.get() && now - p.clickTime < 0.3) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;
    lastPress_ = pressed;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    // May be another object than the pressed one, such as a draggable panel around a button; the
    // drag code below handles that case.
    p.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (GameObject* d = p.pointerDrag.get())
      ExecuteEvent<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    pressed_ = true;
  }

  if (pressed_ && !down && p.delta.sqrMagnitude() > 0) {
    GameObject* drag = p.pointerDrag.get();
    if (drag && !p.dragging) {
      EventSystem* es = EventSystem::current();
      float th = es ? (float)es->pixelDragThreshold : 10.f;
      // Squared lengths are compared: with a threshold of 10, a move of (6, 8) gives 100 >= 100
      // and starts the drag. Slider clears useDragThreshold, so its drag starts with the first
      // movement.
      if (!p.useDragThreshold || (pos - p.pressPosition).sqrMagnitude() >= th * th) {
        ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        // A drag that is not the pressed object's own cancels its press and click.
        if (p.pointerPress.get() != drag) {
          // The up event lets the pressed widget leave its pressed state. Clearing pointerPress
          // afterwards keeps the release from sending it a second one.
          ExecuteEvent<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
          p.lastPress = p.pointerPress;
          p.eligibleForClick = false;
          p.pointerPress = nullptr;
          p.rawPointerPress = nullptr;
        }
      }
    }
    if (p.dragging && p.pointerDrag)
      ExecuteEvent<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
  }

  // Not an else of the press branch: a tap that goes down and up within one frame runs both and
  // still clicks.
  if (up && pressed_) {
    p.pointerRelease = over;
    ExecuteEvent<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // The click needs the release to lead to the same object as the press, so sliding off a button
    // before letting go cancels it.
    if (p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick) {
      // Known before the handlers run, so a button's listeners can ask which button it was.
      // A widget that ignores the click (not interactable) does not become the clicked one.
      p.pointerClick = clickHandler;
      auto* widget = clickHandler->GetComponent<Selectable>();
      if (!widget || widget->IsInteractable()) SetLastClicked(clickHandler);
      ExecuteEvent<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (p.dragging && p.pointerDrag) {
      // The drop comes before the end of the drag, and pointerDrag is still set, so the target can
      // read what was dropped on it.
      if (over) ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(p); });
      ExecuteEvent<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.eligibleForClick = false;
    // A press cancelled by a drag has already stored lastPress and left pointerPress null, so that
    // value is kept.
    if (p.pointerPress) p.lastPress = p.pointerPress;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    pressed_ = false;
  }

  if (in.scrollDelta.sqrMagnitude() > 0 && over) {
    p.scrollDelta = in.scrollDelta;
    ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(p); });
  }
  // Cleared every time so that later events do not carry an old scroll amount.
  p.scrollDelta = {};
}

void UiService::ProcessText() {
  EventSystem* es = currentEventSystem();
  if (!es) return;
  GameObject* sel = es->currentSelectedGameObject.get();
  if (!sel || !sel->activeInHierarchy()) return;
  auto* field = sel->GetComponent<InputField>();
  // Typed input is passed on only when the selected object is active and holds a focused
  // InputField; otherwise nothing here consumes it.
  if (!field || !field->isFocused()) return;
  const InputState& in = e_.input;
  field->ProcessInput(in.inputString, in.keyDown[(int)KeyCode::Backspace], in.keyDown[(int)KeyCode::Return]);
}

bool UiService::PointerOverUi(Engine& e) {
  auto* ui = e.FindService<UiService>();
  if (!ui) return false;
  EventSystem* es = ui->currentEventSystem();
  // Without an active event system the answer is false, even when a graphic lies under the
  // pointer.
  return es && es->IsPointerOverGameObject(-1);
}

}  // namespace engine
