/*
 * Runs one riddle level: it opens the stored level, turns pointer input into picks, drags, taps
 * and scaling, and judges answers. Start reads the level index from PlayerPrefs and spawns that
 * level's prefab. A press goes from Update through TouchDown to the sprite pick, which leaves the
 * picked object, press point and grip offset for DragObject and TouchUp. TouchUp passes taps to
 * EffectCheck, where a right answer leads after a delay to the UI's completion step. The
 * next-level button stores the new index before it reloads the scene, since Start reads it from
 * there.
 */
#include "games/riddle/GameControllers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiService.h"
#include "games/riddle/KeySave.h"
#include "games/riddle/RiddleAds.h"
#include "games/riddle/SoundManager.h"
#include "games/riddle/UiControllers.h"
#include "shell/hub/GameDefine.h"

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

engine::Ref<GameControllers> GameControllers::Instance;

namespace {
// The comma expression registers the hook during static initialisation and gives kReset its value,
// so the static Instance does not outlive an engine reset.
const bool kReset = (engine::Engine::AddResetHook([] { GameControllers::Instance = nullptr; }), true);

// Depth of the play plane in front of the camera (the camera stands at z = -10).
constexpr float kPlaneDepth = 10;
// A release this close to its press (virtual-screen pixels) is a tap.
constexpr float kTapRadius = 10;
// Drags stay inside the play area (world units).
constexpr float kMinX = -2.5f, kMaxX = 2.5f, kMinY = -5, kMaxY = 4;

// An unset prefab gives null instead of an instance, so optional effects can be left empty.
GameObject* Spawn(const engine::Prefab& p, Vector3 pos) {
  if (!p) return nullptr;
  return engine::Instantiate(p, pos, engine::Quaternion::identity());
}
}  // namespace

void GameControllers::Awake() {
  if (!Instance) Instance = this;
  Input::SetMultiTouchEnabled(true);
  engine::Time::SetTargetFrameRate(60);
}

void GameControllers::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void GameControllers::Start() {
  int stored = engine::PlayerPrefs::GetInt(KeySave::levelPlay, 0);
  // A damaged store (an index no level has) opens the nearest level rather than an empty one.
  _level = std::clamp(stored, 0, Riddle::kLastLevelIndex);
  if (_level != stored)
    engine::Debug::LogWarning("levelPlay " + std::to_string(stored) + " is not a level; opening level " + std::to_string(_level + 1));
  InitLevel(_level);
  GetKey();
}

void GameControllers::Update() {
  if (Input::GetMouseButtonDown(0)) {
    EffectTouch();
    TouchDown();
  }
}

// -------------------------------------------------------------------------------------------
// Pointer.

Vector2 GameControllers::PointerScreen() {
  // Touch 0 takes precedence; the mouse position serves only when no finger is down.
  if (Input::touchCount() > 0) return Input::GetTouch(0).position;
  return Vector2(Input::mousePosition());
}

Vector2 GameControllers::ScreenToWorld(Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera the screen point comes back unconverted, in pixels.
  if (!cam) return screen;
  Vector3 w = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, kPlaneDepth));
  return {w.x, w.y};
}

Vector2 GameControllers::WorldToScreen(Vector3 world) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return Vector2(world);
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

GameObject* GameControllers::ChooseObject() {
  Vector2 screen = Vector2(Input::mousePosition());
  // With several fingers down the last touch in the list does the picking, so a second finger can
  // choose its own object.
  if (Input::touchCount() > 1) screen = Input::GetTouch(Input::touchCount() - 1).position;
  return Raycast2DWithOrder(ScreenToWorld(screen), Vector2::zero(), engine::Physics2D::Infinity, -5);
}

GameObject* GameControllers::Raycast2DWithOrder(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<engine::Collider2D*> hits;
  // A zero direction has no ray to follow, so the colliders under the point are collected instead;
  // ChooseObject relies on this.
  if (direction.sqrMagnitude() == 0) {
    hits = engine::Physics2D::OverlapPointAll(origin, layerMask);
  } else {
    for (auto& h : engine::Physics2D::RaycastAll(origin, direction, distance, layerMask)) hits.push_back(h.collider);
  }
  if (hits.empty()) return nullptr;
  auto& layers = engine::Engine::Current().Service<engine::RenderWorld>();
  // Starting from the first hit means there is a result even when that hit has no sprite renderer.
  engine::Collider2D* best = hits.front();
  int bestLayer = INT_MAX, bestOrder = INT_MAX;
  for (engine::Collider2D* c : hits) {
    auto* sr = c->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sr) break;
    int layer = layers.SortingLayerIndex(sr->sortingLayerName);
    // The lower sorting layer index wins, and within one layer the higher sortingOrder. Given
    // layer 2 order 9, then layer 1 order 3, then layer 1 order 5, the third hit is returned.
    if (layer < bestLayer) {
      best = c;
      bestLayer = layer;
      bestOrder = sr->sortingOrder;
    } else if (layer == bestLayer && sr->sortingOrder > bestOrder) {
      best = c;
      bestOrder = sr->sortingOrder;
    }
  }
  return best->gameObject();
}

bool GameControllers::IsMouseOverUi() { return engine::UiService::PointerOverUi(engine::Engine::Current()); }

void GameControllers::TouchDown() {
  _curentObject = ChooseObject();
  if (!_curentObject || IsMouseOverUi()) {
    _checkCanDrag = false;
    return;
  }
  _checkCanDrag = true;
  _tempPosMouse = PointerScreen();
  Vector3 p = _curentObject->transform()->position();
  // The offset keeps the grip point: an object at (1, 2) pressed at (0.5, 1.5) stores (0.5, 0.5),
  // and DragObject adds it back so the object does not jump to the pointer.
  _mOffset = Vector2(p.x, p.y) - PointerWorld();
}

void GameControllers::DragObject(engine::Component* _object) {
  // _checkCanDrag holds the outcome of the last press, so a press on empty space or on the UI
  // blocks dragging until a later press picks something.
  if (!_object || !_checkCanDrag) return;
  Vector2 w = PointerWorld() + _mOffset;
  _object->transform()->SetPosition(Vector3(w.x, w.y, 0));
}

void GameControllers::TouchUp(bool check, Vector2 pos) {
  _curentObject = nullptr;
  // Only a tap counts as an answer. A move of (6, 8) pixels is exactly 10 and still passes;
  // anything longer is a drag and is not judged.
  if (Vector2::Distance(_tempPosMouse, PointerScreen()) <= kTapRadius) EffectCheck(check, pos, true);
}

void GameControllers::EffectTouch() {
  if (!_effectTouch) return;
  Vector2 w = PointerWorld();
  Spawn(_effectTouch, Vector3(w.x, w.y, 0));
}

void GameControllers::EffectCheck(bool check, Vector2, bool) {
  // Once a right answer is in, later answers are ignored until InitLevel clears the flag. Wrong
  // answers do not set it, so the player can keep trying.
  if (_checkComplete) return;
  engine::Transform* panel = nullptr;
  if (UiControllers* ui = UiControllers::Instance.get(); ui && ui->_panelGamePlay) panel = ui->_panelGamePlay->transform();
  auto show = [&](const engine::Prefab& effect) {
    if (!effect) return;
    GameObject* go = engine::Instantiate(effect, panel);
    if (go) go->transform()->localPosition = Vector3::zero();
  };
  if (check) {
    _checkComplete = true;
    show(_effectRight);
    Riddle::PlayWin();
    // Invoke finds the method by its name, so renaming ProcessCompleteLv means changing this
    // string too.
    Invoke("ProcessCompleteLv", 0.5f);
  } else {
    _checkFalse = true;
    show(_effectWrong);
    Riddle::PlayWrong();
    engine::Debug::Log("回答错误");
  }
}

void GameControllers::ProcessCompleteLv() {
  Riddle::RequestWaterFallPatchAd(2);
  engine::Debug::Log("当前关卡是: " + std::to_string(_level + 1));
  Riddle::RequestNativeInterstitialAd();
  if (UiControllers* ui = UiControllers::Instance.get()) ui->UI_OnCompleteLv();
}

void GameControllers::ScaleControl(engine::Component* _object, float minSize, float maxSize) {
  if (Input::touchCount() == 2) {
    engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // Subtracting each finger's last movement gives the previous finger distance. Spreading from
    // 200 to 300 pixels passes 100 * -0.01 = -1, which Scale subtracts, adding 1 to the scale.
    float d0 = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float d1 = Vector2::Distance(a.position, b.position);
    Scale(_object, (d1 - d0) * -0.01f, 1, maxSize);
  } else {
    // The wheel turned up (away from the player) grows the object, as spreading fingers does.
    Scale(_object, -Input::mouseScrollDelta().y, minSize, maxSize);
  }
}

// Spreading the fingers or scrolling up gives a negative size, which grows the object.
void GameControllers::Scale(engine::Component* _object, float size, float lower, float upper) {
  if (!_object) return;
  // The x scale stands for all three axes, so an uneven scale becomes uniform. std::clamp requires
  // lower to be no greater than upper.
  float s = std::clamp(_object->transform()->localScale.x - size, lower, upper);
  _object->transform()->localScale = Vector3(s, s, s);
}

float GameControllers::GetSpeedMouseDrag() {
  Vector3 p = Vector3(PointerScreen());
  // The press frame only records the starting point; otherwise the jump from the previous drag's
  // end would count as speed.
  if (Input::GetMouseButtonDown(0)) {
    lastPos = p;
    return 0;
  }
  if (!Input::GetMouseButton(0)) return 0;
  Vector3 move = p - lastPos;
  // Dividing by the screen size makes the speed independent of resolution. Moving 100 pixels
  // across a 1000 pixel width in 0.02 s gives 0.1 / 0.02 = 5 screen widths per second.
  delta = Vector3(move.x / (float)engine::Screen::width(), move.y / (float)engine::Screen::height(), move.z);
  lastPos = p;
  // A frame of no time (a paused game) is no rub at all, not an infinite speed.
  float dt = engine::Time::deltaTime();
  if (dt <= 0) return 0;
  return delta.magnitude() / dt;
}

void GameControllers::ButtonAnim() {
  auto& ui = engine::Engine::Current().Service<engine::UiService>();
  GameObject* clicked = ui.pointer().pointerPress.get();
  if (!clicked) return;
  if (auto* anim = clicked->GetComponent<engine::Animator>()) anim->Play("Scale");
}

// -------------------------------------------------------------------------------------------
// Levels.

void GameControllers::InitLevel(int Lv) {
  _stopDrag = false;
  if (UiControllers* ui = UiControllers::Instance.get()) ui->UI_OnGamePlay();
  _checkComplete = false;
  _checkFalse = false;
  _checkDone = false;
  // The level is spawned after the flags are cleared, so its objects start with a fresh state. An
  // index outside the list spawns nothing.
  if (Lv >= 0 && Lv < (int)_ArrLevel.size()) _objectLevel = Spawn(_ArrLevel[Lv], Vector3::zero());
}

void GameControllers::GetKey() {
  int n = Riddle::TipStock();
  if (tipButton) tipButton->SetActive(n != 0);
  if (tipButtonVideo) tipButtonVideo->SetActive(n == 0);
  if (txtKey) txtKey->text = std::to_string(n);
}

void GameControllers::Btn_Tips() {
  int n = Riddle::TipStock();
  if (n > 0) {
    ButtonAnim();
    Invoke("Btn_Tips_Process", 0.2f);
    Riddle::PlayClick();
    // The tip is spent and saved before the delayed popup opens, and GetKey runs after the write
    // to refresh the buttons and the count.
    engine::PlayerPrefs::SetInt(KeySave::KeyHelp, n - 1);
    engine::PlayerPrefs::Save();
    GetKey();
    Riddle::RequestWaterFallPatchAd(1);
    Riddle::RequestNativeInterstitialAd();
  } else {
    // The reward adds tips; the player then takes one with the tip button.
    Riddle::RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this] {
      Riddle::AddTips();
      GetKey();
    }));
  }
}

void GameControllers::Btn_Tips_Process() {
  if (UiControllers* ui = UiControllers::Instance.get()) ui->UI_OnShowTips();
  Riddle::PlayClick();
}

void GameControllers::Btn_OnPlay() {
  Riddle::RequestNativeInterstitialAd2();
  if (_level + 1 > Riddle::kLastLevelIndex) return;
  engine::PlayerPrefs::SetInt(KeySave::levelPlay, _level + 1);
  int won = Riddle::LevelsWon();
  // Only a level at or past the won count raises it. With 4 won, finishing index 4 stores 5, while
  // replaying index 2 leaves 4 in place.
  if (_level >= won) engine::PlayerPrefs::SetInt(KeySave::levelWin, won + 1);
  engine::PlayerPrefs::Save();
  engine::SceneManager::LoadScene(GameDefine::GameRiddle_GameScene);
  Riddle::PlayClick();
}

void GameControllers::Btn_Reload1() {
  Riddle::RequestNativeInterstitialAd2();
  engine::SceneManager::LoadScene(GameDefine::GameRiddle_GameScene);
  Riddle::PlayClick();
}

void GameControllers::Btn_Reload() {
  Riddle::ClosePatchAd(1);
  // levelPlay is left as it was, so the reloaded scene opens the same level again.
  engine::SceneManager::LoadScene(GameDefine::GameRiddle_GameScene);
  Riddle::PlayClick();
}

void GameControllers::Btn_BackHome() {
  Riddle::RequestNativeInterstitialAd();
  engine::SceneManager::LoadScene(GameDefine::GameRiddle_HomeScene);
  Riddle::PlayClick();
}
