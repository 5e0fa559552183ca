#pragma once
// Draws what the simulated desktop SDK shows (engine::DesktopHost) in the window, and turns clicks
// on it into the SDK's clicks, so that an ad can be watched or closed on the desktop as on a phone.
//
// The full-screen ads and panels cover the game: a rewarded video with its countdown and a close
// button (closing early pays nothing), an interstitial card with its close button, the privacy or
// jump panel with a close button. Banners (bottom edge), patch ads and the floating icon (right
// side) are labelled placeholders with a small close button, the way the user dismisses them on
// the phone. A patch ad goes where the screen keeps room for it: the rect of the active UI element
// tagged "PatchAdSlot" (a result panel's empty middle, clear of its picture and buttons); on a
// screen without one, over the middle of the screen. Toasts show above everything.
//
// While a full-screen ad or panel is up the game receives no pointer input, as on the phone where
// the ad's own screen takes the touches; a press on a placeholder's close button is taken too.
//
// LayoutDesktopOverlay is the pure part (host state and screen size in, boxes out), so what is
// drawn and where the clicks land is the same headless and in the window; DesktopOverlay is the
// engine service that draws the layout through the renderer's overlay API each rendered frame and
// routes presses in BeginFrame, after the input feeders and before the UI's event routing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Draw.h"

namespace engine {
class Renderer;
}

namespace ads {

// A place that reacts to a press: the close button of the full-screen overlay, or the close
// button of one placeholder.
struct OverlayHit {
  enum Target { Overlay, Placeholder };
  Target target = Overlay;
  engine::DesktopHost::Placeholder::Kind kind = engine::DesktopHost::Placeholder::Banner;
  int param = 0;
  engine::Rect rect;
};

struct OverlayLayout {
  std::vector<engine::DrawCommand> commands;  // in drawing order
  std::vector<OverlayHit> hits;               // top-most first
  bool blocksInput = false;                   // a full-screen ad or panel is up
};

// The layout for the host's current state on a screen of width x height virtual pixels; a patch
// ad fills `patchSlot` when there is one.
OverlayLayout LayoutDesktopOverlay(const engine::DesktopHost& host, float width, float height,
                                   std::optional<engine::Rect> patchSlot = std::nullopt);

// The virtual-screen rect of the current scene's patch ad slot (the last active UI element tagged
// "PatchAdSlot"), if it has one.
std::optional<engine::Rect> PatchAdSlot();

class DesktopOverlay : public engine::EngineService {
 public:
  explicit DesktopOverlay(engine::Engine& e);
  ~DesktopOverlay() override;

  engine::FrameSlot frameSlot() const override { return engine::FrameSlot::AdOverlay; }
  void BeginFrame() override;

  // The desktop host in use, or null when the host is another one (or not made yet).
  engine::DesktopHost* host() const;
  // Called when the overlay takes the frame's pointer input: true when it took all of it (a
  // full-screen ad is up), false for one new press (a close button). A recorded session writes it.
  std::function<void(bool all)> onTake;

 private:
  void Attach();
  void Draw(engine::Renderer& r);

  engine::Engine& e_;
  engine::Renderer* renderer_ = nullptr;  // the renderer the overlay is registered with
  long drawnAt_ = 0;                      // its frame count when the overlay last ran
  // Lets the renderer's callback know this service is still there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Turns the overlay on for `e` (the window does this when it runs with the desktop host).
void EnableDesktopOverlay(engine::Engine& e);

}  // namespace ads
