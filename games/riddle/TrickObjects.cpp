/*
 * Detects shakes and fades an object by presses. ShakeControl needs Start to prepare its filter,
 * then one CheckShake call per sample, with the result left in _checkShake. Cigarette lowers its
 * opacity on press and judges it on release.
 */
#include "games/riddle/TrickObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "games/riddle/ScriptSupport.h"

engine::Ref<ShakeControl> ShakeControl::Instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { ShakeControl::Instance = nullptr; }), true);
}  // namespace

void ShakeControl::Awake() {
  if (!Instance) Instance = this;
}

void ShakeControl::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void ShakeControl::Start() {
  // Squared once to match sqrMagnitude, which needs no root: 2 becomes 4.
  shakeDetectionThreshold *= shakeDetectionThreshold;
  // The defaults give about 0.017, a slow filter; a width of 0 would divide by zero, so it gets 1.
  lowPassFilterFactor = lowPassKernelWidthInSeconds > 0 ? accelerometerUpdateInterval / lowPassKernelWidthInSeconds : 1;
  // Starting from the current reading keeps gravity from counting as a shake.
  lowPassValue = engine::Input::acceleration();
  started_ = true;
}

void ShakeControl::CheckShake() {
  if (!started_) return;
  engine::Vector3 a = engine::Input::acceleration();
  lowPassValue = engine::Vector3::Lerp(lowPassValue, a, lowPassFilterFactor);
  _checkShake = (a - lowPassValue).sqrMagnitude() >= shakeDetectionThreshold;
}

void Cigarette::Start() {
  if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (_spriteRenderer) _valueA = _spriteRenderer->color.a;
}

void Cigarette::OnMouseDown() {
  if (Riddle::LevelOver()) return;
  _valueA -= 0.2f;
  if (_spriteRenderer) _spriteRenderer->color.a = _valueA;
}

void Cigarette::OnMouseUp() {
  // From full opacity, five presses bring the value to about 0.
  if (_valueA < 0.2f) Riddle::Verdict(true, Riddle::Pos(gameObject()));
}
