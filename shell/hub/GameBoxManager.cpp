/*
 * Keeps one hub object alive across scene loads, switches its exit overlay by the name of the
 * scene just loaded, and shows toasts from a reused pool. Requests for the overlay or a toast
 * arrive as EventCenter events, subscribed while the component is enabled. Start looks up the
 * canvases, camera and button by child path, and the overlay code skips whichever of them was not
 * found.
 */
#include "shell/hub/GameBoxManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/back/BackKey.h"
#include "shell/hub/EventCenter.h"
#include "shell/hub/GameAudioController.h"
#include "shell/hub/GameDefine.h"
#include "shell/hub/UiClickSound.h"

using namespace engine;

Ref<GameBoxManager> GameBoxManager::Ins;

void GameBoxManager::Awake() {
  if (Ins && Ins.get() != this) {
    // A copy that arrives with a later load of the hub scene goes at once.
    Object::DestroyImmediate(gameObject());
    // The object is already destroyed here, so nothing of it may be touched, and Ins stays on the
    // first instance.
    return;
  }
  Ins = this;
  gameObject()->name = "GameBoxManager";
  Object::DontDestroyOnLoad(gameObject());
}

void GameBoxManager::OnEnable() {
  EventCenter::AddListener(EventInfo::HideExitCanvas, EventCallBack<bool>(this, &GameBoxManager::OnHideExitCanvas));
  EventCenter::AddListener(EventInfo::ShowToast, EventCallBack<std::string>(this, &GameBoxManager::OnShowToast));
}

void GameBoxManager::OnDisable() {
  // Each pair of event and method must mirror OnEnable.
  EventCenter::RemoveListener(EventInfo::HideExitCanvas, EventCallBack<bool>(this, &GameBoxManager::OnHideExitCanvas));
  EventCenter::RemoveListener(EventInfo::ShowToast, EventCallBack<std::string>(this, &GameBoxManager::OnShowToast));
}

void GameBoxManager::Start() {
  // OnSceneLoaded is what fills curSceneName, so the name stays empty until the first load
  // reported after this.
  SceneManager::AddSceneLoaded([this](Scene& s, LoadSceneMode m) { OnSceneLoaded(s, m); }, this);
  // Makes the audio controller if there is none yet and applies the stored sound state at startup.
  GameAudioController::Ins()->Init();
  Transform* t = transform();
  gameBoxCanvas = t->Find("GameBoxCanvas");
  if (Transform* cam = t->Find("Main Camera")) gameBoxCamera = cam->gameObject()->GetComponent<Camera>();
  toastCanvas = t->Find("ToastCanvas");
  if (Transform* b = t->Find("GameBoxCanvas/ExitToMain")) exitToMain = b->gameObject()->GetComponent<Button>();
  if (exitToMain) exitToMain->onClick.AddListener([this] { OnTranslationGameBox(); });
  else Debug::LogWarning("GameBoxManager: no button at GameBoxCanvas/ExitToMain");
  if (!GetComponent<UiClickSound>()) gameObject()->AddComponent<UiClickSound>();
  // A child already named SceneFade takes the place of the template, so a second veil is not
  // added.
  if (!t->Find("SceneFade"))
    if (Prefab fade = Resources::LoadPrefab("Hub/SceneFade")) Instantiate(fade, t);
}

void GameBoxManager::LateUpdate() {
  // After every Update, so a screen that takes the key itself this frame has said so.
  if (Input::GetKeyDown(KeyCode::Escape)) BackKey::Route();
}

void GameBoxManager::OnTranslationGameBox() {
  EventCenter::BroadCast(EventInfo::OnTranslationToHome);
  SceneManager::LoadScene(GameDefine::GameBox);
}

void GameBoxManager::OnTranslationToScene(const std::string& name) { SceneManager::LoadScene(name); }

// The value is the active state itself: true shows the overlay canvas and its camera, false hides
// both. OnSceneLoaded switches the canvas alone, so the camera keeps the state set here across
// loads.
void GameBoxManager::OnHideExitCanvas(bool value) {
  if (gameBoxCanvas) gameBoxCanvas->gameObject()->SetActive(value);
  if (gameBoxCamera) gameBoxCamera->gameObject()->SetActive(value);
}

void GameBoxManager::OnSceneLoaded(Scene& scene, LoadSceneMode) {
  curSceneName = scene.name;
  auto overlay = [this](bool on) {
    if (gameBoxCanvas) gameBoxCanvas->gameObject()->SetActive(on);
  };
  if (curSceneName == GameDefine::GameBox) {
    overlay(false);
  } else if (curSceneName == GameDefine::GameRiddle_HomeScene || curSceneName == GameDefine::GameDash_HomeScene ||
             curSceneName == GameDefine::GameKnot_HomeScene) {
    overlay(true);
  } else if (curSceneName == GameDefine::GameVolley_HomeScene) {
    Debug::Log("显示退出键");
    overlay(true);
  } else {
    // Scenes not named above start without the overlay: "RiddleGamePlay" lands here, while
    // "RiddleMainMenu" shows it.
    overlay(false);
  }
}

// A failed load leaves _toast empty, so the next call tries again.
const Prefab& GameBoxManager::toast() {
  if (!_toast) _toast = Resources::LoadPrefab("Toast");
  return _toast;
}

void GameBoxManager::OnShowToast(std::string msg) {
  hasToastList = true;
  Toast* pick = nullptr;
  // Takes the first pooled toast that is not showing and skips entries whose Ref tests false.
  // Three overlapping messages grow the list to three; a fourth, sent after they have hidden,
  // reuses the first.
  for (auto& t : toastList)
    if (t && !t->gameObject()->activeInHierarchy()) { pick = t.get(); break; }
  if (pick) {
    pick->transform()->SetAsFirstSibling();  // drawn behind the toasts still showing
  } else {
    // Without a template the message is dropped.
    if (!toast()) return;
    GameObject* go = Instantiate(toast(), toastCanvas.get());
    if (!go) return;
    pick = go->GetComponent<Toast>();
    if (!pick) {
      Debug::LogError("GameBoxManager: the \"Toast\" template has no Toast component");
      return;
    }
    toastList.emplace_back(pick);
  }
  pick->Show(msg);
}

// Wipes the whole preference store, including the sound flag and the consent answer, so sound
// reads as on again and the consent dialog shows at its next Start.
void GameBoxManager::Clear() { PlayerPrefs::DeleteAll(); }

void Toast::Show(const std::string& msg) {
  // Set before the object is activated, so a reused toast does not appear with its old message.
  if (Text* t = GetComponentInChildren<Text>(true)) t->text = msg;
  gameObject()->SetActive(true);
  StartCoroutine(CorHide());
}

Coroutine Toast::CorHide() {
  // Being inactive is what marks a toast as free, so it can be picked again once this wait, 1.5
  // seconds by default, is over.
  co_await WaitForSeconds(delayHideTime);
  gameObject()->SetActive(false);
}

void ExitToMain::Start() {
  backBtn = GetComponent<Button>();
  if (!backBtn) {
    Debug::LogWarning("ExitToMain: no button on \"" + gameObject()->name + "\"");
    return;
  }
  // Captures nothing and needs no hub manager; it repeats the two steps of OnTranslationGameBox.
  backBtn->onClick.AddListener([] {
    EventCenter::BroadCast(EventInfo::OnTranslationToHome);
    SceneManager::LoadScene(GameDefine::GameBox);
  });
}
