#pragma once
// Turn's tap handler: a press on a piece tagged "ROTATE" turns it a quarter turn about its
// vertical axis in 0.3 s; one piece turns at a time, and nothing turns once the level is solved.
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace GameTurn {

class Rotateit : public engine::Component {
 public:
  bool onrot = true;   // taps accepted
  float i = 90;        // the turn step, degrees
  bool rotate = false; // solved: taps stop
  engine::Ref<engine::AudioSource> clickAudio;

  void Start() override;
  void Update() override;
  void Rotation();
  void go() { onrot = true; }

  static void Reflect(engine::Reflector<Rotateit>& r) {
    r.Field("onrot", &Rotateit::onrot);
    r.Field("i", &Rotateit::i);
    r.Field("rotate", &Rotateit::rotate);
    r.Method("go", &Rotateit::go);
  }
};

}  // namespace GameTurn
