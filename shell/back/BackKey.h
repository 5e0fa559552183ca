#pragma once
// The back key (Escape on the desktop, the phone's back key on Android), routed once a frame by
// the hub manager: an open panel or dialog closes first; on a game's level the game's home
// opens, on a game's home the hub, and on the hub the app's own quit dialog asks first.
//
// A scene says what back means on it by placing a BackKey: on a panel's close button (back
// clicks it while the panel is shown), or on a level's home button. Of the BackKeys that are
// active, the one with the highest `order` wins (a panel over its screen gets a higher one); on
// a tie the one made last. A component that gives the back key a meaning of its own on its screen
// (a channel bridge that hands the key to the host) says so with TakeThisFrame, and the routing
// stands aside for that press. Without one the defaults hold: shell panels (PanelClose) close, the
// consent dialog asks before quitting, a level scene opens its game's home scene (the build
// list's "...MainMenu" scene of the same game), a home scene goes back to the hub.
#include <string>

#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"

class BackKey : public engine::Component {
 public:
  engine::Ref<engine::Button> button;  // what back clicks; empty: the Button on this object
  int order = 0;

  void Awake() override;
  // Does what back means now (called by the hub manager when the key goes down); false when
  // nothing took it.
  static bool Route();
  // The home scene of the game that owns `scene` (empty when there is none or it is a home).
  static std::string HomeOf(const std::string& scene);
  // Called by `owner` in the frame it handles the back key itself: this press is not routed.
  static void TakeThisFrame(engine::Component* owner);

  static void Reflect(engine::Reflector<BackKey>& r) {
    r.Field("button", &BackKey::button);
    r.Field("order", &BackKey::order);
  }

 private:
  std::uint64_t made_ = 0;  // creation order, for ties
};

// The mark TakeThisFrame leaves on the owner's object: the frame whose back press it took.
class BackKeyTaken : public engine::Component {
 public:
  long frame = -1;
  static void Reflect(engine::Reflector<BackKeyTaken>&) {}
};
