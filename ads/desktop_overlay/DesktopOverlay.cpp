/*
 * Turns the simulated host's state into boxes, texts and press areas, and uses that layout for
 * both input and picture. Each frame BeginFrame makes sure the overlay is registered with the
 * renderer, lays out the host's state and sends a press on a close button back to the host. Draw
 * later computes the layout afresh, so a click handled in BeginFrame already shows in the picture.
 * No layout is kept between the two; the lasting state is the renderer bookkeeping and the alive
 * flag. Coordinates grow upwards from the bottom left.
 */
#include "ads/desktop_overlay/DesktopOverlay.h"

#include "engine/core/ScriptedInput.h"

#include <algorithm>
#include <cmath>

#include "ads/AdArea.h"
#include "ads/HostService.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace ads {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Rect;
using engine::TextAnchor;
using Kind = engine::DesktopHost::Placeholder::Kind;

// The fourth number is the opacity: at 0.7 the game still shows faintly behind the card.
constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kCard{0.95f, 0.95f, 0.97f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMuted{0.75f, 0.75f, 0.8f, 1};
constexpr Color kCloseButton{0.3f, 0.3f, 0.34f, 0.95f};
constexpr Color kPanelButton{0.2f, 0.45f, 0.9f, 1};
constexpr Color kBanner{0.25f, 0.45f, 0.75f, 0.95f};
constexpr Color kPatch{0.9f, 0.55f, 0.2f, 0.95f};
constexpr Color kFloatIcon{0.55f, 0.3f, 0.8f, 0.95f};
constexpr Color kToast{0.1f, 0.1f, 0.1f, 0.85f};

// Appends draw commands to a layout owned by the caller, which must outlive the builder. The order
// of the calls is the painting order, so a background box has to come before its text.
class Builder {
 public:
  explicit Builder(OverlayLayout& out) : out_(out) {}
  void Box(Rect r, Color c, float radius = 0) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Rect;
    d.rect = r;
    d.color = c;
    d.radius = radius;
    out_.commands.push_back(std::move(d));
  }
  void Text(const std::string& text, Rect r, float size, Color c, TextAnchor align = TextAnchor::MiddleCenter) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Text;
    d.rect = r;
    d.color = c;
    d.text = text;
    d.size = size;
    d.align = align;
    out_.commands.push_back(std::move(d));
  }
  // A round "×" button in the top-right corner of `of`.
  Rect CornerClose(Rect of, float side) {
    // The button sits a quarter of its side in from both edges: a side of 60 leaves a gap of 15 at
    // the top and at the right.
    Rect b{of.xMax() - side - side * 0.25f, of.yMax() - side - side * 0.25f, side, side};
    Box(b, kCloseButton, side / 2);
    Text("×", b, side * 0.7f, kWhite);
    return b;
  }

 private:
  OverlayLayout& out_;
};

// Characters, not bytes, of UTF-8 text: a rough width for the toast's box.
std::size_t Characters(const std::string& s) {
  // Continuation bytes of UTF-8 have the top bits 10 and are skipped, so "关闭", six bytes long,
  // counts as 2.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Only the close box of a placeholder becomes a hit, so a press on the rest of it goes through to
// the game.
void Placeholders(const engine::DesktopHost& host, float w, float h, const std::optional<Rect>& patchSlot, Builder& b,
                  std::vector<OverlayHit>& hits) {
  // Counted for each kind apart, so that a patch on screen does not shift a banner or an icon.
  int banners = 0, patches = 0, icons = 0;
  for (const auto& p : host.placeholders()) {
    Rect box;
    float close = 60;
    Color color = kBanner;
    float textSize = 40;
    switch (p.kind) {
      case Kind::Banner:
        // Along the bottom edge; a second banner stacks above the first.
        box = {w * 0.05f, AdArea::kBannerBottom + banners++ * (AdArea::kBannerHeight + 20), w * 0.9f, AdArea::kBannerHeight};
        break;
      case Kind::Patch:
        // In the room the screen keeps for it, else over the middle of the screen, where the
        // result panels are; a second one a little offset.
        box = patchSlot ? Rect{patchSlot->x + patches * 40.f, patchSlot->y - patches * 40.f, patchSlot->width, patchSlot->height}
                        : Rect{w * 0.15f + patches * 40.f, h * 0.3f - patches * 40.f, w * 0.7f, h * 0.22f};
        // Raised only after the box is made, because the box uses the count for both x and y: the
        // second patch lies 40 right and 40 down.
        ++patches;
        color = kPatch;
        break;
      case Kind::FloatIcon:
        // Icons stack downwards in steps of 200, which leaves 30 between two boxes of 170.
        box = {w - 200, h * 0.6f - icons++ * 200.f, 170, 170};
        close = 44;
        color = kFloatIcon;
        textSize = 28;
        break;
    }
    b.Box(box, color, p.kind == Kind::FloatIcon ? 40 : 16);
    b.Text(p.label, box, textSize, kWhite);
    Rect closeBox = b.CornerClose(box, close);
    hits.push_back({OverlayHit::Placeholder, p.kind, p.param, closeBox});
  }
  // Drawn later is on top: the last placeholder takes a press first.
  std::reverse(hits.begin(), hits.end());
}

// Adds at most one full-screen ad or panel with its single close hit; when the host shows none, no
// branch matches and nothing is added.
void FullScreen(const engine::DesktopHost& host, const engine::DesktopHost::Overlay& o, float w, float h, Builder& b,
                std::vector<OverlayHit>& hits) {
  using OK = engine::DesktopHost::Overlay::Kind;
  // Rounds up, so 4.2 seconds left reads 5. The tiny subtraction absorbs floating-point residue:
  // 3.0000000001 reads 3, not 4.
  const int seconds = static_cast<int>(std::ceil(o.remaining - 1e-9));
  Rect screen{0, 0, w, h};
  if (o.kind == OK::Video) {
    b.Box(screen, Color{0, 0, 0, 0.94f});
    b.Text(o.label, {0, h * 0.62f, w, 100}, 56, kWhite);
    b.Text(std::to_string(seconds), {0, h * 0.45f, w, 200}, 160, kWhite);
    b.Text(host.Say("Watch to the end to earn the reward", "看完视频即可获得奖励"), {0, h * 0.38f, w, 80}, 40, kMuted);
    Rect close{w - 220, h - 200, 180, 110};
    b.Box(close, kCloseButton, 20);
    b.Text(host.Say("Close", "关闭"), close, 44, kWhite);
    // Kind::Banner only fills the field here and in the branches below; BeginFrame reads the kind
    // of placeholder hits alone.
    hits.push_back({OverlayHit::Overlay, Kind::Banner, o.param, close});
  } else if (o.kind == OK::Interstitial) {
    b.Box(screen, kDim);
    Rect card{w * 0.08f, h * 0.2f, w * 0.84f, h * 0.6f};
    b.Box(card, kCard, 30);
    b.Text(o.label, {card.x, card.center().y, card.width, 100}, 56, kInk);
    // The number stands at a different place in each language, so the sentence is put together
    // here.
    b.Text(host.settings().english ? "Closes in " + std::to_string(seconds) + " s" : std::to_string(seconds) + " 秒后关闭",
           {card.x, card.center().y - 120, card.width, 80}, 40, kInk);
    hits.push_back({OverlayHit::Overlay, Kind::Banner, o.param, b.CornerClose(card, 100)});
  } else if (o.kind == OK::Panel) {
    b.Box(screen, Color{0, 0, 0, 0.6f});
    Rect card{w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f};
    b.Box(card, kCard, 30);
    // The label stays 40 below the card's top and starts 220 above its bottom, clear of the
    // button, which spans 60 to 170.
    b.Text(o.label, {card.x + 40, card.y + 220, card.width - 80, card.height - 260}, 48, kInk);
    Rect close{card.center().x - 150, card.y + 60, 300, 110};
    b.Box(close, kPanelButton, 20);
    b.Text(host.Say("Close", "关闭"), close, 44, kWhite);
    hits.push_back({OverlayHit::Overlay, Kind::Banner, o.param, close});
  }
}

}  // namespace

std::optional<Rect> PatchAdSlot() {
  auto slots = engine::GameObject::FindGameObjectsWithTag("PatchAdSlot");
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    engine::Transform* t = (*it)->transform();
    // This test must stay ahead of the unchecked cast below; a tagged object of another sort is
    // passed over and the search goes on.
    if (!t->isRectTransform()) continue;
    engine::Vector3 c[4];
    static_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
    return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  return std::nullopt;
}

// Builds from back to front: placeholders, full-screen ad, toast. Placeholders are drawn even
// under a full-screen ad, but then lose their hits.
OverlayLayout LayoutDesktopOverlay(const engine::DesktopHost& host, float w, float h, std::optional<Rect> patchSlot) {
  OverlayLayout out;
  Builder b(out);
  std::vector<OverlayHit> placeholderHits;
  Placeholders(host, w, h, patchSlot, b, placeholderHits);
  engine::DesktopHost::Overlay o = host.overlay();
  out.blocksInput = o.kind != engine::DesktopHost::Overlay::None;
  FullScreen(host, o, w, h, b, out.hits);
  // Under a full-screen ad the placeholders cannot be reached.
  if (!out.blocksInput) out.hits = std::move(placeholderHits);
  if (auto t = host.toast()) {
    float size = 44;
    // Allows 0.9 of the text size per character plus 120 of padding: 10 characters give 516, while
    // 3 give about 239 and are widened to 300.
    float width = std::clamp(static_cast<float>(Characters(t->text)) * size * 0.9f + 120, 300.f, w * 0.9f);
    Rect box{(w - width) / 2, h * 0.18f, width, 110};
    b.Box(box, kToast, 55);
    b.Text(t->text, box, size, kWhite);
  }
  return out;
}

DesktopOverlay::DesktopOverlay(engine::Engine& e) : e_(e) {}

// The renderer may be gone already (or replaced); the callback it holds checks alive_ instead.
DesktopOverlay::~DesktopOverlay() { *alive_ = false; }

// Looked up on each use instead of being stored, so a change of host is followed; both callers do
// nothing on null.
engine::DesktopHost* DesktopOverlay::host() const {
  auto* service = e_.FindService<HostService>();
  return service ? dynamic_cast<engine::DesktopHost*>(&service->host()) : nullptr;
}

void DesktopOverlay::Attach() {
  // The window may replace the renderer at any time (possibly at the same address): a renderer
  // that rendered a frame without running this overlay does not have it.
  engine::Renderer* r = &e_.Service<engine::Renderer>();
  if (r == renderer_ && drawnAt_ == r->framesRendered()) return;
  renderer_ = r;
  // Set at registration as well as in Draw, so that further BeginFrame calls before the next
  // rendered frame do not register the overlay twice.
  drawnAt_ = r->framesRendered();
  r->AddOverlay(
      [this, alive = std::weak_ptr<bool>(alive_)](engine::Renderer& to) {
        // Both checks come before `this` is used: the lock fails once the flag is freed, and the
        // destructor has set it to false before that.
        if (auto a = alive.lock(); a && *a) Draw(to);
      },
      1000);  // above the game's own overlays
}

void DesktopOverlay::Draw(engine::Renderer& r) {
  // Noted before the host check, because a frame with nothing to draw still proves the
  // registration; otherwise Attach would add a second copy.
  drawnAt_ = r.framesRendered();
  engine::DesktopHost* h = host();
  if (!h) return;
  OverlayLayout layout = LayoutDesktopOverlay(*h, static_cast<float>(engine::Screen::width()),
                                              static_cast<float>(engine::Screen::height()), PatchAdSlot());
  for (const auto& c : layout.commands) {
    if (c.kind == engine::DrawCommand::Kind::Rect) r.DrawRect(c.rect, c.color, c.radius);
    else r.DrawText(c.text, c.rect, c.size, c.color, c.align);
  }
}

void DesktopOverlay::BeginFrame() {
  Attach();
  engine::DesktopHost* h = host();
  if (!h) return;
  engine::InputState& in = e_.input;
  OverlayLayout layout = LayoutDesktopOverlay(*h, static_cast<float>(engine::Screen::width()),
                                              static_cast<float>(engine::Screen::height()), PatchAdSlot());
  // The layout dates from before the click, so the press that closes a full-screen ad still counts
  // as blocked and does not reach the game in the same frame.
  bool taken = false;
  if (in.mouseDown[0]) {
    for (const OverlayHit& hit : layout.hits) {
      if (!hit.rect.Contains(in.mousePosition)) continue;
      if (hit.target == OverlayHit::Overlay) h->ClickOverlay();
      else h->ClickPlaceholder(hit.kind, hit.param);
      taken = true;
      // One press acts on one target only: where close buttons overlap, the top-most wins.
      break;
    }
  }
  if (layout.blocksInput || taken) {
    // The ad's screen takes every touch while it is up; a press on a close button is taken.
    // A recorded session notes it only when there was input to take.
    bool any = !in.touches.empty();
    // A release counts as input too. This is worked out before TakePointerInput is handed the
    // state.
    for (int b = 0; b < 3; ++b) any = any || in.mouseDown[b] || in.mouseHeld[b] || in.mouseUp[b];
    if (any && onTake) onTake(layout.blocksInput);
    engine::TakePointerInput(in, layout.blocksInput);
  }
}

// Asking the engine for the service is enough to turn it on, so the result is not kept.
void EnableDesktopOverlay(engine::Engine& e) { e.Service<DesktopOverlay>(); }

}  // namespace ads
