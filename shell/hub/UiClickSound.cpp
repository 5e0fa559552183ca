/*
 * Polls the UI's click counter each frame and plays one sound when it has moved and the last
 * clicked object is a button that belongs to the shell. Several clicks within one frame give one
 * sound, judged by the last.
 */
#include "shell/hub/UiClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "shell/hub/GameBoxManager.h"
#include "shell/hub/GameDefine.h"

using namespace engine;

void UiClickSound::Start() {
  if (!click) click = AudioClip::Load("ui/click");
  source_ = GetComponent<AudioSource>();
  if (!source_) source_ = gameObject()->AddComponent<AudioSource>();
  // Starting from the current count keeps earlier clicks silent.
  seen_ = Engine::Current().Service<UiService>().clicks();
}

void UiClickSound::Update() {
  UiService& ui = Engine::Current().Service<UiService>();
  if (ui.clicks() == seen_) return;
  // Recorded before the checks, so a rejected click is not examined again next frame.
  seen_ = ui.clicks();
  GameObject* go = ui.lastClicked();
  if (!go || !go->GetComponent<Button>() || !source_) return;
  const std::string& scene = SceneManager::GetActiveScene().name;
  bool shell = scene == GameDefine::GameBox || go->GetComponent<ExitToMain>() ||
               go->transform()->root() == transform()->root();
  if (shell) source_->PlayOneShot(click);
}
