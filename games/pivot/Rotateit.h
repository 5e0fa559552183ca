#pragma once
// A Pivot level's controller. Each frame it casts the pointer's ray through the main camera and,
// by the level's mode, sends a tapped piece home (moving), creates the missing object on a tapped
// spot (instobj, and findDifference against a clock), or reads the typed answer (mathematics). A
// tap on anything else costs a chance (a star); no chances or no time left loses the level.
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace GamePivot {

class RestartLevel;
class TweenController;

class Rotateit : public engine::Component {
 public:
  bool onrot = true;     // taps accepted
  bool rotate = false;   // solved: input and countdown stop
  bool failed = false;   // lost
  int chanceRemaining = 3;
  int counter = 0;       // wrong taps so far
  engine::Ease _moveEase = engine::Ease::Linear;
  float _moveDuration = 1;
  float _moveRotate = 1;
  bool moving = false, instobj = false, findDifference = false, mathematics = false;
  std::vector<engine::Prefab> _InstaObj;
  engine::Vector3 SavePosValues;
  std::vector<engine::Ref<engine::Image>> _starImages;
  engine::Prefab _starParticles;
  engine::Vector3 pos;
  engine::Ref<engine::GameObject> LosePanel, LosePanelInside, WinPanel, WinPanelInside, WinParticle, CanvasStuff;
  engine::Ref<engine::GameObject> CountDown;
  engine::Ref<engine::Text> CountDownText;
  engine::Ref<engine::Image> FillValue;
  float TimerValue = 0;
  float MultiplyFactor = 1;
  float fillAmountValue = 0;
  bool countdownbool = false;
  bool countingDown = false;
  bool stopCountDown = false;
  engine::Ref<engine::GameObject> ClockTickingSound;
  engine::Ref<engine::InputField> takeValues;
  int finalAnswer = 0;
  int CorrectAnswer = 0;
  std::string hexValue;
  engine::Ref<engine::MeshRenderer> changeMaterial;  // the renderer whose material takes the level colour
  engine::Color _color;
  engine::Ref<engine::AudioSource> clickAudio;
  engine::Ref<engine::AudioSource> FailSound;  // unset in content: the component's own source
  engine::Ref<RestartLevel> _restartlevel;
  engine::Ref<TweenController> _tweencontroller;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Rotation();
  void DeactivateToggle();
  void go() { onrot = true; }
  void CountingDown();
  void Win();
  void Lose();
  // An object was created at SavePosValues since the level started (the win check compares
  // spots with it only then: before any creation it holds no position).
  bool savedPos() const { return savedPos_; }

  static void Reflect(engine::Reflector<Rotateit>& r);

 private:
  void Click();
  void Fail();
  void Create(engine::GameObject* spot);
  bool UiSelected() const;
  engine::Coroutine insideWinPanel();
  engine::Coroutine insideLosePanel();
  bool savedPos_ = false;
};

}  // namespace GamePivot
