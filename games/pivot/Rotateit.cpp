/*
 * Turns pointer hits into accepted or charged taps and keeps the count that ends the level. Update
 * runs Rotation until the level is solved; a right tap goes through Click, which closes the onrot
 * gate, and a wrong one through Fail, which spends a chance and hides a star. The gate opens again
 * when the homing rotation ends, or at once after a creation. Running out of chances or of
 * TimerValue leads to Lose, whose failed flag keeps the chance check and the clock from losing
 * twice.
 */
#include "games/pivot/Rotateit.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/tapturn/TapTurn.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "games/pivot/PivotAds.h"
#include "games/pivot/RestartLevel.h"
#include "games/pivot/RotateMe.h"
#include "games/pivot/TweenController.h"

namespace GamePivot {

void Rotateit::Reflect(engine::Reflector<Rotateit>& r) {
  r.Field("chanceRemaining", &Rotateit::chanceRemaining);
  r.Field("_moveEase", &Rotateit::_moveEase);
  r.Field("_moveDuration", &Rotateit::_moveDuration);
  r.Field("_moveRotate", &Rotateit::_moveRotate);
  r.Field("moving", &Rotateit::moving);
  r.Field("instobj", &Rotateit::instobj);
  r.Field("findDifference", &Rotateit::findDifference);
  r.Field("mathematics", &Rotateit::mathematics);
  r.Field("_InstaObj", &Rotateit::_InstaObj);
  r.Field("_starImages", &Rotateit::_starImages);
  r.Field("_starParticles", &Rotateit::_starParticles);
  r.Field("LosePanel", &Rotateit::LosePanel);
  r.Field("LosePanelInside", &Rotateit::LosePanelInside);
  r.Field("WinPanel", &Rotateit::WinPanel);
  r.Field("WinPanelInside", &Rotateit::WinPanelInside);
  r.Field("WinParticle", &Rotateit::WinParticle);
  r.Field("CanvasStuff", &Rotateit::CanvasStuff);
  r.Field("CountDown", &Rotateit::CountDown);
  r.Field("CountDownText", &Rotateit::CountDownText);
  r.Field("FillValue", &Rotateit::FillValue);
  r.Field("TimerValue", &Rotateit::TimerValue);
  r.Field("MultiplyFactor", &Rotateit::MultiplyFactor);
  r.Field("countingDown", &Rotateit::countingDown);
  r.Field("ClockTickingSound", &Rotateit::ClockTickingSound);
  r.Field("takeValues", &Rotateit::takeValues);
  r.Field("CorrectAnswer", &Rotateit::CorrectAnswer);
  r.Field("hexValue", &Rotateit::hexValue);
  r.Field("changeMaterial", &Rotateit::changeMaterial);
  r.Field("FailSound", &Rotateit::FailSound);
  r.Method("go", &Rotateit::go);
  r.Method("Win", &Rotateit::Win);
  r.Method("Lose", &Rotateit::Lose);
}

void Rotateit::Awake() {
  if (engine::Color::FromHex(hexValue, _color)) {
    if (auto* m = changeMaterial.get()) m->SetColor("_Color", _color);
    if (auto* cam = engine::Camera::main()) cam->backgroundColor = _color;
  }
}

void Rotateit::Start() {
  clickAudio = GetComponent<engine::AudioSource>();
  if (!FailSound) FailSound = clickAudio;
  _restartlevel = engine::FindObjectOfType<RestartLevel>();
  _tweencontroller = engine::FindObjectOfType<TweenController>();
  // A level whose chances outnumber its stars, or whose spots name no object to create, would
  // index past its arrays; it is refused as content (play guards the same cases and goes on).
  if (chanceRemaining > (int)_starImages.size())
    engine::Engine::Current().ReportContentError("Rotateit: " + std::to_string(chanceRemaining) + " chances but " +
                                                 std::to_string(_starImages.size()) + " star images");
  // Pieces index _InstaObj, so with three entries 0 to 2 pass while 3 or -1 is reported. A level
  // in neither mode creates nothing and skips the check.
  if (instobj || findDifference)
    for (auto* me : engine::FindObjectsOfType<RotateMe>())
      if (me->instObjArrayValue < 0 || me->instObjArrayValue >= (int)_InstaObj.size())
        engine::Engine::Current().ReportContentError("Rotateit: " + me->gameObject()->name + " is piece " +
                                                     std::to_string(me->instObjArrayValue) + " but _InstaObj holds " +
                                                     std::to_string(_InstaObj.size()));
}

void Rotateit::Update() {
  // rotate skips the whole of Rotation, so a solved level also stops its clock and can't be lost
  // by the chance check there.
  if (!rotate) Rotation();
}

bool Rotateit::UiSelected() const {
  auto* es = engine::EventSystem::current();
  return es && es->currentSelectedGameObject;
}

void Rotateit::Rotation() {
  engine::RaycastHit hit;
  if (engine::kits::PointerRaycast(hit)) {
    engine::GameObject* go = hit.collider->gameObject();
    bool down = engine::Input::GetMouseButtonDown(0);
    auto wrongTap = [&] {
      if (down && onrot && !UiSelected()) Fail();
    };
    if (moving) {
      if (go->CompareTag("Return")) {
        if (chanceRemaining > 0 && down && onrot) {
          Click();
          RotateMe* me = go->GetComponent<RotateMe>();
          // A piece without RotateMe turns to zero angles and stays where it is, since home falls
          // back to its own position.
          engine::Vector3 euler = me ? engine::Vector3{me->_targetRotation.x, me->_targetRotation.y, me->_targetRotation.z} : engine::Vector3{};
          engine::Vector3 home = me ? me->_targetLocation : go->transform()->position();
          // Both tweens start together, but the gate follows the rotation alone: with _moveRotate
          // 1 and _moveDuration 2, taps are accepted again after one second while the piece still
          // travels. this->go is spelled out because the local go hides the method.
          engine::DOLocalRotate(go->transform(), euler, _moveRotate).SetLink(this).OnComplete([this] { this->go(); });
          engine::DOMove(go->transform(), home, _moveDuration).SetEase(_moveEase);
        }
      } else {
        wrongTap();
      }
    }
    if (instobj || findDifference) {
      // The clock runs before the tap is judged: if it expires here, Lose clears onrot and a tap
      // in the same frame is neither accepted nor charged.
      if (findDifference) CountingDown();
      if (go->CompareTag(instobj ? "Inst" : "Diff")) {
        if (chanceRemaining > 0 && down && onrot) {
          Click();
          Create(go);
          // Creation ends within the call, with no tween to wait for, so the gate that Click
          // closed is opened here, even when Create gave up.
          onrot = true;
        }
      } else {
        wrongTap();
      }
    }
  }
  if (mathematics) {
    if (!stopCountDown) CountingDown();
    // Text that is empty or not an integer leaves finalAnswer at its last parsed value.
    if (auto* f = takeValues.get(); f && !f->text.empty())
      if (auto v = engine::InputField::ParseInteger(f->text)) finalAnswer = *v;
  }
  // Checked after the taps, so a Fail that takes the count from 1 to 0 loses in the same frame.
  // Without failed, Lose would run again on the next one.
  if (chanceRemaining == 0 && !failed) Lose();
}

void Rotateit::Click() {
  if (auto* r = _restartlevel.get()) r->deactive = true;
  onrot = false;
  if (auto* a = clickAudio.get()) a->Play();
}

// Builds the object a spot stands for, at the place and angles held by its RotateMe. A spot with
// bad content gets a log line and no object, and SavePosValues keeps its earlier value.
void Rotateit::Create(engine::GameObject* spot) {
  RotateMe* me = spot->GetComponent<RotateMe>();
  if (!me) {
    engine::Debug::LogError("Rotateit: the spot " + spot->name + " has no RotateMe");
    return;
  }
  int id = me->instObjArrayValue;
  if (id < 0 || id >= (int)_InstaObj.size() || !_InstaObj[id]) {
    engine::Debug::LogError("Rotateit: no object to create for piece " + std::to_string(id) + " (" + std::to_string(_InstaObj.size()) +
                            " in _InstaObj)");
    return;
  }
  const auto& t = me->_targetRotation;
  engine::GameObject* made = engine::Instantiate(_InstaObj[id], me->_targetLocation, engine::Quaternion::Euler(t.x, t.y, t.z));
  if (!made) return;
  if (engine::GameObject* parent = engine::GameObject::FindWithTag("ParentObj")) made->transform()->SetParent(parent->transform(), true);
  // Read after the parenting and set together with the flag, so savedPos never vouches for an
  // unset position.
  SavePosValues = made->transform()->position();
  savedPos_ = true;
}

// The two counts move in opposite directions: from 3 and 0, one wrong tap gives 2 and 1.
// DeactivateToggle reads counter, so it must come after the increment.
void Rotateit::Fail() {
  if (auto* r = _restartlevel.get()) r->deactive = true;
  engine::Handheld::Vibrate();
  chanceRemaining -= 1;
  counter += 1;
  DeactivateToggle();
  engine::Debug::Log("fail");
}

// Hides stars from the front of the list and bursts particles at the newest one: with three stars
// and counter 2, stars 0 and 1 are off and the burst is at star 1.
void Rotateit::DeactivateToggle() {
  // More wrong taps than stars can only happen with more chances than stars: the stars run out.
  int hidden = std::min(counter, (int)_starImages.size());
  for (int k = 0; k < hidden; ++k)
    if (auto* img = _starImages[k].get()) img->gameObject()->SetActive(false);
  if (hidden == 0 || counter > (int)_starImages.size()) return;
  engine::Image* star = _starImages[hidden - 1].get();
  engine::Camera* cam = engine::Camera::main();
  if (!star || !cam) return;
  auto screen = engine::Engine::Current().LocateOnScreen(star->gameObject());
  if (!screen) screen = engine::Vector2{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
  // A screen point has no depth of its own; five units beyond the near plane puts the burst in
  // front of the camera.
  pos = cam->ScreenToWorldPoint({screen->x, screen->y, cam->nearClipPlane + 5});
  if (!_starParticles) return;
  if (engine::GameObject* burst = engine::Instantiate(_starParticles, pos, engine::Quaternion::identity()))
    engine::Object::Destroy(burst, 1);
}

void Rotateit::CountingDown() {
  if (rotate || failed) return;
  // Shows the clock on the first call, ahead of the countingDown test, so a paused clock is still
  // visible.
  if (!countdownbool) {
    countdownbool = true;
    if (CountDown) CountDown->SetActive(true);
  }
  if (countingDown) return;
  TimerValue -= engine::Time::deltaTime();
  // The bar is full when TimerValue times MultiplyFactor reaches 100: at factor 2, 50 seconds give
  // 1 and 25 give 0.5.
  fillAmountValue = TimerValue / 100 * MultiplyFactor;
  engine::Debug::Log("FillAmountValue " + std::to_string(fillAmountValue));
  if (auto* f = FillValue.get()) f->fillAmount = fillAmountValue;
  // Whole seconds with the fraction dropped: 9.7 shows 9, and a long frame that ends at -1.5 shows
  // 0.
  if (auto* t = CountDownText.get()) t->text = std::to_string(std::max(0, (int)TimerValue));
  if (TimerValue < 0) {
    if (auto* r = _restartlevel.get()) r->deactive = true;
    engine::Handheld::Vibrate();
    if (ClockTickingSound) ClockTickingSound->SetActive(false);
    Lose();
  }
}

void Rotateit::Win() {
  if (CanvasStuff) CanvasStuff->SetActive(false);
  // Must come before the panel is shown, because its inactive state is the sign of a first call; a
  // repeated Win requests no more ads.
  if (WinPanel && !WinPanel->activeSelf()) {
    RequestPatchAd();
    RequestNativeInterstitialAd();
  }
  if (WinPanel) WinPanel->SetActive(true);
  if (WinParticle) WinParticle->SetActive(true);
  StartCoroutine(insideWinPanel());
}

void Rotateit::Lose() {
  engine::Debug::Log("You Lose");
  failed = true;
  onrot = false;
  if (CanvasStuff) CanvasStuff->SetActive(false);
  if (LosePanel && !LosePanel->activeSelf()) {
    RequestPatchAd();
    RequestNativeInterstitialAd();
  }
  if (LosePanel) LosePanel->SetActive(true);
  if (auto* s = FailSound.get()) s->Play();
  if ((findDifference || mathematics) && ClockTickingSound) ClockTickingSound->SetActive(false);
  StartCoroutine(insideLosePanel());
}

engine::Coroutine Rotateit::insideWinPanel() {
  co_await engine::WaitForSeconds(1.5);
  if (WinPanelInside) WinPanelInside->SetActive(true);
}

engine::Coroutine Rotateit::insideLosePanel() {
  co_await engine::WaitForSeconds(1.5);
  if (LosePanelInside) LosePanelInside->SetActive(true);
}

}  // namespace GamePivot
