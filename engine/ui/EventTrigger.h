#pragma once
// Pointer press and release as bindable events: an element that must react to the press itself
// (hold-to-act controls) rather than to a click binds its operations here in content.
//   {"type": "EventTrigger", "onPointerDown": [{"target": "...", "method": "Move", "arg": true}],
//                            "onPointerUp":   [{"target": "...", "method": "Move", "arg": false}]}
// The release is delivered to the pressed element wherever the pointer is then (see EventSystem).
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class EventTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Signal<> onPointerDown;
  Signal<> onPointerUp;

  void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }

  static void Reflect(Reflector<EventTrigger>& r) {
    r.Field("onPointerDown", &EventTrigger::onPointerDown);
    r.Field("onPointerUp", &EventTrigger::onPointerUp);
  }
};

}  // namespace engine
