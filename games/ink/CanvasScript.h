#pragma once
// The level HUD: the level label, the hint panel, and next, skip (paid by a rewarded video),
// reload, retry and home.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "games/ink/InkLevels.h"

namespace GameInk {

class CanvasScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hintPanel;
  engine::Ref<engine::GameObject> hintButton;
  engine::Ref<engine::Text> levelNoText;
  int levelNo = 0;
  // Advancing to a scene number at or above this goes home instead (one past the last level).
  int levelBound = kDefaultLevelBound;

  void Awake() override;
  void HintOn();
  void HintOff();
  void Reload();
  void Next();
  void SkipBtn();
  void Home();
  void Retry();
  void onRewardButtonPress() {}

  static void Reflect(engine::Reflector<CanvasScript>& r) {
    r.Field("hintPanel", &CanvasScript::hintPanel);
    r.Field("hintButton", &CanvasScript::hintButton);
    r.Field("levelNoText", &CanvasScript::levelNoText);
    r.Field("levelNo", &CanvasScript::levelNo);
    r.Field("levelBound", &CanvasScript::levelBound);
    r.Method("HintOn", &CanvasScript::HintOn);
    r.Method("HintOff", &CanvasScript::HintOff);
    r.Method("Reload", &CanvasScript::Reload);
    r.Method("Next", &CanvasScript::Next);
    r.Method("SkipBtn", &CanvasScript::SkipBtn);
    r.Method("Home", &CanvasScript::Home);
    r.Method("Retry", &CanvasScript::Retry);
    r.Method("onRewardButtonPress", &CanvasScript::onRewardButtonPress);
  }

 private:
  void Advance();
  bool advanced_ = false;  // one advance per level: a second one (a repeated video completion) would skip a level
};

}  // namespace GameInk
