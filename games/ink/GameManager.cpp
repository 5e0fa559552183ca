/*
 * Judges the stroke when the pointer is released and runs the level's ending. The counter methods
 * change `pointsCounter`, Update compares it with `totalPoints`, and Success follows at most once.
 * Success swaps the drawings and then, depending on `animation`, starts the particle sequence
 * directly or after an object and camera move. Coroutines steer the frame methods through shared
 * state: `cameraMove` starts the chase in Update, and a main camera that has left orthographic
 * sets off the background move in LateUpdate.
 */
#include "games/ink/GameManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "games/ink/DrawLine.h"
#include "games/ink/InkAds.h"
#include "games/ink/soundmanager.h"

namespace GameInk {

engine::Ref<GameManager> GameManager::instance;

namespace {
// Clears the static reference on an engine reset, since a static outlives the scene's objects.
const bool kReset = (engine::Engine::AddResetHook([] { GameManager::instance = nullptr; }), true);

// Accepts null, so a level may leave any of these objects unassigned.
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Whether the finger drew a stroke (it grew by a few points), rather than tapped a button.
bool StrokeDrawn() {
  // This relies on running before DrawLine's release step, while the line and its points still
  // exist.
  auto* d = engine::FindObjectOfType<DrawLine>();
  return d && d->currentLine && d->pointsList.size() >= 4;
}
}  // namespace

// `solved_` is left out on purpose of being private state: it starts false with each new component
// and is set only by Success.
void GameManager::Reflect(engine::Reflector<GameManager>& r) {
  r.Field("totalPoints", &GameManager::totalPoints);
  r.Field("pointsCounter", &GameManager::pointsCounter);
  r.Field("faultyObject", &GameManager::faultyObject);
  r.Field("realObject", &GameManager::realObject);
  r.Field("hintButton", &GameManager::hintButton);
  r.Field("realObjectAnimator", &GameManager::realObjectAnimator);
  r.Field("incrementers", &GameManager::incrementers);
  r.Field("particleM", &GameManager::particleM);
  r.Field("particleL", &GameManager::particleL);
  r.Field("particleR", &GameManager::particleR);
  r.Field("levelCompletePanel", &GameManager::levelCompletePanel);
  r.Field("camTargetPos", &GameManager::camTargetPos);
  r.Field("camCharacterFocus", &GameManager::camCharacterFocus);
  r.Field("animation", &GameManager::animation);
  r.Field("cam", &GameManager::cam);
  r.Field("objectMove", &GameManager::objectMove);
  r.Field("characterAnimation", &GameManager::characterAnimation);
  r.Field("characterAnimationNumber", &GameManager::characterAnimationNumber);
  r.Field("characterRotationValue", &GameManager::characterRotationValue);
  r.Field("djCharactersMove", &GameManager::djCharactersMove);
  r.Field("cameraMove", &GameManager::cameraMove);
  r.Field("objectHide", &GameManager::objectHide);
  r.Field("delay", &GameManager::delay);
  r.Field("playFirstAnim", &GameManager::playFirstAnim);
  r.Field("once", &GameManager::once);
  r.Method("PointsCounterIncrementer", &GameManager::PointsCounterIncrementer);
  r.Method("WrongPath", &GameManager::WrongPath);
  r.Method("ClearPointsCounter", &GameManager::ClearPointsCounter);
  r.Method("CharacterAnimate", &GameManager::CharacterAnimate);
}

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
  // The check keeps an old manager from clearing the reference when a newer one has already taken
  // it in Awake.
  if (instance.get() == this) instance = nullptr;
}

void GameManager::Start() {
  // A level without checkpoints would be solved by any tap; say so rather than let it pass silently.
  if (totalPoints <= 0) engine::Debug::LogWarning("GameManager: totalPoints is " + std::to_string(totalPoints) + " in this level");
  Show(faultyObject, true);
  Show(realObject, false);
  // Only the sprite renderers are switched off, so the markers are not drawn while their objects
  // stay active.
  for (auto& r : incrementers)
    if (r) r->SetEnabled(false);
}

void GameManager::Update() {
  if (engine::Input::GetMouseButtonUp(0) && !solved_) {
    // Going over the total also counts. WrongPath takes off 10, so with a total of 5, five hits
    // and one wrong touch leave -5 and the stroke fails.
    if (pointsCounter >= totalPoints) Success();
    else if (StrokeDrawn() && soundmanager::instance) soundmanager::instance->playmysound(soundmanager::instance->fail);
  }

  // The level's own camera comes first, with the main camera as the fallback.
  engine::Camera* c = cam ? cam.get() : engine::Camera::main();
  if (cameraMove && camCharacterFocus && c) {
    engine::Transform* t = c->transform();
    engine::Vector3 focus = camCharacterFocus->position();
    // The camera moves at 25 units per second, whatever the frame rate, and rests once it is
    // within 0.1 of the focus.
    if (engine::Vector3::Distance(t->position(), focus) > 0.1f)
      t->SetPosition(engine::Vector3::MoveTowards(t->position(), focus, 25.f * engine::Time::deltaTime()));
  }
}

// After the frame's updates: once the main camera has left orthographic, the background moves in
// front of it so the perspective view still has a backdrop.
void GameManager::LateUpdate() {
  // `once` is set only after both the perspective camera and the background are found, so the
  // search repeats each frame until then.
  if (once) return;
  engine::Camera* main = engine::Camera::main();
  if (!main || main->orthographic) return;
  engine::GameObject* bg = engine::GameObject::Find("Background");
  if (!bg) return;
  once = true;
  // Parenting to the camera makes the background follow it; the local values set next are
  // therefore relative to the camera, 39.3 units along its z axis.
  bg->transform()->SetParent(main->transform(), false);
  bg->transform()->localRotation = engine::Quaternion::identity();
  bg->transform()->localScale = {3, 3, 5};
  bg->transform()->localPosition = {0, 0, 39.3f};
}

void GameManager::Reveal() {
  djCharactersMove = true;
  Show(faultyObject, false);
  Show(realObject, true);
  Show(hintButton, false);
}

void GameManager::Success() {
  // One success per level: a later stroke over the finished picture must not replay the story,
  // move the objects again or ask for more ads.
  solved_ = true;
  engine::Debug::Log("Ink: level solved with " + std::to_string(pointsCounter) + " of " + std::to_string(totalPoints));
  // Without `animation` the particles start right away; with it the level needs `cam` for its
  // story.
  if (!animation) {
    Reveal();
    if (realObjectAnimator) realObjectAnimator->SetBool("PlayAnimation", true);
    StartCoroutine(BlastSequence());
  } else if (cam) {
    Reveal();
    StartCoroutine(MoveSequence());
    // With `delay` set the camera switches at once; without it the switch comes one second later.
    if (delay) {
      if (playFirstAnim) {
        if (characterAnimation) characterAnimation->SetInteger("CharacterAnimate", 1);
        if (soundmanager::instance) soundmanager::instance->playmysound(soundmanager::instance->objectForm);
      }
      SwitchCamera();
    } else {
      StartCoroutine(SwitchCameraLater());
    }
  }
  // A story level without a camera has nothing to play.
}

void GameManager::SwitchCamera() {
  // The reference is tested again because SwitchCameraLater arrives here a second after Success
  // checked it.
  if (!cam) return;
  // If this is the main camera, leaving orthographic is also what LateUpdate waits for before it
  // moves the background.
  cam->orthographic = false;
  if (camTargetPos) {
    cam->transform()->SetPosition(camTargetPos->position());
    cam->transform()->SetRotation(camTargetPos->rotation());
  }
}

engine::Coroutine GameManager::SwitchCameraLater() {
  co_await engine::WaitForSeconds(1);
  SwitchCamera();
}

// The bursts come 0.3, 0.6 and 0.9 seconds after the start, and the complete panel, ads and sound
// at 2.9 seconds.
engine::Coroutine GameManager::BlastSequence() {
  co_await engine::WaitForSeconds(0.3);
  Show(particleM, true);
  co_await engine::WaitForSeconds(0.3);
  Show(particleL, true);
  co_await engine::WaitForSeconds(0.3);
  Show(particleR, true);
  co_await engine::WaitForSeconds(2);
  Show(levelCompletePanel, true);
  kAds.RequestNativeInterstitialAd();
  kAds.RequestWaterFallPatchAd();
  if (soundmanager::instance) soundmanager::instance->playmysound(soundmanager::instance->levelcomplete);
}

// The object starts moving at 0.5 seconds and the blast sequence begins at 1.6, which puts the
// complete panel at about 4.5 seconds after Success.
engine::Coroutine GameManager::MoveSequence() {
  co_await engine::WaitForSeconds(0.5);
  objectMove = true;
  co_await engine::WaitForSeconds(1.1);
  co_await BlastSequence();
}

void GameManager::CharacterAnimate() { StartCoroutine(CharacterStep()); }

engine::Coroutine GameManager::CharacterStep() {
  co_await engine::WaitForSeconds(1.35);
  // The real object is switched off when `objectHide` is false; setting the flag keeps it visible.
  if (realObject && !objectHide) realObject->SetActive(false);
  if (characterAnimation) {
    characterAnimation->SetInteger("CharacterAnimate", characterAnimationNumber);
    engine::Transform* t = characterAnimation->transform();
    // The current angles are read first so that only the y rotation is replaced and x and z keep
    // their values.
    engine::Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, (float)characterRotationValue, e.z});
  }
  // This starts the camera chase in Update, even in a level without a character animator; the
  // chase also needs `camCharacterFocus`.
  cameraMove = true;
}

}  // namespace GameInk
