/*
 * Switches the dots as a group: hidden at start, shown by hinton, and hidden by turnoffagain only
 * after hinton ran.
 */
#include "games/sketch/hint.h"

#include "games/sketch/SketchAds.h"

namespace GameSketch {

void hint::ShowDots(bool on) {
  for (auto& p : points)
    if (p) p->SetEnabled(on);
}

void hint::Start() { ShowDots(false); }

void hint::hinton() {
  ShowDots(true);
  onoroff = true;
  kAds.RequestNativeInterstitialAd();
}

void hint::turnoffagain() {
  if (onoroff) ShowDots(false);
}

}  // namespace GameSketch
