#pragma once
// The hub manager: one instance survives every scene load. It owns the exit overlay with the
// shared exit button, its own camera for the overlay, and the canvas for toasts; with it live the
// shell's veil over scene changes (SceneFade), the click of the shell's buttons (UiClickSound)
// and the back key's routing (BackKey).
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"

namespace engine {
class Button;
class Camera;
}
class Toast;

class GameBoxManager : public engine::Component {
 public:
  static engine::Ref<GameBoxManager> Ins;

  std::string curSceneName;
  engine::Ref<engine::Transform> gameBoxCanvas;
  engine::Ref<engine::Transform> toastCanvas;
  engine::Ref<engine::Camera> gameBoxCamera;
  engine::Ref<engine::Button> exitToMain;
  std::vector<engine::Ref<Toast>> toastList;  // every toast ever made, reused once hidden
  bool hasToastList = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // Routes the back key (BackKey::Route).
  void LateUpdate() override;

  void OnTranslationGameBox();
  void OnTranslationToScene(const std::string& name);
  void OnHideExitCanvas(bool value);
  void OnShowToast(std::string msg);
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  void Clear();

  // The toast template, loaded from "Toast" on first use.
  const engine::Prefab& toast();

  static void Reflect(engine::Reflector<GameBoxManager>& r) {
    r.Method("OnTranslationGameBox", &GameBoxManager::OnTranslationGameBox);
    r.Method("OnTranslationToScene", &GameBoxManager::OnTranslationToScene);
    r.Method("OnHideExitCanvas", &GameBoxManager::OnHideExitCanvas);
    r.Method("OnShowToast", &GameBoxManager::OnShowToast);
    r.Method("Clear", &GameBoxManager::Clear);
  }

 private:
  engine::Prefab _toast;
};

class Toast : public engine::Component {
 public:
  float delayHideTime = 1.5f;
  void Show(const std::string& msg);
  engine::Coroutine CorHide();
  static void Reflect(engine::Reflector<Toast>& r) {
    r.Field("delayHideTime", &Toast::delayHideTime);
    r.Method("Show", &Toast::Show);
  }
};

// The back-to-hub action for a button placed inside a game's own scene.
class ExitToMain : public engine::Component {
 public:
  engine::Ref<engine::Button> backBtn;
  void Start() override;
};
