#pragma once
// The level HUD (one live Instance): the help panel, the tap and plug-in sounds, the skip button
// (paid by a rewarded video), next, restart and play, and the privacy and age buttons (their
// panels are bound in the scene). Levels are consecutive scenes; next and skip after the last
// level (`lastLevel`) go back to the first. The win and a plug sent back from a taken socket have
// their own sounds (`winSound`, `failSound`; the game's "knot/win" and "knot/fail" unless the
// scene gives others), played on `sounds`.
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "games/knot/KnotLevels.h"

namespace GameKnot {

class ui : public engine::Component {
 public:
  static engine::Ref<ui> Instance;
  static int addNo;
  engine::Ref<engine::GameObject> helppanel;
  engine::Ref<engine::AudioSource> sounds;       // the tap sound
  engine::Ref<engine::AudioSource> plugInSound;
  engine::Ref<engine::GameObject> skipBtn;
  engine::Ref<engine::Transform> skipPos;
  engine::Ref<engine::Button> priBtn;
  engine::Ref<engine::Button> ageBtn;
  int lastLevel = kLastLevelScene;
  engine::AudioClip winSound;
  engine::AudioClip failSound;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void nextlevel();
  void looplevel();
  void PlayBtn();
  void restart();
  void helppanelon();
  void closehelppanel();
  void SkipBtn();
  void PlayWin() { PlayOnce(winSound); }
  void PlayFail() { PlayOnce(failSound); }

  static void Reflect(engine::Reflector<ui>& r) {
    r.Field("helppanel", &ui::helppanel);
    r.Field("sounds", &ui::sounds);
    r.Field("plugInSound", &ui::plugInSound);
    r.Field("skipBtn", &ui::skipBtn);
    r.Field("skipPos", &ui::skipPos);
    r.Field("priBtn", &ui::priBtn);
    r.Field("ageBtn", &ui::ageBtn);
    r.Field("lastLevel", &ui::lastLevel);
    r.Field("winSound", &ui::winSound);
    r.Field("failSound", &ui::failSound);
    r.Method("nextlevel", &ui::nextlevel);
    r.Method("looplevel", &ui::looplevel);
    r.Method("PlayBtn", &ui::PlayBtn);
    r.Method("restart", &ui::restart);
    r.Method("helppanelon", &ui::helppanelon);
    r.Method("closehelppanel", &ui::closehelppanel);
    r.Method("SkipBtn", &ui::SkipBtn);
  }

 private:
  void PlayOnce(const engine::AudioClip& clip);
  bool skipped_ = false;  // a repeated completion of the same video must not skip twice
};

}  // namespace GameKnot
