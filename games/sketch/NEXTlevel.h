#pragma once
// The win panel's and the HUD's buttons: next, restart, home and skip (paid by a rewarded video).
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "games/sketch/SketchLevels.h"

namespace GameSketch {

class NEXTlevel : public engine::Component {
 public:
  // Next or skip on a scene number above this returns home (the last level is levelBound + 1).
  int levelBound = kDefaultLevelBound;

  void Awake() override;
  void nextlevel();
  void restart();
  void Home();
  void SkipLv();

  static void Reflect(engine::Reflector<NEXTlevel>& r) {
    r.Field("levelBound", &NEXTlevel::levelBound);
    r.Method("nextlevel", &NEXTlevel::nextlevel);
    r.Method("restart", &NEXTlevel::restart);
    r.Method("Home", &NEXTlevel::Home);
    r.Method("SkipLv", &NEXTlevel::SkipLv);
  }

 private:
  bool skipped_ = false;  // a repeated completion of the same video must not skip twice
};

}  // namespace GameSketch
