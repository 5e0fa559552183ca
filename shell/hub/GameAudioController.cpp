/*
 * Keeps one stored sound flag and pushes it to the global audio listener, and runs the consent
 * dialog. A toggle writes the flag first and then applies it through Init, so what is heard
 * follows what is stored. The dialog keeps its own stored answer, which it reads at Start.
 */
#include "shell/hub/GameAudioController.h"

#include "engine/core/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Selectable.h"

using namespace engine;

Ref<GameAudioController> GameAudioController::ins;

GameAudioController* GameAudioController::Ins() {
  if (!ins) {
    GameObject* go = GameObject::Create("GameAudioController");
    ins = go->AddComponent<GameAudioController>();
    Object::DontDestroyOnLoad(go);
  }
  return ins.get();
}

bool GameAudioController::isAudioOn() const { return PlayerPrefs::GetInt("GameAudioController", 1) == 1; }
// Only stores the flag; what is heard changes at the next Init.
void GameAudioController::SetisAudioOn(bool on) { PlayerPrefs::SetInt("GameAudioController", on ? 1 : 0); }

void GameAudioController::Init() {
  bool on = isAudioOn();
  AudioListener::SetPause(!on);
  AudioListener::SetVolume(on ? 1.f : 0.f);
}

void GameAudioController::SetSound() {
  SetisAudioOn(!isAudioOn());
  Init();
}

void UserPrivacy::Start() {
  // A missing answer reads as 0, so the dialog shows until 1 has been stored. The listeners below
  // are attached even when it is hidden here.
  gameObject()->SetActive(PlayerPrefs::GetInt("IsAgree", 0) == 0);
  auto button = [this](const char* name) -> Button* {
    Transform* t = transform()->Find(name);
    Button* b = t ? t->gameObject()->GetComponent<Button>() : nullptr;
    if (!b) Debug::LogWarning(std::string("UserPrivacy: no button \"") + name + "\"");
    return b;
  };
  if (Button* b = button("Agree"))
    b->onClick.AddListener([this] {
      gameObject()->SetActive(false);
      PlayerPrefs::SetInt("IsAgree", 1);
    });
  if (Button* b = button("DisAgree")) b->onClick.AddListener([] { Application::Quit(); });
  if (Button* b = button("UserAgreement"))
    b->onClick.AddListener([this] { if (UA_Panel) UA_Panel->SetActive(true); });
  if (Button* b = button("PrivacyPolicy"))
    b->onClick.AddListener([this] { if (PP_Panel) PP_Panel->SetActive(true); });
}
