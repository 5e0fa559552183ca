#pragma once
// The level's judge: counts the checkpoints the current stroke has entered (minus penalties) and,
// when the finger lifts with exactly `totalpoint`, shows the completed picture, the stars and the
// win panel and remembers the next level. A stroke that the finger drew and that fails plays the
// fail sound; the win plays the win sound (both on `sounds`).
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace GameSketch {

class checker : public engine::Component {
 public:
  int totalpoint = 0;
  int presentcount = 0;
  engine::Ref<engine::GameObject> first;
  engine::Ref<engine::GameObject> second;
  engine::Ref<engine::GameObject> stars;
  engine::Ref<engine::GameObject> hintbutton;
  engine::Ref<engine::GameObject> nextlevelbutton;
  engine::Ref<engine::AudioSource> sounds;
  engine::AudioClip winClip;
  engine::AudioClip failClip;

  void Start() override;
  void Update() override;

  void counter() { presentcount += 1; }
  void wrongdrawing() { presentcount -= 10; }

  static void Reflect(engine::Reflector<checker>& r) {
    r.Field("totalpoint", &checker::totalpoint);
    r.Field("presentcount", &checker::presentcount);
    r.Field("first", &checker::first);
    r.Field("second", &checker::second);
    r.Field("stars", &checker::stars);
    r.Field("hintbutton", &checker::hintbutton);
    r.Field("nextlevelbutton", &checker::nextlevelbutton);
    r.Field("sounds", &checker::sounds);
    r.Field("winClip", &checker::winClip);
    r.Field("failClip", &checker::failClip);
    r.Method("counter", &checker::counter);
    r.Method("wrongdrawing", &checker::wrongdrawing);
  }

 private:
  void Win();
  void Play(const engine::AudioClip& clip);
};

}  // namespace GameSketch
